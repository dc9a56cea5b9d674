#include "app/report/report_upload.h"

#include "app/crash/crash_dumps.h"
#include "app/log/log_file.h"
#include "app/report/report_endpoint.h"

namespace app {

ReportTransport DefaultReportTransport() {
    ReportTransport transport;
    transport.url = std::string(kLogUploadAddress);
    transport.options.http.userAgent =
        "Corvalent " + GetLogProductName() + "/" + GetAppVersionText();
    transport.post = [](const std::string& url, const std::vector<platform::FormPart>& parts,
                        const platform::UploadOptions& options) {
        return platform::PostMultipart(url, parts, options);
    };
    return transport;
}

ReportResult SendReport(const ReportInput& input, const ReportTransport& transport) {
    std::vector<platform::FormPart> parts = BuildReportParts(input);
    const platform::HttpResponse response =
        transport.post ? transport.post(transport.url, parts, transport.options)
                       : platform::PostMultipart(transport.url, parts, transport.options);
    return ReportResult{response.ok, response.ok ? std::string() : response.error};
}

ReportResult SendReportAndDeleteDumps(const ReportInput& input, const ReportTransport& transport) {
    ReportResult result = SendReport(input, transport);
    if (result.sent) DeleteCrashDumps();
    return result;
}

}  // namespace app
