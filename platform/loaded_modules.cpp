#include "platform/loaded_modules.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform {

struct ModuleSnapshotBuilder {
    static const char* KeepPath(ModuleSnapshot& snapshot, const char* path, size_t length) {
        if (snapshot.pathsUsed_ + length + 1 > ModuleSnapshot::kPathPool) return nullptr;
        char* kept = snapshot.paths_ + snapshot.pathsUsed_;
        std::memcpy(kept, path, length);
        kept[length] = '\0';
        snapshot.pathsUsed_ += length + 1;
        return kept;
    }

    static void ReadBuildId(const dl_phdr_info& info, LoadedModule& module) {
        for (int i = 0; i < info.dlpi_phnum; ++i) {
            const ElfW(Phdr)& header = info.dlpi_phdr[i];
            if (header.p_type != PT_NOTE) continue;
            const auto* at = reinterpret_cast<const uint8_t*>(info.dlpi_addr + header.p_vaddr);
            const uint8_t* end = at + header.p_memsz;
            while (at + sizeof(ElfW(Nhdr)) <= end) {
                ElfW(Nhdr) note;
                std::memcpy(&note, at, sizeof note);
                const uint8_t* name = at + sizeof note;
                const uint8_t* desc = name + ((note.n_namesz + 3) & ~3u);
                at = desc + ((note.n_descsz + 3) & ~3u);
                if (at > end) break;
                if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                    std::memcmp(name, "GNU", 4) == 0 && note.n_descsz <= sizeof module.buildId) {
                    std::memcpy(module.buildId, desc, note.n_descsz);
                    module.buildIdSize = note.n_descsz;
                    return;
                }
            }
        }
    }

    static int Visit(dl_phdr_info* info, size_t, void* data) {
        auto& snapshot = *static_cast<ModuleSnapshot*>(data);
        if (snapshot.count_ == ModuleSnapshot::kMaxModules) return 1;
        const bool isProgram = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
        // The vDSO and other objects without a file cannot be found on disk anyway.
        if (!isProgram && info->dlpi_name[0] != '/') return 0;

        uint64_t low = UINT64_MAX, high = 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& header = info->dlpi_phdr[i];
            if (header.p_type != PT_LOAD) continue;
            low = std::min<uint64_t>(low, header.p_vaddr);
            high = std::max<uint64_t>(high, header.p_vaddr + header.p_memsz);
        }
        if (low >= high) return 0;

        const char* path = nullptr;
        if (isProgram) {
            if (snapshot.count_ != 0) return 0;  // only the first nameless object is the program
            char buffer[4096];
            const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
            if (length > 0) path = KeepPath(snapshot, buffer, static_cast<size_t>(length));
        } else {
            path = KeepPath(snapshot, info->dlpi_name, std::strlen(info->dlpi_name));
        }
        if (path == nullptr) return 0;

        LoadedModule& module = snapshot.modules_[snapshot.count_++];
        module.base = info->dlpi_addr + (low & ~uint64_t{0xFFF});
        module.size = info->dlpi_addr + high - module.base;
        module.path = path;
        module.buildIdSize = 0;
        ReadBuildId(*info, module);
        return 0;
    }
};

bool ModuleSnapshot::Capture() {
    count_ = 0;
    pathsUsed_ = 0;
    dl_iterate_phdr(&ModuleSnapshotBuilder::Visit, this);
    return count_ > 0;
}

const LoadedModule* ModuleSnapshot::Find(uint64_t address) const {
    for (size_t i = 0; i < count_; ++i) {
        if (address >= modules_[i].base && address - modules_[i].base < modules_[i].size) {
            return &modules_[i];
        }
    }
    return nullptr;
}

void ModuleSnapshot::Describe(uint64_t address, FixedText& out) const {
    if (const LoadedModule* module = Find(address)) {
        const char* name = module->path;
        for (const char* at = module->path; *at != '\0'; ++at) {
            if (*at == '/') name = at + 1;
        }
        out.Append(name).Append("+0x").AppendHex(address - module->base);
        return;
    }
    out.Append("0x").AppendHex(address, 16, true);
}

}  // namespace platform
