#pragma once

// The main window's status line: one line of plain text that ends in "…" when it is wider than
// the line.

#include <QLabel>

namespace shell {

class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent);

    void SetFullText(const QString& text);
    const QString& FullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();

    QString full_;
};

}  // namespace shell
