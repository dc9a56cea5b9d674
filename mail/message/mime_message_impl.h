#pragma once

// The library side of MimeMessage, for code in mail/message that walks MIME parts.

#include <gmime/gmime.h>

#include "mail/message/mime_message.h"

namespace mail {

struct MimeMessage::Impl {
    Impl() {
        root.type = "text";
        root.subtype = "plain";
    }
    ~Impl() {
        if (message != nullptr) g_object_unref(message);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    GMimeMessage* message = nullptr;
    std::vector<RawHeaderField> headers;
    MailAddressList from, sender, to, cc;
    std::string subject;
    MessageDate date;

    // The part tree; objects[i] is the library object of the part whose index is i.
    MimePart root;
    std::vector<GMimeObject*> objects;
    // The library attachments, in order, as parts of the tree.
    std::vector<const MimePart*> attachments;
    // The text's lines end in CRLF, so what the library writes afresh does too.
    bool newlineDos = false;
};

}  // namespace mail
