#pragma once

#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/hand_over.h"

class QListWidget;

// The program's plain main window: it lists the files handed to it, from the command line and
// from later copies of the program over the hand-over socket, which it serves while it is open.
class PlainMainWindow : public QWidget {
    Q_OBJECT
public:
    // Offers to send a bug report when the last session crashed, with the window as parent.
    using CrashOfferHook = std::function<void(QWidget* parent)>;
    // Takes the paths of the command line and those handed over by later copies, on the UI
    // thread, in place of the window's own rule (list each as it is): the taker decides what
    // to list, through addFiles, and what to scan.
    enum class PathSource { CommandLine, HandOver };
    using PathTaker = std::function<void(const std::filesystem::path& path, PathSource source)>;

    explicit PlainMainWindow(QWidget* parent = nullptr);
    ~PlainMainWindow() override;

    // Ends the window's initialisation: lists the files, serves the socket (when not empty) and
    // posts itself the call of the crash offer hook (when set), which decides whether there is
    // anything to offer. False with the reason when the socket cannot be served; the window
    // works on without it.
    bool initialise(const std::vector<std::filesystem::path>& files,
                    const std::filesystem::path& handOverSocket, CrashOfferHook crashOffer,
                    std::string& error);

    // Call before initialise.
    void setPathTaker(PathTaker taker) { pathTaker_ = std::move(taker); }

    void addFiles(const std::vector<std::filesystem::path>& files);
    QStringList listedFiles() const;

signals:
    // A path came in over the hand-over socket and was listed or given to the path taker.
    void fileHandedOver(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addFile(const std::filesystem::path& file);
    void take(const std::filesystem::path& path, PathSource source);
    void stopServing();

    QListWidget* list_;
    PathTaker pathTaker_;
    std::unique_ptr<platform::HandOverServer> server_;
};
