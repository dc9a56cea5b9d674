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
    // Offers to send a bug report after a crash, with the window as parent.
    using CrashOfferHook = std::function<void(QWidget* parent)>;

    explicit PlainMainWindow(QWidget* parent = nullptr);
    ~PlainMainWindow() override;

    // Ends the window's initialisation: lists the files, serves the socket (when not empty) and,
    // when the last session left a crash dump, posts itself the crash offer, which logs
    // "crash.offer" and calls the hook (when set). False with the reason when the socket cannot
    // be served; the window works on without it.
    bool initialise(const std::vector<std::filesystem::path>& files,
                    const std::filesystem::path& handOverSocket, CrashOfferHook crashOffer,
                    std::string& error);

    void addFiles(const std::vector<std::filesystem::path>& files);
    QStringList listedFiles() const;

signals:
    // A file came in over the hand-over socket and is listed now.
    void fileHandedOver(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addFile(const std::filesystem::path& file);
    void stopServing();

    QListWidget* list_;
    std::unique_ptr<platform::HandOverServer> server_;
};
