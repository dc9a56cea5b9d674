#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <string>

#include "mail/page/page_options.h"

namespace mail {

// The /URI of a link annotation's URI action, as stored; empty for anything else (other
// annotations, links with a destination, other actions).
std::string LinkUri(QPDFObjectHandle annotation);

// Makes the link annotation a paperclip file-attachment annotation for the filespec dictionary,
// covering the link's rectangle with an empty appearance, so the rendered row stays what the
// reader sees. False, and the annotation unchanged, when its /Rect is not four numbers.
bool ConvertLinkToFileAttachment(QPDF& pdf, QPDFObjectHandle annotation, QPDFObjectHandle fileSpec,
                                 const std::string& displayName);

// Points the link annotation at the saved file through the entry's relative link. False when
// the entry has no link or the annotation is no dictionary.
bool PointLinkToSavedFile(QPDFObjectHandle annotation, const AttachmentLinkEntry& entry);

}  // namespace mail
