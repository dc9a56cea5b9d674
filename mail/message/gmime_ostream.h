#pragma once

// A GMime stream that hands everything written into it to a standard output stream, so the
// library can write content straight to where the engine wants it, without a copy in memory.

#include <gmime/gmime.h>

#include <iosfwd>

namespace mail {

// A new stream (owned by the caller: g_object_unref) that writes into out. A write fails once
// out has failed.
GMimeStream* NewOstreamGMimeStream(std::ostream& out);

}  // namespace mail
