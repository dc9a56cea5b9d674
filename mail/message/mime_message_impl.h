#pragma once

// The library side of MimeMessage, for code in mail/message that walks MIME parts.

#include <gmime/gmime.h>

#include "mail/message/mime_message.h"

namespace mail {

struct MimeMessage::Impl {
    Impl() = default;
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
};

}  // namespace mail
