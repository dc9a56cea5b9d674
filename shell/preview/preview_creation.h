#pragma once

// Making the HTML preview once per window: the first request makes the pane, later requests
// only report whether it exists. When it cannot be made, the program runs without HTML preview
// and says so once per run.

#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace shell {

class PreviewHost;

// Caption key of the warning.
inline constexpr char kPreviewFailureCaptionKey[] = "WARING";

// The warning's text for the host's error text (the fixed text stands in for an empty one).
QString PreviewFailureText(const QString& hostError);

class PreviewCreation {
public:
    // Shows a warning box: caption and text.
    using WarningSink = std::function<void(const QString& caption, const QString& text)>;

    PreviewCreation(PreviewHost& host, WarningSink warn);

    // True when the pane exists (made now or earlier). The first call tries to make it in parent
    // over area; a failure is warned about once (not for a build without HTML preview), and
    // later calls fail without trying again.
    bool EnsurePreview(QWidget* parent, const QRect& area);

    bool tried() const { return tried_; }

private:
    PreviewHost& host_;
    WarningSink warn_;
    bool tried_ = false;
};

}  // namespace shell
