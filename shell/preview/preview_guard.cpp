/*
 * Decides by scheme, and for file URLs by the resolved path, whether a request may load. File URLs
 * pass from the scheme check to the host check and then to the folder check, and a failure at any
 * step refuses the request.
 */
#include "shell/preview/preview_guard.h"

#include <system_error>

namespace shell {
namespace {

bool IsInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path realFolder = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(realFolder, error)) return false;
    // Resolves links and ".." on disk and fails for a missing file, so the comparison below sees
    // real locations.
    const std::filesystem::path realFile = std::filesystem::canonical(file, error);
    if (error) return false;
    // Compared by whole path components: with folder /w, /w/a.png gives a.png and passes,
    // /w2/a.png gives ../w2/a.png and is refused, and /w itself gives "." and is refused.
    const std::filesystem::path relative = realFile.lexically_relative(realFolder);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool FileRequestAllowed(const QUrl& url, const std::filesystem::path& workFolder) {
    if (workFolder.empty()) return false;
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    // "localhost" would come back as a network path ("//localhost/...").
    QUrl withoutHost = url;
    withoutHost.setHost(QString());
    const QString local = withoutHost.toLocalFile();
    if (local.isEmpty()) return false;
    return IsInsideFolder(std::filesystem::path(local.toStdString()), workFolder);
}

}  // namespace

bool PreviewRequestAllowed(const QUrl& url, const std::filesystem::path& workFolder) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file")) return FileRequestAllowed(url, workFolder);
    return scheme == QLatin1String("data") || scheme == QLatin1String("about");
}

}  // namespace shell
