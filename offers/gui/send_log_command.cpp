#include "offers/gui/send_log_command.h"

namespace offers {

void SendLogToSupport(QWidget* mainWindow, const BugReportDialog& showBugReport) {
    if (showBugReport) showBugReport(mainWindow, 0);
}

}  // namespace offers
