#pragma once

#include <string_view>

namespace app {

// The maker's log-upload endpoint, a setting of the build. Reports go nowhere else.
inline constexpr std::string_view kLogUploadAddress =
    "https://www.corvalent.com/kelcrm/api/uploadlog.php";

}  // namespace app
