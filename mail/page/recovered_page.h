#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "mail/page/page_head.h"
#include "mail/page/tolerant_reader.h"

namespace mail {

// The note that ends every recovered page and fragment.
inline constexpr std::string_view kRecoveredNote =
    "Recovered message: this email did not follow the mail format strictly, so it was read in a "
    "tolerant mode. Text and attachment names may be incomplete.";

// The page of a message file that the MIME reader refused: the headers that were found, the
// body, the attachment names and the note. With sanitize, the body goes through the sanitiser.
bool BuildRecoveredPage(const std::filesystem::path& messageFile,
                        const std::filesystem::path& workFolder, bool sanitize,
                        PageLocation& location, std::string& error);

// The same content as a fragment for merged output; false when the file cannot be read or is
// empty.
bool BuildRecoveredFragment(const std::filesystem::path& messageFile, std::string& fragment,
                            bool sanitize = false);

}  // namespace mail
