#pragma once

// The main window's Add File(s) and Add Folder commands on the file intake.

class QWidget;

namespace shell {

class FileIntake;

// Add File(s): the message files picked in the dialog are listed, in order.
void AddFilesFromDialog(QWidget* owner, FileIntake& intake);

// Add Folder: the picked folder is scanned, with its subfolders when the check box says so; a
// picker that gave no folder is reported (cancelling is not).
void AddFolderFromPicker(QWidget* owner, FileIntake& intake);

}  // namespace shell
