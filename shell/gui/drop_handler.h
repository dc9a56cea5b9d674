#pragma once

// Takes the files and folders dropped on a window: a drag that carries local files is accepted,
// and on the drop their paths, in the drag's order, go to the taker. Items that are no local
// files (web addresses, text) are passed over.

#include <QList>
#include <QObject>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <vector>

class QWidget;

namespace shell {

// The local paths of the addresses, byte for byte as the file system names them.
std::vector<std::filesystem::path> LocalPathsOf(const QList<QUrl>& urls);

class DropHandler : public QObject {
    Q_OBJECT
public:
    using Taker = std::function<void(const std::vector<std::filesystem::path>& paths)>;

    // Makes the window accept drops and hands them to the taker; the handler belongs to the
    // window.
    static DropHandler* Install(QWidget* window, Taker taker);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DropHandler(QWidget* window, Taker taker);

    Taker taker_;
};

}  // namespace shell
