#pragma once

// Help-menu services of the main window, and the interface font of its menus (the menu font) and
// of the own controls' captions (the small-caption font).

#include <QFont>
#include <QString>

#include <optional>

#include "app/texts/help_menu_commands.h"
#include "app/texts/locale_manager.h"

class QAction;
class QMenu;
class QMenuBar;

namespace app {

// The object name that marks the maker's own top-level menu, which AddHelpMenuItems removes.
inline constexpr const char* kMakerMenuObjectName = "makerMenu";

// Completes the main window's menu bar: puts the check-for-updates item ("CHECK_NEW_VER", command
// 32791) into the last menu (Help) two places before its end, or at its end when it holds fewer
// than two items, and removes the maker's menu when it is the second-to-last top-level menu and
// carries kMakerMenuObjectName. Returns the new item (null without a bar or a menu to put it in);
// its caption comes from texts.
QAction* AddHelpMenuItems(QMenuBar* bar, const LocaleManagerBase& texts = GetLocaleManager());

// The check-for-updates item's text: "CHECK_NEW_VER", or "Check new version" when the lookup
// finds nothing.
QString GetCheckForUpdatesMenuText(const LocaleManagerBase& texts = GetLocaleManager());

// The report-a-bug item's text: "MENU_HELP_REPORTBUG", or "Report a Bug..." when the lookup is
// empty or gives the key back.
QString GetReportBugMenuText(const LocaleManagerBase& texts = GetLocaleManager());

// The kinds of interface font.
enum class UiFontKind { Menu, SmallCaption };

// The desktop's menu font, or for SmallCaption its title font at no more than the menu font's
// size. The menu font takes the toolkit face when that family is installed (compared without
// regard to case; at most 31 characters of it); else, when allowFallbackFace is set, "Tahoma"
// when installed; else it keeps the desktop's own face. Null without a running application.
std::optional<QFont> CreateUiFont(bool allowFallbackFace, UiFontKind kind,
                                  const QString& toolkitFace = QString());

}  // namespace app
