#include "offers/gui/url_opener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <string>

#include "app/log/app_log.h"
#include "offers/url_allowlist.h"
#include "platform/settings_store_utf16.h"

namespace offers {
namespace {

bool OpenWithDesktop(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

UrlOpener& CurrentOpener() {
    static UrlOpener opener = OpenWithDesktop;
    return opener;
}

// Only the scheme and host go to the log: an address can carry the tracking query.
std::string LoggedForm(std::string_view url) {
    const QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())));
    std::string form = parsed.scheme().toStdString() + ":";
    if (!parsed.host().isEmpty()) form += "//" + parsed.host().toStdString();
    return form;
}

}  // namespace

void SetUrlOpener(UrlOpener opener) {
    CurrentOpener() = opener ? std::move(opener) : UrlOpener(OpenWithDesktop);
}

bool OpenAllowedUrl(std::string_view url) {
    if (!IsAllowedUrl(url)) {
        app::LogEvent("offers.url.refused", "address not opened: %s", LoggedForm(url).c_str());
        return false;
    }
    const bool opened = CurrentOpener()(std::string(url));
    if (!opened) app::LogEvent("offers.url.fail", "could not open %s", LoggedForm(url).c_str());
    return opened;
}

bool OpenAllowedUrl(std::u16string_view url) {
    return OpenAllowedUrl(platform::settings_text::Utf16ToUtf8Lenient(url));
}

}  // namespace offers
