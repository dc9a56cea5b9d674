// Writes pictures of the convert page in each format and output mode into the build folder, for
// people to look at. Nothing here compares pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "convert_page_support.h"
#include "ui/controls/link_button.h"
#include "ui/controls/radio_card.h"
#include "ui/controls/segmented.h"

namespace {

using namespace ui;

// QStringLiteral needs one literal at compile time, so POSTREL_BUILD_DIR has to be a string
// literal that joins with the slash.
QString PicturePath(const QString& name) {
    return QStringLiteral(POSTREL_BUILD_DIR "/") + name + QStringLiteral(".png");
}

// Writes 2 x 3 x 2 = 12 pictures. HTML, combined, with more options becomes
// convert_page_html_combined_more_options.png.
TEST(ConvertPagePictures, EachFormatAndOutputMode) {
    const char* formats[] = {"pdf", "html", "txt"};
    const char* modes[] = {"per_message", "combined"};
    for (bool more : {false, true}) {
        for (int format = 0; format < 3; ++format) {
            for (int mode = 0; mode < 2; ++mode) {
                ui_test::ConvertPageHarness h({}, 460);
                CPageConvert& page = *h.page;
                ASSERT_TRUE(ui_test::ShowActive(h.window));
                // The state outlives a single page, so the link is clicked only when the state
                // differs from the wanted one; a click each time would flip it back.
                if (CPageConvert::MoreOptionsShown() != more)
                    QTest::mouseClick(page.MoreOptionsLink(), Qt::LeftButton);
                QTest::mouseClick(page.FormatCards()->Item(format), Qt::LeftButton);
                QTest::mouseClick(page.OutputCards()->Item(mode), Qt::LeftButton);
                // The clicks above can show or hide rows, so the page gets its new preferred
                // height before the picture is taken.
                h.Resize(460);
                const QString name =
                    QStringLiteral("convert_page_%1_%2%3")
                        .arg(formats[format], modes[mode], more ? "_more_options" : "");
                const QImage picture = ui_test::Picture(*h.page);
                EXPECT_FALSE(picture.isNull());
                EXPECT_TRUE(picture.save(PicturePath(name))) << name.toStdString();
            }
        }
    }
    // Leave the run's more-options state as the other tests expect it.
    ui_test::ConvertPageHarness h;
    if (CPageConvert::MoreOptionsShown())
        QTest::mouseClick(h.page->MoreOptionsLink(), Qt::LeftButton);
}

TEST(ConvertPagePictures, NarrowPage) {
    // Half the width of the other pictures, with the default record, to show the page when room is
    // short.
    ui_test::ConvertPageHarness h({}, 230);
    ASSERT_TRUE(ui_test::ShowActive(h.window));
    EXPECT_TRUE(ui_test::Picture(*h.page).save(PicturePath("convert_page_narrow")));
}

}  // namespace
