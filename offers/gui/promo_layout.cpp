#include "offers/gui/promo_layout.h"

#include <algorithm>

namespace offers {

PromoLayout ComputePromoLayout(const PromoLayoutInput& input) {
    PromoLayout layout;
    const bool hasPicture = input.picture.isValid() && !input.picture.isEmpty();
    const QSize picture = hasPicture ? input.picture : kBuiltInPromoPictureSize;
    int width = std::max(kPromoMinWidth, picture.width());
    if (input.maxWidth > 0) width = std::min(width, input.maxWidth);
    int height = static_cast<int>(static_cast<long long>(picture.height()) * width /
                                  std::max(1, picture.width()));
    if (input.maxHeight > 0) {
        // Without a picture of its own the text is as high as the built-in picture.
        const int buttonRow = 20 + input.action.height() + input.close.height();
        const int limit = hasPicture ? input.maxHeight - kPromoTextHeight - buttonRow
                                     : (input.maxHeight - buttonRow) / 2;
        height = std::min(height, std::max(kMinPromoPictureHeight, limit));
    }
    layout.picture = QRect(0, 0, width, height);
    layout.text = QRect(10, height, width - 40, hasPicture ? kPromoTextHeight : height);

    const int y = layout.text.bottom() + 1 + 20;
    layout.action = QRect(QPoint(20, y), input.action);
    layout.showRemind = hasPicture;
    int x = layout.action.right() + 1 + 20;
    if (layout.showRemind) {
        layout.remind = QRect(QPoint(x, y), input.remind);
        x = layout.remind.right() + 1 + 20;
    }
    layout.decline = QRect(QPoint(x, y), input.decline);
    layout.close = QRect(QPoint(width - input.close.width() - 20, y), input.close);
    layout.dialog = QSize(width, layout.close.bottom() + 1 + input.close.height());
    return layout;
}

}  // namespace offers
