#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// The system the report comes from: "<PRETTY_NAME of os-release> build <kernel release>
// (<machine>)", for example "Debian GNU/Linux 12 (bookworm) build 6.1.0-18-amd64 (x86_64)".
// Without a readable os-release (/etc/os-release, else /usr/lib/os-release) it is
// " (<machine>)" alone.
std::string GetOsDescription();

// The same from given parts: the os-release files to try in order, the kernel release and the
// machine.
std::string DescribeOs(const std::filesystem::path& osRelease,
                       const std::filesystem::path& fallbackOsRelease, std::string_view release,
                       std::string_view machine);

// The PRETTY_NAME value of an os-release text (quotes and backslash escapes undone); "" when
// it has none.
std::string PrettyNameOf(std::string_view osRelease);

}  // namespace app
