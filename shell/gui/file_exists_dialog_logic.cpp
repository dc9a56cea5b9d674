/*
 * Holds the window-free rules of the file-exists question as plain functions: the answer for a
 * button, the split of the path, the cleaning of texts and the least width. None of them keeps
 * state.
 */
#include "shell/gui/file_exists_dialog_logic.h"

#include <algorithm>

#include "ui/dpi/dpi_scale.h"

namespace shell {

OverwriteChoice FileExistsChoiceFor(FileExistsButton button, bool sameForAll) {
    switch (button) {
        case FileExistsButton::Overwrite:
            return sameForAll ? OverwriteChoice::OverwriteAll : OverwriteChoice::Overwrite;
        case FileExistsButton::Rename:
            return sameForAll ? OverwriteChoice::RenameAll : OverwriteChoice::Rename;
        case FileExistsButton::Skip:
            // Leaves the switch, so a value outside the enum also ends as a form of Skip, which
            // overwrites nothing.
            break;
    }
    return sameForAll ? OverwriteChoice::SkipAll : OverwriteChoice::Skip;
}

ExistingPathParts SplitExistingPath(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (cut < 0) return {path, {}};
    ExistingPathParts parts{path.mid(cut + 1), path.left(cut)};
    // "C:\a.eml" splits into "a.eml" and "C:", and the folder is then shown as "C:\".
    if (parts.folder.size() == 2 && parts.folder[1] == u':') parts.folder += u'\\';
    // "/out/" has nothing after its last separator, so the name becomes "/out" and the folder
    // empty.
    if (parts.name.isEmpty()) {
        parts.name = parts.folder;
        parts.folder.clear();
    }
    return parts;
}

QString WithoutTrailingDotsAndSpaces(QString text) {
    while (!text.isEmpty() && (text.back() == u'.' || text.back() == u' ')) text.chop(1);
    return text;
}

QString WithFirstLetterUpper(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

int FileExistsClientWidth(int buttonWidthSum, int dpi) {
    const int S8 = ui::ScaleForDpi(8, dpi);
    const int S24 = ui::ScaleForDpi(24, dpi);
    // Three buttons with two gaps and two margins: a sum of 600 needs 600 + 16 + 48 = 664
    // unscaled.
    return std::max(ui::ScaleForDpi(540, dpi), buttonWidthSum + 2 * S8 + 2 * S24);
}

}  // namespace shell
