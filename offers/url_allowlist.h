#pragma once

// The addresses the program may hand to the desktop to open: https addresses on the maker's own
// hosts, and the one support mail address of the send-feedback command. Everything else (other
// schemes, local files, scripts, other hosts, http) is refused.

#include <string>
#include <string_view>

namespace offers {

// True for a host of the maker: the host of its built-in addresses without "www." (the maker's
// site) or any subdomain of it, and the same site under the country endings of the maker's
// localised pages. Compared without regard to case.
bool IsMakerHost(std::string_view host);

// The send-feedback address: "mailto:" + the support address + "?Subject=" + the quoted
// "<product> - support request", the subject percent-encoded.
std::string BuildFeedbackMailto(std::u16string_view supportAddress, std::u16string_view appName);
// The same with the built-in support address and the product title.
std::string FeedbackMailto();

// Whether the address may be opened: https on a maker host, or exactly feedbackMailto.
bool IsAllowedUrl(std::string_view url, std::string_view feedbackMailto);
// The same with the program's own feedback address.
bool IsAllowedUrl(std::string_view url);

}  // namespace offers
