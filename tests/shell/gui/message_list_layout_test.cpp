// The arithmetic of the message list: column widths and the empty-state card.

#include <gtest/gtest.h>

#include "shell/gui/message_list_layout.h"

namespace {

// Pins the pixel results of the list's layout functions, which work from plain numbers and
// rectangles, so no window is needed. The last argument is the screen's dpi: the date column's 243
// at 144 is 162 at 96. Expected values are spelled out as sums, so a changed margin or gap shows
// which term moved.
TEST(MessageListLayout, ColumnWidths) {
    const shell::MessageColumnWidths wide = shell::MessageColumnWidthsFor(1000, 144);
    EXPECT_EQ(wide.date, 243);
    EXPECT_EQ(wide.size, 132);
    EXPECT_EQ(wide.message, 625);
    // The fixed columns take 243 + 132 = 375, which would leave 25 of 400, so the message column
    // stops at its minimum of 270 and the columns together exceed the width.
    EXPECT_EQ(shell::MessageColumnWidthsFor(400, 144).message, 270);
    EXPECT_EQ(shell::MessageColumnWidthsFor(800, 96).message, 550);
}

TEST(MessageListLayout, EmptyStateWithAndWithoutTheDisc) {
    const QRect content(11, 11, 500, 300);
    const shell::EmptyStateLayout full = shell::EmptyStateLayoutFor(content, 96);
    ASSERT_TRUE(full.showIcon);
    // (300 - 106 - 154) / 2 = 20 below the top.
    EXPECT_EQ(full.icon, QRect(11 + 250 - 44, 31, 88, 88));
    EXPECT_EQ(full.title, QRect(23, 31 + 88 + 18, 476, 30));
    EXPECT_EQ(full.hint.top(), full.title.bottom() + 1 + 6);
    EXPECT_EQ(full.buttonRow.top(), full.hint.bottom() + 1 + 18);
    EXPECT_EQ(full.buttonRow.height(), 44);
    EXPECT_EQ(full.note.top(), full.buttonRow.bottom() + 1 + 18);
    EXPECT_LE(full.note.bottom(), content.bottom());

    const shell::EmptyStateLayout compact = shell::EmptyStateLayoutFor(QRect(0, 0, 500, 283), 96);
    EXPECT_FALSE(compact.showIcon);
    EXPECT_EQ(compact.title.top(), (283 - 154) / 2);
    // The disc needs 106 + 154 + 24 spare = 284 pixels of height; one less drops it.
    EXPECT_TRUE(shell::EmptyStateLayoutFor(QRect(0, 0, 500, 284), 96).showIcon);

    // Never above the top of a low card.
    EXPECT_EQ(shell::EmptyStateLayoutFor(QRect(0, 5, 500, 60), 96).title.top(), 5);
    EXPECT_EQ(shell::EmptyStateMinimumSide(96), 40);
}

TEST(MessageListLayout, ContentRectAndButtons) {
    EXPECT_EQ(shell::MessageListContentRect(QRect(0, 0, 522, 322), 96), QRect(11, 11, 500, 300));
    // Taking 11 from both sides of 10 would give -12, so the size has to be clamped.
    const QRect tiny = shell::MessageListContentRect(QRect(0, 0, 10, 10), 96);
    EXPECT_GE(tiny.width(), 0);
    EXPECT_GE(tiny.height(), 0);

    const QRect row(12, 200, 476, 44);
    const shell::EmptyStateButtonPlaces places = shell::EmptyStateButtonPlacesFor(row, 80, 140, 96);
    EXPECT_EQ(places.addFiles.width(), 120);   // the minimum
    EXPECT_EQ(places.addFolder.width(), 152);  // preferred + 12
    EXPECT_EQ(places.addFolder.left(), places.addFiles.right() + 1 + 10);
    EXPECT_EQ(places.addFiles.left(), 250 - (120 + 152 + 10) / 2);
    EXPECT_EQ(places.addFiles.top(), 200);
    EXPECT_EQ(places.addFiles.height(), 44);
}

}  // namespace
