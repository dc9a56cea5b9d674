/*
 * Asks the host for the HTML preview pane at most once per object and turns a failed attempt into
 * a single warning, whose text is the host's error followed by a fixed closing sentence.
 */
#include "shell/preview/preview_creation.h"

#include "app/gui/ui_text_or.h"
#include "shell/preview/preview_host.h"

namespace shell {

QString PreviewFailureText(const QString& hostError) {
    const QString reason = hostError.isEmpty()
                               ? QStringLiteral("WebBrowser control could not be created.")
                               : hostError;
    return reason + QStringLiteral("\n\nThe program will run without HTML preview.");
}

PreviewCreation::PreviewCreation(PreviewHost& host, WarningSink warn)
    : host_(host), warn_(std::move(warn)) {}

bool PreviewCreation::EnsurePreview(QWidget* parent, const QRect& area) {
    if (host_.IsCreated()) return true;
    // Tried once per window, so the warning below comes once per run.
    if (tried_) return false;
    // Set whatever Create returns, so a pane destroyed after a success is not made again here
    // either.
    tried_ = true;
    if (host_.Create(parent, area)) return true;
    if (host_.PreviewBuiltIn() && warn_) {
        warn_(app::UiTextOr(kPreviewFailureCaptionKey, QStringLiteral("Waring")),
              PreviewFailureText(host_.LastError()));
    }
    return false;
}

}  // namespace shell
