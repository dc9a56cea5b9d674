#pragma once

// The Add File(s) dialog: several files at once, the program's file-type filter (the text of
// "EML_FILE_TEMPLATE"), default extension "eml".

#include <QStringList>

#include <filesystem>
#include <vector>

class QFileDialog;
class QWidget;

namespace shell {

void ConfigureAddFilesDialog(QFileDialog& dialog);

// The message files among the dialog's selection, in order (shell/intake/message_file.h).
std::vector<std::filesystem::path> SelectedMessageFiles(const QStringList& selection);

// Shows the dialog and returns the message files picked; empty when it was cancelled.
std::vector<std::filesystem::path> AskForMessageFiles(QWidget* parent);

}  // namespace shell
