#pragma once

// The background watch's side in the window: a newer version that the offers thread found is
// offered through the update notice (once per version and run), with the main window as parent.

#include <functional>

#include "app/startup/offers_thread.h"
#include "offers/offers_settings.h"

class QWidget;

namespace offers {

// Sets the thread options' onNewerVersion, which remembers the versions it offered (the program
// connects once a run). mainWindow gives the window at the time of the notice; while it gives
// none, the notice is dropped (a later check brings it again).
void ConnectUpdateNotices(app::OffersThreadOptions& options, std::function<QWidget*()> mainWindow,
                          OffersSettings settings = ProgramOffersSettings());

}  // namespace offers
