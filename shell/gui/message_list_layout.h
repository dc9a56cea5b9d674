#pragma once

// The arithmetic of the message list: its column widths and the places of the empty-state
// card's parts. Lengths are design pixels at 96 DPI, scaled at `dpi`.

#include <QRect>

namespace shell {

struct MessageColumnWidths {
    int message = 0;
    int size = 0;
    int date = 0;
};

// Date and size have fixed widths; the message column takes the rest, at least 180.
MessageColumnWidths MessageColumnWidthsFor(int clientWidth, int dpi);

// The client rectangle less 11 on every side, never inverted.
QRect MessageListContentRect(const QRect& client, int dpi);

struct EmptyStateLayout {
    bool showIcon = false;
    QRect icon;
    QRect title;
    QRect hint;
    QRect buttonRow;
    QRect note;
};

// The empty-state parts centred in `content`; too low for disc and texts leaves the disc out.
EmptyStateLayout EmptyStateLayoutFor(const QRect& content, int dpi);

// Below this in either direction the card is not drawn.
int EmptyStateMinimumSide(int dpi);

// Where the two empty-state buttons stand: centred on the button row, the first on the left.
struct EmptyStateButtonPlaces {
    QRect addFiles;
    QRect addFolder;
};
EmptyStateButtonPlaces EmptyStateButtonPlacesFor(const QRect& buttonRow, int addFilesPreferred,
                                                 int addFolderPreferred, int dpi);

}  // namespace shell
