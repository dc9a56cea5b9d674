#include "mail/pdf/staged_file_provider.h"

#include <qpdf/Pipeline.hh>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "mail/pdf/stdio_file.h"

namespace mail {
namespace {

constexpr size_t kChunkBytes = 65536;

}  // namespace

StagedFileProvider::StagedFileProvider(std::filesystem::path path, int64_t expectedSize)
    : QPDFObjectHandle::StreamDataProvider(true),
      path_(std::move(path)),
      expectedSize_(expectedSize) {}

bool StagedFileProvider::provideStreamData(QPDFObjGen const&, Pipeline* pipeline, bool, bool) {
    if (pipeline == nullptr) return false;
    StdioFile file = OpenStdioFile(path_, "rb");
    if (!file) {
        throw std::runtime_error("cannot open the staged attachment file " + path_.string());
    }
    const uint64_t expected = static_cast<uint64_t>(expectedSize_);
    // One byte more than expected shows a file that grew; the buffer is left uninitialised, as
    // filling it first would cost more than reading a small file.
    const size_t size = expected < kChunkBytes ? static_cast<size_t>(expected) + 1 : kChunkBytes;
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]);
    uint64_t total = 0;
    size_t got;
    do {
        got = std::fread(buffer.get(), 1, size, file.get());
        if (got > 0) {
            pipeline->write(buffer.get(), got);
            total += got;
        }
        // A file that grew is refused anyway; reading the rest of it would only cost time.
    } while (got == size && total <= expected);
    if (std::ferror(file.get())) {
        throw std::runtime_error("cannot read the staged attachment file " + path_.string());
    }
    if (total != expected) {
        throw std::runtime_error("the staged attachment file " + path_.string() +
                                 " no longer holds " + std::to_string(expected) + " bytes");
    }
    pipeline->finish();
    return true;
}

}  // namespace mail
