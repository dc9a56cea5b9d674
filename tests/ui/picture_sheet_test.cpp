// Writes a picture of every push button style in every state, the other own controls and every
// icon into the build folder, for people to look at. Nothing here compares pixels.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <vector>

#include "ui/controls/accent_button.h"
#include "ui/controls/keyboard_cues.h"
#include "ui/controls/link_button.h"
#include "ui/controls/push_button.h"
#include "ui/controls/radio_card.h"
#include "ui/controls/segmented.h"
#include "ui/controls/switch.h"
#include "ui/dpi/ui_fonts.h"
#include "ui/paint/palette.h"
#include "ui/paint/step_badge.h"
#include "ui/paint/ui_icons.h"
#include "widget_test_support.h"

namespace {

using namespace ui;

constexpr int kMargin = 16;
// Width of the label column. The first cell of a row starts at 16 + 150 = 166.
constexpr int kLabelWidth = 150;
constexpr int kCellGap = 14;
constexpr int kRowGap = 12;

// The states a widget can be pictured in. Selected serves only as a caption: the test selects the
// button itself and takes the shot with Normal.
enum class Look { Normal, Hover, Pressed, Focus, Disabled, Selected };

const char* LookName(Look look) {
    switch (look) {
        case Look::Normal:
            return "normal";
        case Look::Hover:
            return "hover";
        case Look::Pressed:
            return "pressed";
        case Look::Focus:
            return "focus";
        case Look::Disabled:
            return "disabled";
        case Look::Selected:
            return "selected";
    }
    // Reached only by a value that is no enumerator. Without a default case the compiler can warn
    // when a new look is not handled above.
    return "";
}

// One row of the push button section. The ampersand in a caption marks the mnemonic letter, and
// icon 0 means that the button has none.
struct StyleSample {
    int style;
    const char* name;
    const char* caption;
    int icon;
    QSize size;  // empty: the button's preferred size
};

// The test later picks out samples by comparing style numbers, so the numeric order of the styles
// matters there, not the order of these rows.
const StyleSample kSamples[] = {
    {kPushNormal, "0 normal", "&Options", 8, {}},
    {kPushSoft, "1 soft", "&Upload", 29, {}},
    {kPushGhost, "2 ghost", "&Clear", 39, {}},
    {kPushPrimary, "3 primary", "&Start", kIconArrowRight, {}},
    {kPushSegment, "4 segment part", "&List", 24, {}},
    {kPushDark, "5 dark pill", "&Send log", 25, {}},
    {kPushTextLink, "6 text link", "&Details", 0, {}},
    {kPushVerticalTile, "7 vertical tile", "Add &files", 1, {118, 76}},
    {kPushHorizontalCard, "8 horizontal card", "Add a &folder", 2, {280, 68}},
};

// The picture sheet: rows of labelled cells, grown as they are added.
class Sheet {
public:
    // The canvas is taller than the content needs, and Finish cuts it to the used height. Content
    // added below row 3000 would be lost, so raise the number when the sheet outgrows it.
    explicit Sheet(int width) : image_(width, 3000, QImage::Format_RGB32) {
        image_.fill(QColor(236, 238, 241));
        painter_.begin(&image_);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        painter_.setFont(font);
        y_ = kMargin;
    }

    void Title(const QString& text) {
        QFont font = painter_.font();
        font.setBold(true);
        font.setPixelSize(14);
        // Saving and restoring keeps the bold 14 pixel font out of the rows that follow.
        painter_.save();
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        // drawText with a point takes the text's baseline, hence the 14 pixels below the top.
        painter_.drawText(QPoint(kMargin, y_ + 14), text);
        painter_.restore();
        y_ += 24;
    }

