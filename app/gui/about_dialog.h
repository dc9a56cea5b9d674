#pragma once

// The About box: the program's icon, its name and version, and the two copyright lines.

#include <QDialog>

class QLabel;

namespace app {

class LocaleManagerBase;

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    // Texts from the program's locale manager.
    explicit CAboutDlg(QWidget* parent = nullptr);
    CAboutDlg(const LocaleManagerBase& texts, QWidget* parent);

    QString ProductLine() const;
    QString CopyrightLine() const;
    QString SecondCopyrightLine() const;

private:
    QLabel* product_ = nullptr;
    QLabel* copyright_ = nullptr;
    QLabel* copyright2_ = nullptr;
};

// The product line: the texts of "APP_NAME" and "APP_VER" with one blank between them.
QString AboutProductLine(const LocaleManagerBase& texts);

}  // namespace app
