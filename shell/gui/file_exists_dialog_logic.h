#pragma once

// The rules of the file-exists question that need no window: which answer a button gives, how
// the path in question is shown, and how the dialog's texts are cleaned up.

#include <QString>

#include "shell/batch_ports.h"

namespace shell {

enum class FileExistsButton { Overwrite, Rename, Skip };

// The answer of a button; with sameForAll its "all" form.
OverwriteChoice FileExistsChoiceFor(FileExistsButton button, bool sameForAll);

// The path split at its last "/" or "\": the name after it and the folder before it. A folder
// "X:" gets a backslash. Without a separator the whole path is the name; a path ending in a
// separator shows its folder text as the name.
struct ExistingPathParts {
    QString name;
    QString folder;
};
ExistingPathParts SplitExistingPath(const QString& path);

QString WithoutTrailingDotsAndSpaces(QString text);
QString WithFirstLetterUpper(QString text);

// The dialog's client width: at least 540, else the buttons with their gaps and margins.
int FileExistsClientWidth(int buttonWidthSum, int dpi);

}  // namespace shell
