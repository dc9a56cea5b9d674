#pragma once

// The send-log command of the main window: the bug-report dialog, through which the user sends
// the log to support. The dialog belongs to the shell's windows, which hand it in.

#include <functional>

class QWidget;

namespace offers {

// Shows the bug-report dialog with a parent and a mode (0 ordinary, 1 after a crash).
using BugReportDialog = std::function<void(QWidget* parent, int mode)>;

// The ordinary report, with the main window as parent.
void SendLogToSupport(QWidget* mainWindow, const BugReportDialog& showBugReport);

}  // namespace offers
