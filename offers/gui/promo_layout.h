#pragma once

// Where the promotion dialog puts its parts: the picture on top at the dialog's width, the text
// under it, the buttons in a row below.

#include <QRect>
#include <QSize>

namespace offers {

inline constexpr int kPromoMinWidth = 860;
inline const QSize kBuiltInPromoPictureSize{860, 264};
inline constexpr int kPromoTextHeight = 180;
inline constexpr int kMinPromoPictureHeight = 60;

struct PromoLayoutInput {
    QSize picture;  // the read picture's size; invalid when none was read
    QSize action, remind, decline, close;
    int maxWidth = 0;   // the screen's available width; 0 for no limit
    int maxHeight = 0;  // the screen's available height; 0 for no limit
};

struct PromoLayout {
    QRect picture;
    QRect text;
    QRect action, remind, decline, close;
    bool showRemind = false;
    QSize dialog;
};

// W = the larger of 860 and the picture's width, no wider than maxWidth; the picture's place is
// W wide and as high as the picture scaled to W (the built-in 860 x 264 without one, the text
// then as high as it), but never so high that the dialog outgrows maxHeight.
// Buttons 20 pixels below the text: action at 20, remind after it (only with a read picture),
// decline after that, the hidden close button at the right.
PromoLayout ComputePromoLayout(const PromoLayoutInput& input);

}  // namespace offers
