#include "ui/controls/title_block.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "tests/ui/widget_test_support.h"
#include "ui/paint/palette.h"

namespace {

using ui::CUiTitleBlock;

TEST(TitleBlockLayout, CentresThePairOrTheHeadingAlone) {
    const struct {
        int height, titleHeight, subHeight;
        QRect title, subtitle;
    } cases[] = {
        {40, 20, 0, {0, 10, 200, 20}, {}},
        {40, 20, 14, {0, 3, 200, 20}, {0, 23, 200, 14}},
        {10, 20, 14, {0, -12, 200, 20}, {0, 8, 200, 14}},  // too low: both cut evenly
    };
    for (const auto& c : cases) {
        const ui::TitleBlockLines lines =
            ui::TitleBlockLayout(200, c.height, c.titleHeight, c.subHeight);
        EXPECT_EQ(lines.title, c.title) << c.height << " " << c.subHeight;
        EXPECT_EQ(lines.subtitle, c.subtitle) << c.height << " " << c.subHeight;
    }
}

TEST(TitleBlock, WindowTextJoinsTheLinesAndSameTextsDoNotRepaint) {
    EXPECT_EQ(ui::TitleBlockWindowText("Messages", "3 files"), "Messages, 3 files");
    EXPECT_EQ(ui::TitleBlockWindowText("Messages", ""), "Messages");
    EXPECT_EQ(ui::TitleBlockWindowText("", "3 files"), "3 files");

    QWidget window;
    window.resize(300, 60);
    auto* block = new CUiTitleBlock(&window, 32272);
    block->setGeometry(0, 0, 300, 60);
    block->SetText("Messages", "No files yet");
    EXPECT_EQ(block->accessibleName(), "Messages, No files yet");
    ASSERT_TRUE(ui_test::ShowActive(window));

    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    block->installEventFilter(&counter);
    QApplication::processEvents();
    counter.paints = 0;
    block->SetText("Messages", "No files yet");
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    block->SetText("Messages", "1 file");
    QTRY_VERIFY(counter.paints > 0);
    EXPECT_EQ(block->accessibleName(), "Messages, 1 file");
}

// The rows that hold a pixel unlike the background.
std::pair<int, int> InkRows(const QImage& image, QColor background) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST(TitleBlock, PaintsOnItsBackgroundAndCentresTheHeadingWithoutSubtitle) {
    const QColor background(245, 245, 245);
    CUiTitleBlock block(nullptr, 32272);
    block.resize(240, 60);
    block.SetBackgroundColor(background);
    block.SetText("Messages", "");
    const QImage heading = ui_test::Picture(block);
    EXPECT_EQ(heading.pixelColor(0, 0), background);
    const auto [first, last] = InkRows(heading, background);
    ASSERT_GE(first, 0);
    EXPECT_NEAR((first + last) / 2.0, 30, 4);  // centred on its own

    const int headingHeight = block.GetPreferredHeight();
    block.SetText("Messages & more", "3 files \u00B7 12.0 KB");
    EXPECT_GT(block.GetPreferredHeight(), headingHeight);
    const auto rows = InkRows(ui_test::Picture(block), background);
    EXPECT_LT(rows.first, first);  // the pair starts higher

    ui::SetHighContrastOverride(true);
    const QImage contrast = ui_test::Picture(block);
    EXPECT_EQ(contrast.pixelColor(0, 0), ui::CurrentUiPalette().Window);
    ui::SetHighContrastOverride(std::nullopt);
}

TEST(TitleBlock, SheetOfLooks) {
    // For people to look at: a short, a cut and an ampersand heading, and high contrast.
    const struct {
        QString title, subtitle;
        int width;
        bool contrast;
    } looks[] = {
        {"Messages", "No files yet", 240, false},
        {"Messages", "", 240, false},
        {"Messages with a heading far too long for its block", "12 files \u00B7 1.50 MB", 180,
         false},
        {"Tom & Jerry", "1 file \u00B7 1.50 KB", 240, false},
        {"Messages", "3 files \u00B7 2.00 KB", 240, true},
    };
    QImage sheet(260, 70 * static_cast<int>(std::size(looks)), QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 0;
    for (const auto& look : looks) {
        ui::SetHighContrastOverride(look.contrast);
        CUiTitleBlock block(nullptr, 32272);
        block.resize(look.width, 56);
        block.SetBackgroundColor(QColor(245, 245, 245));
        block.SetText(look.title, look.subtitle);
        painter.drawImage(10, y + 7, ui_test::Picture(block));
        y += 70;
    }
    ui::SetHighContrastOverride(std::nullopt);
    painter.end();
    EXPECT_TRUE(sheet.save(QStringLiteral(POSTREL_BUILD_DIR "/title_block_sheet.png")));
}

}  // namespace
