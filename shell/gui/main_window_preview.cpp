// The main window's message preview: making the pane once the window shows, placing it under
// the list, and telling the layout when there is none.

#include <QDialog>
#include <QEvent>
#include <QWindow>

#include "app/log/app_log.h"
#include "shell/gui/main_window.h"
#include "shell/gui/main_window_shared.h"
#include "shell/gui/main_window_surface.h"
#include "shell/gui/message_list.h"
#include "shell/gui/message_list_model.h"
#include "shell/preview/current_message_preview.h"
#include "shell/preview/preview_creation.h"
#include "shell/preview/preview_host.h"

namespace shell {
namespace {

using main_window_shared::ToQRect;

}  // namespace

void CGendrakeDlg::MakePreview() {
    previewCreation_ = std::make_unique<PreviewCreation>(
        *options_.previewHost, [this](const QString& caption, const QString& text) {
            app::WriteLogLine("preview.unavailable", text.simplified().toStdString().c_str());
            ShowMessage(MessageKind::Warning, caption, text);
        });
    preview_ = std::make_unique<CurrentMessagePreview>(*options_.previewHost, *options_.pages);
}

void CGendrakeDlg::CreatePreview() {
    if (closed_) return;
    // Made in the band the preview takes under the list, which is there whatever the list holds
    // (the pane itself has no height while the list is empty); the layout then shows it or not.
    const bool made =
        previewCreation_->EnsurePreview(surface_, ToQRect(geometry_.Layout().previewBand));
    if (made) {
        preview_->SetPaneInUse(false);  // the layout takes it in use when the pane shows
        if (preview_->currentMessage().empty() && !list_->model().IsEmpty()) {
            preview_->MessageAdded(list_->PathAt(0));
        }
    }
    Relayout();
}

void CGendrakeDlg::PlacePreview(const Rect& pane) {
    PreviewHost& host = *options_.previewHost;
    const bool paneShown = host.IsCreated() && !pane.IsEmpty();
    if (host.IsCreated()) host.Move(paneShown ? ToQRect(pane) : QRect());
    if (preview_ && paneShown != preview_->paneInUse()) {
        preview_->SetPaneInUse(paneShown);
        if (paneShown) preview_->ShowCurrentPreview();
    }
}

bool CGendrakeDlg::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    // The preview's drawing surface can make Qt create the window's own anew once the preview
    // draws; a dialog open over the window (the crash offer at start) must stay over it.
    if (event->type() == QEvent::WinIdChange) {
        for (QDialog* dialog : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
            if (!dialog->isVisible()) continue;
            if (QWindow* window = dialog->windowHandle())
                window->setTransientParent(windowHandle());
            dialog->raise();
            dialog->activateWindow();
        }
    }
    return handled;
}

bool CGendrakeDlg::previewUnavailable() const {
    const PreviewHost& host = *options_.previewHost;
    return !host.PreviewBuiltIn() ||
           (previewCreation_ && previewCreation_->tried() && !host.IsCreated());
}

}  // namespace shell
