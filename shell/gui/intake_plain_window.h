#pragma once

// The file intake on the plain main window: the command line's paths, those handed over by
// later copies and the files and folders dropped on the window go through the intake, which
// lists the message files in the window and scans the folders; closing the window stops the
// scans and waits for them.

#include <QObject>

#include <chrono>

#include "shell/intake/file_intake.h"

class PlainMainWindow;

namespace shell {

class PlainWindowIntake : public QObject {
    Q_OBJECT
public:
    // Call before the window's initialise. The intake belongs to the window.
    static PlainWindowIntake* Install(
        PlainMainWindow& window, std::chrono::milliseconds waitPerFile = kFolderScanWaitPerFile);
    ~PlainWindowIntake() override;

    FileIntake& intake() { return intake_; }

signals:
    // The number of folder scans in flight changed.
    void scansRunningChanged(int running);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlainWindowIntake(PlainMainWindow& window, std::chrono::milliseconds waitPerFile);

    FileIntake intake_;
};

}  // namespace shell
