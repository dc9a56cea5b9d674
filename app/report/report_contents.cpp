/*
 * Assembles a bug report as multipart form parts. GatherReportInput records texts and paths, and
 * BuildReportParts later reads the log and the dumps that ChooseReportDumps selects. The plain
 * fields are present in every report, while files depend on the diagnostics choice and on being
 * readable.
 */
#include "app/report/report_contents.h"

#include "app/log/app_log.h"
#include "app/log/log_file.h"
#include "app/report/computer_id.h"
#include "app/report/os_description.h"
#include "app/report/report_files.h"

namespace app {

ReportInput GatherReportInput(bool sendDiagnostics, std::vector<std::filesystem::path> dumps,
                              std::string note, std::string email) {
    ReportInput input;
    input.sendDiagnostics = sendDiagnostics;
    input.dumps = std::move(dumps);
    input.note = std::move(note);
    input.email = std::move(email);
    input.os = GetOsDescription();
    input.hid = GetComputerId();
    input.logFile = GetLogFilePath();
    return input;
}

std::vector<std::filesystem::path> ChooseReportDumps(
    const std::vector<std::filesystem::path>& all) {
    // Beyond this point there are at least five entries, so the front one cannot also be among the
    // last three.
    if (all.size() <= kMaxReportDumpParts) return all;
    std::vector<std::filesystem::path> chosen = {all.front()};
    // Of six dumps, newest first, this adds the fourth, fifth and sixth to the first.
    chosen.insert(chosen.end(), all.end() - (kMaxReportDumpParts - 1), all.end());
    return chosen;
}

std::vector<platform::FormPart> BuildReportParts(const ReportInput& input) {
    // Without diagnostics the list is empty, so "dumps_found" says 0 and the dump loop does
    // nothing.
    const std::vector<std::filesystem::path> handedOver =
        input.sendDiagnostics ? input.dumps : std::vector<std::filesystem::path>{};
    std::string log;
    if (input.sendDiagnostics) {
        LogEvent("report", "os=%s dumps=%u", input.os.c_str(),
                 static_cast<unsigned>(handedOver.size()));
        if (!input.logFile.empty()) ReadLogFileLimited(input.logFile, log, kMaxReportLogBytes);
    }

    std::vector<platform::FormPart> parts = {
        {"product", "Postrel", "", "", ""},
        {"sku", GetLogProductName(), "", "", ""},
        {"version", GetAppVersionText(), "", "", ""},
        {"os", input.os, "", "", ""},
        {"hid", input.hid, "", "", ""},
        {"note", input.note, "", "", ""},
        {"email", input.email, "", "", ""},
        {"dumps_found", std::to_string(handedOver.size()), "", "", ""},
    };
    if (!log.empty()) parts.push_back({"log", "", "corvalent.log", "text/plain", std::move(log)});

    uint64_t dumpBytes = 0;
    size_t dumpParts = 0;
    for (const std::filesystem::path& dump : ChooseReportDumps(handedOver)) {
        if (dumpParts == kMaxReportDumpParts) break;
        std::string bytes;
        // An unreadable dump uses up no number: if the first fails, the second is sent as "dump".
        if (!ReadWholeFileLimited(dump, bytes, kMaxReportDumpBytes)) continue;
        // Stops instead of skipping: after 30,000,000 bytes, a dump of 15,000,000 would exceed the
        // limit and ends the loop, even if a smaller one follows.
        if (dumpBytes + bytes.size() > kMaxReportDumpBytes) break;
        // Counted before the push below moves the bytes away.
        dumpBytes += bytes.size();
        ++dumpParts;
        const std::string name = dumpParts == 1 ? "dump" : "dump" + std::to_string(dumpParts);
        parts.push_back(
            {name, "", dump.filename().string(), "application/octet-stream", std::move(bytes)});
    }
    return parts;
}

}  // namespace app
