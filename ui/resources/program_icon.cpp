#include "ui/resources/program_icon.h"

#include <QString>

namespace ui {

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/postrel/postrel.svg")); }

}  // namespace ui
