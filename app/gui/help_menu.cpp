/*
 * Edits a finished menu bar and builds interface fonts. AddHelpMenuItems finds both menus by
 * position in one snapshot of the bar's actions, so it has to run when the bar already holds its
 * final menus. CreateUiFont checks a face against the font database before using it, and sizes the
 * caption font from the menu font.
 */
#include "app/gui/help_menu.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>

#include "app/gui/ui_text_or.h"

namespace app {

namespace {

// Applied after the whole name has matched an installed family, so the lookup itself sees the
// uncut name.
constexpr int kMaxFaceLength = 31;

bool IsInstalledFamily(const QString& face) {
    if (face.isEmpty()) return false;
    for (const QString& family : QFontDatabase::families()) {
        if (family.compare(face, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

}  // namespace

QAction* AddHelpMenuItems(QMenuBar* bar, const LocaleManagerBase& texts) {
    if (bar == nullptr) return nullptr;
    const QList<QAction*> topLevel = bar->actions();
    QMenu* help = topLevel.isEmpty() ? nullptr : topLevel.last()->menu();
    QAction* item = nullptr;
    if (help != nullptr) {
        item = new QAction(GetCheckForUpdatesMenuText(texts), help);
        item->setObjectName(QStringLiteral("checkForUpdates"));
        item->setData(kCheckForUpdatesCommand);
        const QList<QAction*> items = help->actions();
        if (items.size() < 2) {
            help->addAction(item);
        } else {
            // With five entries the new one goes before index 3, leaving the last two below it.
            help->insertAction(items[items.size() - 2], item);
        }
    }
    // Only the menu marked as the maker's goes, so a changed menu never loses the wrong one.
    if (topLevel.size() >= 2) {
        QAction* makers = topLevel[topLevel.size() - 2];
        if (makers->menu() != nullptr &&
            makers->menu()->objectName() == QLatin1String(kMakerMenuObjectName)) {
            // Removing the action takes the menu off the bar but does not delete it.
            bar->removeAction(makers);
        }
    }
    return item;
}

QString GetCheckForUpdatesMenuText(const LocaleManagerBase& texts) {
    return UiTextOr(texts, "CHECK_NEW_VER", QStringLiteral("Check new version"));
}

QString GetReportBugMenuText(const LocaleManagerBase& texts) {
    return UiTextOr(texts, "MENU_HELP_REPORTBUG", QStringLiteral("Report a Bug..."));
}

std::optional<QFont> CreateUiFont(bool allowFallbackFace, UiFontKind kind,
                                  const QString& toolkitFace) {
    // Widget fonts need a QApplication; a plain QCoreApplication gives null too.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return std::nullopt;
    QFont menu = QApplication::font("QMenu");
    if (IsInstalledFamily(toolkitFace)) {
        menu.setFamily(toolkitFace.left(kMaxFaceLength));
    } else if (allowFallbackFace && IsInstalledFamily(QStringLiteral("Tahoma"))) {
        menu.setFamily(QStringLiteral("Tahoma"));
    }
    if (kind == UiFontKind::Menu) return menu;
    QFont caption = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    // pointSizeF() is -1 for a font sized in pixels, and the title font then keeps its size.
    // Otherwise, a 12 pt title beside a 10 pt menu becomes 10 pt, while a 9 pt title stays.
    if (menu.pointSizeF() > 0 && caption.pointSizeF() > menu.pointSizeF()) {
        caption.setPointSizeF(menu.pointSizeF());
    }
    return caption;
}

}  // namespace app
