/*
 * Keeps the full text apart from the shown one, so each resize cuts from the original and a
 * widened line regains its words.
 */
#include "shell/gui/main_window_status_line.h"

namespace shell {

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // The Ignored width keeps a long text from widening the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatusLine::SetFullText(const QString& text) {
    full_ = text;
    setToolTip(text);
    Elide();
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void StatusLine::Elide() { setText(fontMetrics().elidedText(full_, Qt::ElideRight, width())); }

}  // namespace shell