    // One row: a label on the left, then the cells with their captions underneath.
    void Row(const QString& label, const std::vector<std::pair<QString, QImage>>& cells) {
        int height = 0;
        // The tallest picture sets the row height, so all captions of a row stand on one line.
        // Without cells the height stays 0.
        for (const auto& cell : cells) height = std::max(height, cell.second.height());
        painter_.setPen(QColor(40, 40, 40));
        painter_.drawText(QRect(kMargin, y_, kLabelWidth - 8, height), Qt::AlignVCenter, label);
        int x = kMargin + kLabelWidth;
        for (const auto& [caption, picture] : cells) {
            // A white card reaches 4 pixels beyond the picture on each side and sets it off from
            // the grey sheet.
            painter_.fillRect(QRect(x - 4, y_ - 4, picture.width() + 8, picture.height() + 8),
                              Qt::white);
            painter_.drawImage(QPoint(x, y_), picture);
            painter_.setPen(QColor(90, 90, 90));
            // A picture narrower than 60 pixels still gets 60, which leaves room for its caption.
            // The step to the next cell uses the same width, so captions do not run into each
            // other's space.
            painter_.drawText(QRect(x, y_ + height + 4, std::max(picture.width(), 60), 14),
                              Qt::AlignLeft, caption);
            x += std::max(picture.width(), 60) + kCellGap;
        }
        // 18 covers the 4 pixel gap and the 14 pixel caption. A row of 34 pixel buttons therefore
        // moves the sheet on by 34 + 18 + 12 = 64.
        y_ += height + 18 + kRowGap;
    }

    // Painter and Y let a caller draw outside the row layout. Such a caller must move Y past what
    // it drew, or the next row lands on top of it.
    QPainter& Painter() { return painter_; }
    int& Y() { return y_; }

    // Ends painting before the copy, so nothing can be added to the sheet afterwards. The copy
    // stops one margin below the last row.
    QImage Finish() {
        painter_.end();
        return image_.copy(0, 0, image_.width(), y_ + kMargin);
    }

private:
    // Must stay declared before the painter: members are destroyed in reverse order, and a painter
    // has to go before the image it paints on.
    QImage image_;
    QPainter painter_;
    int y_;
};

// Holds the window in which the widgets are pictured. Each shot puts a widget into that window,
// sets its state, takes the picture and deletes it, so the shots do not cover one another.
class PictureSheetTest : public testing::Test {
protected:
    PictureSheetTest() {
        host.resize(900, 300);
        // Gives the widgets a plain white ground, whatever the style's own window colour is.
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, Qt::white);
        host.setPalette(palette);
    }
    // Both settings outlive the fixture's widgets. Resetting them here also covers a test that an
    // ASSERT ended halfway.
    ~PictureSheetTest() override {
        SetKeyboardCuesShown(false);
        SetHighContrastOverride(std::nullopt);
    }

    // Brings a fresh widget into the given look, takes its picture and throws it away.
    QImage Shot(QWidget* widget, Look look) {
        // The host is already visible, and a child added to a visible parent stays hidden until it
        // is shown.
        widget->show();
        QApplication::processEvents();
        // The offscreen pointer may rest over the new widget: only the hover look is hovered.
        ui_test::Hover(*widget, false);
        // Composite widgets such as the segmented group keep their parts as children, which may be
        // hovered on their own.
        for (QWidget* child : widget->findChildren<QWidget*>()) ui_test::Hover(*child, false);
        SetKeyboardCuesShown(look == Look::Focus);
        // Null for the plain pages that hold a group of controls. The pressed look then changes
        // nothing.
        auto* button = qobject_cast<QAbstractButton*>(widget);
        switch (look) {
            case Look::Hover:
                ui_test::Hover(*widget, true);
                break;
            case Look::Pressed:
                // setDown shows the button pressed without emitting pressed or clicked.
                if (button) button->setDown(true);
                break;
            case Look::Focus:
                // Focus by the Tab key, together with the cues switched on above, stands for
                // keyboard use.
                widget->setFocus(Qt::TabFocusReason);
                break;
            case Look::Disabled:
                widget->setEnabled(false);
                break;
            default:
                break;
        }
        // Lets the events caused by the state change run before the picture is taken.
        QApplication::processEvents();
        const QImage picture = ui_test::Picture(*widget);
        // The caller's pointer is dead from here on, and so are the widget's children. A widget
        // may be passed to Shot only once.
        delete widget;
        SetKeyboardCuesShown(false);
        return picture;
    }

