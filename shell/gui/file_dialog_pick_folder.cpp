/*
 * Lets the user choose one folder and reports how that went. PickFolder configures a dialog, runs
 * it and has FolderPickOf turn the outcome into a FolderPick; the notice is a separate step that
 * the caller takes with ReportFolderPickFailure. The check box made in ConfigureFolderPicker is
 * found again by its object name, so both places must use the same constant.
 */
#include "shell/gui/file_dialog_pick_folder.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QUrl>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/log/app_log.h"
#include "ui/texts/ui_text.h"

namespace shell {
namespace {

constexpr const char* kRecurseBoxName = "recurseSubfolders";

// The folder itself when it exists, else its nearest existing parent; empty when none exists.
QString ExistingFolderAtOrAbove(const QString& folder) {
    const QByteArray bytes = QFile::encodeName(folder);
    std::filesystem::path path(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    std::error_code error;
    // Climbs one level per turn: for /home/a/gone/x where only /home/a exists, it tries x, then
    // gone, and stops at /home/a. A relative path with no existing part, such as gone/x, shrinks
    // to empty. The error_code overload does not throw, so a folder that cannot be examined counts
    // as missing.
    while (!path.empty() && !std::filesystem::is_directory(path, error)) {
        // A root is its own parent; without this test a root that is no directory would loop
        // forever.
        if (path == path.parent_path()) return QString();
        path = path.parent_path();
    }
    return QFile::decodeName(path.c_str());
}

}  // namespace

void ConfigureFolderPicker(QFileDialog& dialog, const QString& title, const QString& checkText,
                           const QString& startFolder) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!title.isEmpty()) dialog.setWindowTitle(title);
    if (!startFolder.isEmpty()) {
        const QString start = ExistingFolderAtOrAbove(startFolder);
        if (!start.isEmpty()) dialog.setDirectory(start);
    }
    if (checkText.isEmpty()) return;
    // Set before layout() is asked for, since a native dialog has no Qt grid that could take the
    // box.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* layout = qobject_cast<QGridLayout*>(dialog.layout());
    if (layout == nullptr) return;  // no room for the check box: subfolders are walked
    auto* box = new QCheckBox(checkText, &dialog);
    box->setObjectName(kRecurseBoxName);
    box->setChecked(true);
    // Adds a new row under the existing grid, as wide as all its columns.
    layout->addWidget(box, layout->rowCount(), 0, 1, layout->columnCount());
}

FolderPick FolderPickOf(const QFileDialog& dialog, int dialogResult) {
    FolderPick pick;
    if (dialogResult != QDialog::Accepted) return pick;
    const QList<QUrl> urls = dialog.selectedUrls();
    // A place the dialog can show without a local path, such as a network address, ends as NoPath
    // rather than as a cancelled pick.
    if (urls.isEmpty() || !urls.front().isLocalFile()) {
        pick.result = FolderPickResult::NoPath;
        return pick;
    }
    const QByteArray bytes = QFile::encodeName(urls.front().toLocalFile());
    pick.folder = std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
    pick.result = FolderPickResult::Picked;
    if (const auto* box = dialog.findChild<QCheckBox*>(kRecurseBoxName)) {
        pick.recurse = box->isChecked();
    }
    return pick;
}

FolderPick PickFolder(QWidget* owner, const QString& title, const QString& checkText,
                      const QString& startFolder) {
    QFileDialog dialog(owner);
    ConfigureFolderPicker(dialog, title, checkText, startFolder);
    // The dialog object outlives exec(), so its selection and check box can still be read after it
    // has closed.
    FolderPick pick = FolderPickOf(dialog, dialog.exec());
    if (pick.result == FolderPickResult::Failed || pick.result == FolderPickResult::NoPath) {
        // The fields after the result hold the system's codes where a system reports them.
        app::LogEvent("folder.pick.fail",
                      "result=%d init=0x%08X create=0x%08X show=0x%08X path=0x%08X",
                      static_cast<int>(pick.result), 0u, 0u, 0u, 0u);
    }
    return pick;
}

void ReportFolderPickFailure(QWidget* owner, FolderPickResult result) {
    if (result == FolderPickResult::Picked || result == FolderPickResult::Cancelled) return;
    const char* key = result == FolderPickResult::NoPath ? "FOLDER_NO_PATH" : "FOLDER_PICK_FAILED";
    QMessageBox box(QMessageBox::Information, ui::UiText("APP_NAME"), ui::UiText(key),
                    QMessageBox::Ok, owner);
    box.exec();
}

}  // namespace shell
