#pragma once

// The pane that shows the current message's page. The window owns one; the tests use fakes.

#include <QRect>
#include <QString>

#include <filesystem>

class QWidget;

namespace shell {

class PreviewHost {
public:
    virtual ~PreviewHost() = default;

    // Makes the pane in parent over area (parent coordinates). False, with LastError() (possibly
    // empty) and nothing made, when the pane cannot be made.
    virtual bool Create(QWidget* parent, const QRect& area) = 0;
    virtual bool IsCreated() const = 0;
    virtual QString LastError() const = 0;
    // False when this build has no HTML preview at all: the window then lays out without one
    // and has nothing to warn about.
    virtual bool PreviewBuiltIn() const = 0;

    virtual void Move(const QRect& area) = 0;
    // Shows the blank page; afterwards no file may load.
    virtual void ShowBlank() = 0;
    // Shows the page file; the page may load files inside workFolder and nothing else. An empty
    // or missing page changes nothing.
    virtual void ShowFile(const std::filesystem::path& page,
                          const std::filesystem::path& workFolder) = 0;
    virtual void Destroy() = 0;
};

}  // namespace shell
