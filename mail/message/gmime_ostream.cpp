/*
 * Adapts a std::ostream to a GMime stream through a GObject subclass whose method table forwards
 * writes and flushes and refuses reads, seeks and substreams. NewOstreamGMimeStream makes the
 * instance, stores the target's address and returns the embedded parent; GMime later calls the
 * table's functions, which cast that parent back to reach the target. The target is only pointed
 * to, so it must outlive the stream.
 */
#include "mail/message/gmime_ostream.h"

#include <ostream>

namespace mail {
namespace {

// parent has to stay the first member: the casts between GMimeStream* and OstreamStream* rely on
// both having the same address.
struct OstreamStream {
    GMimeStream parent;
    std::ostream* out;
};

struct OstreamStreamClass {
    GMimeStreamClass parent;
};

ssize_t WriteToOstream(GMimeStream* stream, const char* buffer, size_t length) {
    std::ostream& out = *reinterpret_cast<OstreamStream*>(stream)->out;
    if (!out) return -1;
    out.write(buffer, static_cast<std::streamsize>(length));
    if (!out) return -1;
    // Advanced only after a successful write; Position reports this count.
    stream->position += static_cast<gint64>(length);
    return static_cast<ssize_t>(length);
}

ssize_t ReadNothing(GMimeStream*, char*, size_t) { return -1; }
int Succeed(GMimeStream*) { return 0; }
int FlushOstream(GMimeStream* stream) {
    std::ostream& out = *reinterpret_cast<OstreamStream*>(stream)->out;
    out.flush();
    return out ? 0 : -1;
}
gboolean AtEnd(GMimeStream*) { return TRUE; }
gint64 SeekNowhere(GMimeStream*, gint64, GMimeSeekWhence) { return -1; }
gint64 Position(GMimeStream* stream) { return stream->position; }
gint64 UnknownLength(GMimeStream*) { return -1; }
GMimeStream* NoSubstream(GMimeStream*, gint64, gint64) { return nullptr; }

void InitClass(gpointer klass, gpointer) {
    auto* stream = static_cast<GMimeStreamClass*>(klass);
    stream->read = ReadNothing;
    stream->write = WriteToOstream;
    stream->flush = FlushOstream;
    stream->close = Succeed;
    stream->eos = AtEnd;
    stream->reset = Succeed;
    stream->seek = SeekNowhere;
    stream->tell = Position;
    stream->length = UnknownLength;
    stream->substream = NoSubstream;
}

GType OstreamStreamType() {
    // The static makes the registration run once, as GObject refuses a second type of the same
    // name.
    static const GType type = g_type_register_static_simple(
        GMIME_TYPE_STREAM, "PostrelOstreamStream", sizeof(OstreamStreamClass), InitClass,
        sizeof(OstreamStream), nullptr, static_cast<GTypeFlags>(0));
    return type;
}

}  // namespace

GMimeStream* NewOstreamGMimeStream(std::ostream& out) {
    auto* stream = static_cast<OstreamStream*>(g_object_new(OstreamStreamType(), nullptr));
    stream->out = &out;
    g_mime_stream_construct(&stream->parent, 0, -1);
    return &stream->parent;
}

}  // namespace mail
