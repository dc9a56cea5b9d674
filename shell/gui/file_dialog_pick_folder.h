#pragma once

// The folder picker of Add Folder (with its "Recurse subfolders" check box) and of the
// destination's Browse (without one), and the notice shown when it fails.

#include <QString>

#include <filesystem>

class QFileDialog;
class QWidget;

namespace shell {

enum class FolderPickResult {
    Picked = 0,
    Cancelled = 1,
    Failed = 2,  // the picker could not be shown
    NoPath = 3,  // the picked item has no place in the file system
};

struct FolderPick {
    FolderPickResult result = FolderPickResult::Cancelled;
    std::filesystem::path folder;
    // The check box's state; true when the picker had none.
    bool recurse = true;
};

// The picker as a dialog of its own: folders only, the title when not empty and, when
// checkText is not empty, a check box with that text, checked. The check box needs Qt's own
// dialog, which is then used in place of the desktop's. A start folder that is not empty opens
// the picker there, or at its nearest existing parent.
void ConfigureFolderPicker(QFileDialog& dialog, const QString& title, const QString& checkText,
                           const QString& startFolder = QString());
// What the picker gave once it was closed with the given result code.
FolderPick FolderPickOf(const QFileDialog& dialog, int dialogResult);

// Shows the picker. Results Failed and NoPath are logged as "folder.pick.fail".
FolderPick PickFolder(QWidget* owner, const QString& title, const QString& checkText,
                      const QString& startFolder = QString());

// Tells the user why no folder came of the picker: nothing when it was cancelled, the text of
// "FOLDER_NO_PATH" for NoPath and that of "FOLDER_PICK_FAILED" otherwise.
void ReportFolderPickFailure(QWidget* owner, FolderPickResult result);

}  // namespace shell
