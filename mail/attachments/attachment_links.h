#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mail {

// The name of a message's subfolder in merged output: the number printed as "%05d" (00000,
// 00042, 123456). A negative number counts as 0, as it does for the staging slots.
std::string FormatMessageFolder(int32_t messageNumber);

// Copies ASCII letters, digits and "()-._~"; every other byte becomes "%" and two upper-case
// hexadecimal digits.
std::string PercentEncode(std::string_view bytes);

// The link, relative to the folder of the output file, to a file saved directly in the
// attachments folder: "./" folder "/" file, each part percent-encoded. folderName is the bare
// name of the attachments folder as it stands on disk.
std::string MakeAttachmentLink(std::string_view folderName, std::u16string_view fileName);

// The same for a file saved in a message's subfolder: "./" folder "/" 00042 "/" file.
std::string MakeMessageAttachmentLink(std::string_view folderName, int32_t messageNumber,
                                      std::u16string_view fileName);

}  // namespace mail
