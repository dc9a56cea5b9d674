#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct _GsfInfile;

namespace mail {

// A compound (OLE structured storage) file opened for reading. Owns the library objects and
// releases them with the object.
class CompoundFile {
public:
    // nullptr when the file cannot be opened or is no compound file.
    static std::unique_ptr<CompoundFile> Open(const std::filesystem::path& path);
    ~CompoundFile();
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    // Reads the whole stream of that name from the top-level storage (names compare without
    // regard to ASCII case, as the format defines). False, with the buffer empty, when there is
    // no such stream, it is larger than limit or 4 GiB or more, or it cannot be read whole.
    // An empty stream gives true and no bytes.
    bool ReadStream(std::string_view name, uint64_t limit, std::string& bytes) const;

private:
    explicit CompoundFile(_GsfInfile* root) : root_(root) {}
    _GsfInfile* root_;
};

}  // namespace mail
