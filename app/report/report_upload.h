#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/report/report_contents.h"
#include "platform/http_multipart.h"

namespace app {

// Where and how the report goes: the maker's log-upload endpoint (https), the user agent
// "Corvalent <sku>/<version>", a connect time-out of 15 s and a stall limit of 120 s.
struct ReportTransport {
    std::string url;
    platform::UploadOptions options;
    // The poster of the form (PostMultipart; tests put their own).
    std::function<platform::HttpResponse(const std::string& url,
                                         const std::vector<platform::FormPart>& parts,
                                         const platform::UploadOptions& options)>
        post;
};
ReportTransport DefaultReportTransport();

struct ReportResult {
    bool sent = false;
    std::string error;  // why not, one of the HTTP client's error texts
};

// Builds the report and posts it. Blocks for the whole upload: call on a worker thread.
ReportResult SendReport(const ReportInput& input,
                        const ReportTransport& transport = DefaultReportTransport());

// SendReport, and when the server took the report (a 2xx answer), DeleteCrashDumps. A failed
// report keeps the dumps for the next attempt. Blocks: call on a worker thread.
ReportResult SendReportAndDeleteDumps(const ReportInput& input,
                                      const ReportTransport& transport = DefaultReportTransport());

}  // namespace app
