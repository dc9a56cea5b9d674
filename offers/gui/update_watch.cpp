#include "offers/gui/update_watch.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "offers/gui/update_dialog.h"

namespace offers {

void ConnectUpdateNotices(app::OffersThreadOptions& options, std::function<QWidget*()> mainWindow,
                          OffersSettings settings) {
    // The versions offered so far: the watch's own, so once per run in the program.
    auto offered = std::make_shared<std::set<std::string>>();
    options.onNewerVersion = [mainWindow = std::move(mainWindow), settings,
                              offered](const app::UpdateCheckResult& result) {
        if (QWidget* window = mainWindow ? mainWindow() : nullptr) {
            OfferUpdateNotice(window, result, *offered, settings);
        }
    };
}

}  // namespace offers
