#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/http_multipart.h"

namespace app {

inline constexpr uint64_t kMaxReportLogBytes = 2097152;
inline constexpr uint64_t kMaxReportDumpBytes = 41943040;  // each, and all together
inline constexpr size_t kMaxReportDumpParts = 4;

// What one bug report is made of. Gathered on the user-interface thread (the id uses the
// settings store); the files are read when the report is built.
struct ReportInput {
    bool sendDiagnostics = true;
    std::vector<std::filesystem::path> dumps;  // every dump handed over, newest first
    std::string note;                          // UTF-8
    std::string email;                         // UTF-8
    std::string os;                            // GetOsDescription
    std::string hid;                           // GetComputerId
    std::filesystem::path logFile;             // GetLogFilePath
};

// The input with the dialog's texts, the log path, the OS description and the computer id.
ReportInput GatherReportInput(bool sendDiagnostics, std::vector<std::filesystem::path> dumps,
                              std::string note, std::string email);

// The dumps the report carries, in order: with more than four the newest, then the three oldest;
// otherwise all, newest first.
std::vector<std::filesystem::path> ChooseReportDumps(const std::vector<std::filesystem::path>& all);

// The form of the report: "product", "sku", "version", "os", "hid", "note", "email",
// "dumps_found", then with diagnostics the log file ("log", when it holds 1 to 2,097,152 bytes)
// and the chosen dumps that can be read ("dump", "dump2", "dump3", "dump4"), as long as all dump
// bytes stay within 41,943,040. With diagnostics it first logs "report" ("os=... dumps=N"), so
// the log sent holds that line.
std::vector<platform::FormPart> BuildReportParts(const ReportInput& input);

}  // namespace app
