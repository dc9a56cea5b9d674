#pragma once

// The program's own icon (resources/postrel.svg, built into the program): the windows' icon and
// the About box's picture.

#include <QIcon>

namespace ui {

QIcon ProgramIcon();

}  // namespace ui
