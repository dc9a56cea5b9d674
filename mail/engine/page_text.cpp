#include "mail/engine/page_text.h"

#include "mail/engine/merged_chunks.h"
#include "mail/page/page_head.h"
#include "mail/text/html_to_text.h"

namespace mail {

namespace {

// Ends the line and leaves one empty line after it.
constexpr std::string_view kBlankLine = "<div><br></div>";
constexpr std::string_view kTableEnd = "</table>";
constexpr std::string_view kCellEnd = "</td>";

// Appends a header table's rows with a colon after each label.
void AppendHeaderRows(std::string& out, std::string_view rows) {
    size_t copied = 0;
    for (size_t label = rows.find(kHeaderLabelStart); label != std::string_view::npos;
         label = rows.find(kHeaderLabelStart, copied)) {
        const size_t end = rows.find(kCellEnd, label);
        if (end == std::string_view::npos) break;
        out.append(rows, copied, end - copied);
        out += ':';
        copied = end;
    }
    out.append(rows, copied);
}

}  // namespace

std::string PageText(std::string_view html) {
    std::string marked;
    marked.reserve(html.size() + html.size() / 64);
    bool firstSection = true;
    size_t copied = 0;
    for (;;) {
        const size_t table = html.find(kHeaderTableStart, copied);
        const size_t section = html.find(kSectionStart, copied);
        if (table == std::string_view::npos && section == std::string_view::npos) break;
        if (section < table) {
            marked.append(html, copied, section - copied);
            if (!firstSection) marked += kBlankLine;
            firstSection = false;
            marked += kSectionStart;
            copied = section + kSectionStart.size();
            continue;
        }
        const size_t end = html.find(kTableEnd, table);
        if (end == std::string_view::npos) break;
        marked.append(html, copied, table - copied);
        const std::string_view rows = html.substr(table, end - table);
        AppendHeaderRows(marked, rows);
        marked += kTableEnd;
        // A header table without rows (a recovered text without header fields) leaves no line.
        if (rows.find(kHeaderLabelStart) != std::string_view::npos) marked += kBlankLine;
        copied = end + kTableEnd.size();
    }
    marked.append(html, copied);
    return HtmlToText(marked);
}

}  // namespace mail