    // Builds a sample's button as a child of the host. The size comes last, because the preferred
    // size is read after the caption, description and icon-only mode are set.
    CUiPushButton* MakeButton(const StyleSample& sample, bool iconOnly = false) {
        auto* button = new CUiPushButton(&host, 0, sample.style, sample.icon, "TOOLTIP");
        button->setText(QString::fromUtf8(sample.caption));
        if (sample.style == kPushHorizontalCard)
            button->SetDescriptionKey("Every message in the folder and its subfolders");
        button->SetIconOnly(iconOnly);
        // A default QSize is -1 by -1 and counts as empty, so samples without a size take the
        // button's hint.
        const QSize size = sample.size.isEmpty() ? button->sizeHint() : sample.size;
        button->setGeometry(10, 10, size.width(), size.height());
        return button;
    }

    QWidget host;
};

TEST_F(PictureSheetTest, WritesEveryStyleStateAndIcon) {
    // Keyboard focus needs an active window, so the focus pictures would mean nothing without
    // this.
    ASSERT_TRUE(ui_test::ShowActive(host));
    Sheet sheet(1700);
    // Selected is left out, since only the segment style gets a picture of it below.
    const std::vector<Look> looks = {Look::Normal, Look::Hover, Look::Pressed, Look::Focus,
                                     Look::Disabled};

    for (bool highContrast : {false, true}) {
        SetHighContrastOverride(highContrast);
        sheet.Title(highContrast ? "Push buttons, high contrast" : "Push buttons");
        for (const StyleSample& sample : kSamples) {
            std::vector<std::pair<QString, QImage>> cells;
            for (Look look : looks)
                cells.push_back({LookName(look), Shot(MakeButton(sample), look)});
            if (sample.style == kPushSegment) {
                // The segment gets one extra cell, made active through the button and not through
                // the look.
                CUiPushButton* selected = MakeButton(sample);
                selected->SetActive(true);
                cells.push_back({LookName(Look::Selected), Shot(selected, Look::Normal)});
            }
            // Styles after kPushDark, which are the text link, the tile and the card, get no
            // icon-only picture.
            if (sample.icon != 0 && sample.style <= kPushDark)
                cells.push_back({"icon only", Shot(MakeButton(sample, true), Look::Normal)});
            sheet.Row(sample.name, cells);
        }
        // Ends the forced mode before the next section, so everything after the loop is drawn in
        // the usual colours.
        SetHighContrastOverride(std::nullopt);
    }

    sheet.Title("More push buttons");
    // Captions too long for their buttons end with an ellipsis.
    {
        std::vector<std::pair<QString, QImage>> cells;
        for (int style : {kPushNormal, kPushPrimary, kPushDark, kPushVerticalTile}) {
            auto* button = new CUiPushButton(&host, 0, style, style == kPushDark ? 0 : 9);
            button->setText("Convert every &message in the list");
            // The width is fixed below what the caption needs, while the height stays the one the
            // button asks for.
            button->setGeometry(10, 10, style == kPushVerticalTile ? 90 : 130,
                                button->GetPreferredHeight());
            cells.push_back({QStringLiteral("style %1").arg(style), Shot(button, Look::Normal)});
        }
        sheet.Row("long captions", cells);
    }

    // A joined segment pair, each part selected in turn.
    {
        std::vector<std::pair<QString, QImage>> cells;
        for (int chosen = 0; chosen < 2; ++chosen) {
            auto* pair = new QWidget(&host);
            pair->setGeometry(0, 0, 200, 34);
            for (int part = 0; part < 2; ++part) {
                auto* button = new CUiPushButton(pair, 0, kPushSegment, part == 0 ? 24 : 23);
                button->setText(part == 0 ? "List" : "Tiles");
                button->SetSegmentPosition(part == 0 ? kSegmentLeft : kSegmentRight);
                button->SetActive(part == chosen);
                // The parts are 90 wide and start at 0 and 90, so they touch and read as one
                // control, 180 in all.
                button->setGeometry(part * 90, 0, 90, 34);
                button->show();
            }
            pair->resize(180, 34);
            cells.push_back(
                {chosen == 0 ? "left chosen" : "right chosen", Shot(pair, Look::Normal)});
        }
        sheet.Row("segment pair", cells);
    }

    sheet.Title("Accent and link buttons");
    for (bool primary : {true, false}) {
        std::vector<std::pair<QString, QImage>> cells;
        for (Look look : looks) {
            auto* button = new CUiAccentButton(&host, 0, "&Check now", nullptr, primary);
            button->setGeometry(10, 10, button->PreferredWidth(), 30);
            cells.push_back({LookName(look), Shot(button, look)});
        }
        sheet.Row(primary ? "accent, primary" : "accent, plain", cells);
    }
    {
        std::vector<std::pair<QString, QImage>> cells;
        for (Look look : looks) {
            auto* link = new CUiLinkButton(&host, 0, "&More options");
            // The 8 extra pixels leave some room beside the caption.
            link->setGeometry(10, 10, link->PreferredWidth() + 8, 24);
            cells.push_back({LookName(look), Shot(link, look)});
        }
        sheet.Row("link", cells);
    }

    for (int variant = 0; variant < 4; ++variant) {
        // The variant number holds two flags: odd means checked, and 2 or more puts the track on
        // the left. Variant 3 is therefore left and on, which is also the order of kNames below.
        const bool checked = variant % 2 == 1, trackOnLeft = variant >= 2;
        std::vector<std::pair<QString, QImage>> cells;
        for (Look look : {Look::Normal, Look::Hover, Look::Pressed, Look::Focus, Look::Disabled}) {
            auto* toggle = new CUiSwitch(&host, 0);
            toggle->setText("Include &images");
            toggle->setChecked(checked);
            toggle->SetTrackOnLeft(trackOnLeft);
            toggle->setGeometry(10, 10, toggle->PreferredWidth() + 20,
                                toggle->GetPreferredHeight());
            cells.push_back({LookName(look), Shot(toggle, look)});
        }
        static const char* const kNames[] = {"switch, off", "switch, on", "switch left, off",
                                             "switch left, on"};
        sheet.Row(kNames[variant], cells);
    }
    {
        auto* toggle = new CUiSwitch(&host, 0);
        toggle->setChecked(true);
        toggle->setGeometry(10, 10, 60, toggle->GetPreferredHeight());
        auto* wrapped = new CUiSwitch(&host, 0);
        wrapped->setText("A caption that wraps onto a second line when allowed");
        wrapped->SetAllowTwoLines(true);
        // The height is asked for at the same 230 pixels that the switch gets. Change both
        // together, or the second line may not fit.
        wrapped->setGeometry(10, 10, 230, wrapped->GetPreferredHeightForWidth(230));
        // The braces run the two shots from left to right. The second switch stays hidden until
        // its own turn, though both sit at the same place in the host.
        sheet.Row("switch, no caption / two lines",
                  {{"focus", Shot(toggle, Look::Focus)}, {"wrapped", Shot(wrapped, Look::Normal)}});
    }

    sheet.Title("Choice groups and step badges");
    {
        // The group reads its choice from a hidden combo box. Index 1 is set there, and
        // SyncFromSource, called after the items are added, makes the second item the chosen one.
        // Shot deletes the page and with it the combo box and the group.
        auto makeSegmented = [this] {
            auto* page = new QWidget(&host);
            page->resize(420, 60);
            auto* combo = new QComboBox(page);
            combo->addItems({"PDF", "HTML", "Text"});
            combo->setCurrentIndex(1);
            combo->hide();
            auto* group = new CUiSegmented(page, 0, combo, {0, 1, 2}, 1, "");
            group->AddItem("PDF", "Pages as printed", 0);
            group->AddItem("HTML", "Opens in a browser", 0);
            group->AddItem("Text", "Plain words only", 0);
            group->setGeometry(0, 0, 420, 60);
            group->SyncFromSource();
            return page;
        };
        std::vector<std::pair<QString, QImage>> cells;
        cells.push_back({"second chosen", Shot(makeSegmented(), Look::Normal)});
        cells.push_back({"disabled", Shot(makeSegmented(), Look::Disabled)});
        sheet.Row("segmented", cells);

        auto* page = new QWidget(&host);
        // A checked box is the source here, and it stands for the second card.
        auto* box = new QCheckBox(page);
        box->hide();
        box->setChecked(true);
        auto* cards = new CUiRadioCard(page, 0, box, 1, "");
        cards->AddItem("One file per message", "Each message gets its own file", 0);
        cards->AddItem("One combined file", "All messages in one file, in list order", 0);
        cards->setGeometry(0, 0, 380, cards->GetPreferredHeight());
        cards->SyncFromSource();
        // The page takes the cards' preferred height, which is known only once both items are in.
        page->resize(380, cards->GetPreferredHeight());
        sheet.Row("radio cards", {{"second chosen", Shot(page, Look::Normal)}});
    }
    {
        QImage badges(140, 36, QImage::Format_RGB32);
        badges.fill(Qt::white);
        QPainter painter(&badges);
        const QFont font = UiFontForDpi(1, 96);
        // The cast relies on the order to do, current, done, which the caption repeats. The badges
        // start at 6, 50 and 94, so the last one ends at 122 of the 140 pixels.
        for (int state = 0; state < 3; ++state)
            DrawStepBadge(painter, QRect(6 + state * 44, 4, 28, 28), state + 1,
                          static_cast<StepState>(state), &font);
        painter.end();
        sheet.Row("step badges", {{"to do, current, done", badges}});
    }

    sheet.Title("Icons at 24 and 16 pixels");
    {
        QPainter& painter = sheet.Painter();
        const int perRow = 20;
        const int cell = 60;
        for (int icon = 1; icon <= kIconCount; ++icon) {
            // Icons count from 1, so 20 ends the first row and 21 starts the second at column 0.
            const int col = (icon - 1) % perRow, row = (icon - 1) / perRow;
            const int x = kMargin + col * cell, y = sheet.Y() + row * 70;
            painter.fillRect(QRect(x, y, cell - 6, 60), Qt::white);
            DrawUiIcon(painter, icon, QPoint(x + 4, y + 4), 24, QColor(44, 107, 171));
            DrawUiIcon(painter, icon, QPoint(x + 32, y + 8), 16, QColor(26, 26, 26));
            painter.setPen(QColor(90, 90, 90));
            painter.drawText(QRect(x, y + 40, cell - 6, 16), Qt::AlignCenter,
                             QString::number(icon));
        }
        // Rounds the number of rows up: 39 icons give 58 / 20 = 2 rows, so Y moves on by 140 + 12.
        sheet.Y() += ((kIconCount + perRow - 1) / perRow) * 70 + kRowGap;
        painter.fillRect(QRect(kMargin, sheet.Y(), 200, 56), Qt::white);
        // Three icons at 48 pixels, large enough to judge their curves by eye.
        DrawUiIcon(painter, 17, QPoint(kMargin + 4, sheet.Y() + 4), 48, QColor(26, 26, 26));
        DrawUiIcon(painter, 27, QPoint(kMargin + 70, sheet.Y() + 4), 48, QColor(26, 26, 26));
        DrawUiIcon(painter, 28, QPoint(kMargin + 136, sheet.Y() + 4), 48, QColor(26, 26, 26));
        sheet.Y() += 60;
    }

    // The reference taken from Painter above is no longer in use here, as Finish ends the painter.
    const QImage picture = sheet.Finish();
    const QString path = QStringLiteral(POSTREL_BUILD_DIR "/ui_controls_sheet.png");
    // save returns false when the file cannot be written, for instance when the build folder does
    // not exist.
    ASSERT_TRUE(picture.save(path));
    EXPECT_TRUE(QFileInfo(path).size() > 0);
}

}  // namespace
