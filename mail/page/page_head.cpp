#include "mail/page/page_head.h"

#include "mail/text/sanitizer_attributes.h"
#include "platform/files.h"

namespace mail {

void AppendPageStyles(std::string& css) {
    // Symbola comes last: the renderer draws emoji and other symbols only from a font the page
    // names, never from a fallback of its own.
    css +=
        "body{font-family:\"Segoe UI\",\"Segoe UI Emoji\",Arial,sans-serif,Symbola;"
        "margin:16px;color:#222;}";
    css += ".hdr{border-collapse:collapse;margin-bottom:16px;width:100%;}";
    css += ".hdr td{padding:4px 8px;vertical-align:top;}";
    css += ".hdr .lbl{font-weight:600;width:72px;color:#555;}";
    css += ".att{margin-top:24px;font-size:90%;color:#555;}";
    // Wide content stays inside the text width: pictures scale down with their aspect kept, and
    // table cells may break a long word where nothing else would let the table fit. The blank
    // stand-in of a picture that is not loaded keeps the height the message gives it.
    css += "img{max-width:100%;}img:not([src=\"";
    css += kBlankImage;
    css += "\"]){height:auto;}td,th{word-break:break-word;}";
}

void AppendPageHead(std::string& page, std::string_view escapedTitle) {
    page += "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>";
    page += escapedTitle;
    page += "</title><style>";
    AppendPageStyles(page);
    page += "</style></head><body>";
}

bool WritePageFile(std::string page, const std::filesystem::path& folder, PageLocation& location,
                   std::string& error, bool writeFile) {
    std::filesystem::path file = folder / "index.html";
    if (writeFile && !platform::WriteWholeFile(file, page)) {
        error = "Cannot write index.html.";
        return false;
    }
    location.page = std::move(file);
    location.folder = folder;
    location.html = std::move(page);
    return true;
}

}  // namespace mail
