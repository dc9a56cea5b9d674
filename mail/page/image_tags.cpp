/*
 * Cuts image tags in one forward pass: the text before each tag is appended and the search resumes
 * behind its ">", so "a<img src=x>b" gives "ab".
 */
#include "mail/page/image_tags.h"

#include "mail/text/text_helpers.h"

namespace mail {

std::string RemoveImageTags(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    size_t copied = 0;
    for (size_t tag = FindNoCase(html, "<img"); tag != std::string_view::npos;
         tag = FindNoCase(html, "<img", copied)) {
        out.append(html.substr(copied, tag - copied));
        const size_t close = html.find('>', tag);
        if (close == std::string_view::npos) return out;
        copied = close + 1;
    }
    out.append(html.substr(copied));
    return out;
}

}  // namespace mail
