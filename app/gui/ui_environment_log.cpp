/*
 * Collects facts about the locale, screens and fonts into one structure and hands it to
 * WriteUiEnvironmentLines in a single call. FontFacts describes one font and needs the vertical
 * resolution, so the screen is read before the fonts. With no QApplication, the locale facts are
 * written alone and the rest keep their initial values.
 */
#include "app/gui/ui_environment_log.h"

#include <langinfo.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>

#include <atomic>
#include <cstring>

#include "app/settings/locale_facts.h"
#include "app/startup/ui_environment_lines.h"

namespace app {

namespace {

app::UiFontFacts FontFacts(const QFont& font, int dpiY) {
    app::UiFontFacts facts;
    facts.face = font.family().toStdString();
    // A negative height states a size in pixels. A font sized in points is converted at 72 points
    // to the inch: 10 pt at 96 dpi is 13.33, giving -13.
    facts.height =
        font.pixelSize() > 0 ? -font.pixelSize() : -qRound(font.pointSizeF() * dpiY / 72.0);
    facts.weight = static_cast<int>(font.weight());
    if (font.styleStrategy() & QFont::NoAntialias) {
        facts.quality = 3;  // non-antialiased
    } else if (font.styleStrategy() & QFont::PreferAntialias) {
        facts.quality = 4;  // antialiased
    }
    return facts;
}

}  // namespace

void LogUiEnvironment() {
    static std::atomic<bool> written{false};
    // The exchange sets the flag and returns its old value in one step, so of two threads calling
    // at once just one goes on. A call made before the QApplication exists uses up the one write
    // too.
    if (written.exchange(true)) return;

    app::UiEnvironmentFacts facts;
    // 65001 is the Windows code page number of UTF-8; other character sets are noted as 0.
    facts.codePage = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? 65001u : 0u;
    facts.uiLanguage = static_cast<unsigned>(app::SystemLocaleFacts().userLanguageId);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        app::WriteUiEnvironmentLines(facts);
        return;
    }
    facts.monitors = static_cast<int>(QGuiApplication::screens().size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        facts.dpiX = qRound(screen->logicalDotsPerInchX());
        facts.dpiY = qRound(screen->logicalDotsPerInchY());
        facts.scale = screen->devicePixelRatio();
        // Qt reports logical values, so the scale turns them into device ones: at scale 2, 96 dpi
        // becomes 192 and a width of 1920 becomes 3840.
        facts.toolkitDpiX = qRound(facts.dpiX * facts.scale);
        facts.toolkitDpiY = qRound(facts.dpiY * facts.scale);
        facts.screenWidth = qRound(screen->geometry().width() * facts.scale);
        facts.screenHeight = qRound(screen->geometry().height() * facts.scale);
    }
    facts.menuFont = FontFacts(QApplication::font("QMenu"), facts.dpiY);
    facts.messageFont = FontFacts(QApplication::font("QMessageBox"), facts.dpiY);

    const QFont font = QApplication::font();
    facts.normalFont = FontFacts(font, facts.dpiY);
    // QFontInfo names the family really in use, which differs from the requested one in normalFont
    // when that is not installed.
    facts.actualFace = QFontInfo(font).family().left(63).toStdString();
    const QFontMetrics metrics(font);
    facts.textHeight = metrics.height();
    facts.averageCharWidth = metrics.averageCharWidth();
    const QString probe = QStringLiteral("Add File(s)");
    // The same text is measured twice, by its advance width and by its single-line layout
    // rectangle, so the log shows where the two differ.
    facts.nativeWidth = metrics.horizontalAdvance(probe);
    facts.engineWidth = metrics.boundingRect(QRect(), Qt::TextSingleLine, probe).width();
    facts.spaceWidth = metrics.horizontalAdvance(QLatin1Char(' '));
    app::WriteUiEnvironmentLines(facts);
}

}  // namespace app
