/*
 * Runs a dialog for each command and hands the result to the intake. A cancelled file dialog still
 * leads to AddFiles, with an empty list.
 */
#include "shell/gui/intake_commands.h"

#include "shell/gui/file_dialog_add_files.h"
#include "shell/gui/file_dialog_pick_folder.h"
#include "shell/intake/file_intake.h"
#include "ui/texts/ui_text.h"

namespace shell {

void AddFilesFromDialog(QWidget* owner, FileIntake& intake) {
    intake.AddFiles(AskForMessageFiles(owner), IntakeRoute::FileDialog);
}

void AddFolderFromPicker(QWidget* owner, FileIntake& intake) {
    const FolderPick pick = PickFolder(owner, ui::UiText("IDC_ADD_DIR2"), ui::UiText("RECURSE"));
    if (pick.result != FolderPickResult::Picked) {
        // Cancelled comes this way too, and the report shows nothing for it.
        ReportFolderPickFailure(owner, pick.result);
        return;
    }
    intake.AddFolder(pick.folder, pick.recurse);
}

}  // namespace shell
