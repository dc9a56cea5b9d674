#pragma once

// The Add File(s) dialog's file-type filter, made from the program's filter text
// ("Email Messages (*.eml)|*.eml|All Files (*.*)|*.*|": description and patterns, each ended
// by "|", patterns separated by ";") in the form Qt's file dialog takes ("Email Messages
// (*.eml *.EML)"). A "*.*" pattern becomes "*", which on Linux also matches names without a
// dot; each extension pattern gets its upper-case twin, since a native dialog may match case.

#include <string>
#include <string_view>
#include <vector>

namespace shell {

std::vector<std::string> FileDialogNameFilters(std::string_view filterText);

}  // namespace shell
