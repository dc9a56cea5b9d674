#include "mail/summaries/compound_file.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace mail {

namespace {

void InitGsfOnce() {
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// Drops a GObject reference when it goes out of scope.
struct ObjectUnref {
    void operator()(void* object) const {
        if (object != nullptr) g_object_unref(object);
    }
};
template <typename T>
using ObjectRef = std::unique_ptr<T, ObjectUnref>;

constexpr uint64_t kFourGiB = uint64_t{1} << 32;

}  // namespace

std::unique_ptr<CompoundFile> CompoundFile::Open(const std::filesystem::path& path) {
    InitGsfOnce();
    GError* error = nullptr;
    ObjectRef<GsfInput> input(gsf_input_stdio_new(path.c_str(), &error));
    if (error != nullptr) g_error_free(error);
    if (!input) return nullptr;
    error = nullptr;
    GsfInfile* root = gsf_infile_msole_new(input.get(), &error);
    if (error != nullptr) g_error_free(error);
    if (root == nullptr) return nullptr;
    return std::unique_ptr<CompoundFile>(new CompoundFile(root));
}

CompoundFile::~CompoundFile() { g_object_unref(root_); }

bool CompoundFile::ReadStream(std::string_view name, uint64_t limit, std::string& bytes) const {
    bytes.clear();
    ObjectRef<GsfInput> stream;
    int count = gsf_infile_num_children(root_);
    for (int i = 0; i < count && !stream; ++i) {
        const char* childName = gsf_infile_name_by_index(root_, i);
        if (childName == nullptr || std::string_view(childName).size() != name.size()) continue;
        if (g_ascii_strncasecmp(childName, name.data(), name.size()) != 0) continue;
        stream.reset(gsf_infile_child_by_index(root_, i));
    }
    if (!stream) return false;
    // A storage (folder) of that name is no stream.
    if (GSF_IS_INFILE(stream.get()) && gsf_infile_num_children(GSF_INFILE(stream.get())) >= 0) {
        return false;
    }
    gsf_off_t size = gsf_input_size(stream.get());
    if (size < 0 || static_cast<uint64_t>(size) >= kFourGiB ||
        static_cast<uint64_t>(size) > limit) {
        return false;
    }
    if (size == 0) return true;
    bytes.resize(static_cast<size_t>(size));
    if (gsf_input_read(stream.get(), bytes.size(), reinterpret_cast<guint8*>(bytes.data())) ==
        nullptr) {
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace mail
