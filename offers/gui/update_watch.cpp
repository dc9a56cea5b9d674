#include "offers/gui/update_watch.h"

#include <utility>

#include "offers/gui/update_dialog.h"

namespace offers {

void ConnectUpdateNotices(app::OffersThreadOptions& options, std::function<QWidget*()> mainWindow,
                          OffersSettings settings) {
    options.onNewerVersion = [mainWindow = std::move(mainWindow),
                              settings](const app::UpdateCheckResult& result) {
        if (QWidget* window = mainWindow ? mainWindow() : nullptr) {
            OfferUpdateNotice(window, result, settings);
        }
    };
}

}  // namespace offers
