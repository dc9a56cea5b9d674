/*
 * Runs a modal file dialog and turns its selection into paths. AskForMessageFiles has the dialog
 * set up by ConfigureAddFilesDialog, and SelectedMessageFiles then converts the names and leaves
 * the choice of message files to MessageFilesOf.
 */
#include "shell/gui/file_dialog_add_files.h"

#include <QFile>
#include <QFileDialog>

#include <string>

#include "shell/intake/file_dialog_filter.h"
#include "shell/intake/message_file.h"
#include "ui/texts/ui_text.h"

namespace shell {

void ConfigureAddFilesDialog(QFileDialog& dialog) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setDefaultSuffix(QStringLiteral("eml"));
    QStringList filters;
    for (const std::string& filter :
         FileDialogNameFilters(ui::UiText("EML_FILE_TEMPLATE").toStdString())) {
        filters << QString::fromStdString(filter);
    }
    dialog.setNameFilters(filters);
}

std::vector<std::filesystem::path> SelectedMessageFiles(const QStringList& selection) {
    std::vector<std::filesystem::path> paths;
    for (const QString& file : selection) {
        // encodeName gives the bytes Qt itself uses for this name on disk, so the path leads to
        // the same file.
        const QByteArray bytes = QFile::encodeName(file);
        paths.emplace_back(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    // The name filter does not settle what is a message file, so the selection is sifted once more
    // here.
    return MessageFilesOf(paths);
}

std::vector<std::filesystem::path> AskForMessageFiles(QWidget* parent) {
    QFileDialog dialog(parent);
    ConfigureAddFilesDialog(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    return SelectedMessageFiles(dialog.selectedFiles());
}

}  // namespace shell
