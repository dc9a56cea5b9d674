#pragma once

#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <filesystem>

namespace mail {

// Delivers the bytes of one staged attachment file while the document is written, so that
// attachments are never held in memory. The file must still hold exactly the expected number of
// bytes then: when it cannot be opened or read, or its length differs, the provider throws and
// the write fails, rather than embedding a truncated or altered file.
class StagedFileProvider final : public QPDFObjectHandle::StreamDataProvider {
public:
    StagedFileProvider(std::filesystem::path path, int64_t expectedSize);

    using QPDFObjectHandle::StreamDataProvider::provideStreamData;
    bool provideStreamData(QPDFObjGen const& objectId, Pipeline* pipeline, bool suppressWarnings,
                           bool willRetry) override;

private:
    std::filesystem::path path_;
    int64_t expectedSize_;
};

}  // namespace mail
