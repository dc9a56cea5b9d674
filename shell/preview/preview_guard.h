#pragma once

// Which requests a previewed page may make. The page is a local file the engine wrote into a
// work folder of its own, together with the message's pictures; nothing else may load.

#include <QUrl>

#include <filesystem>

namespace shell {

// True for a file URL without a host (or "localhost") whose canonical path lies inside the
// canonical work folder, for data: URLs (inline pictures) and for about: pages. Everything else
// is refused: network schemes, blob:, file URLs with a host, files outside the folder (also by
// "..", or by a symbolic link that leads out), files that do not exist, and every file while the
// work folder is empty or missing.
bool PreviewRequestAllowed(const QUrl& url, const std::filesystem::path& workFolder);

}  // namespace shell
