#include "platform/minidump_writer.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <new>

namespace platform {
namespace {

// Stream types and constants of the minidump format.
constexpr uint32_t kSignature = 0x504D444D;  // "MDMP"
constexpr uint32_t kVersion = 0xA793;
constexpr uint32_t kThreadListStream = 3;
constexpr uint32_t kModuleListStream = 4;
constexpr uint32_t kMemoryListStream = 5;
constexpr uint32_t kExceptionStream = 6;
constexpr uint32_t kSystemInfoStream = 7;
constexpr uint32_t kMiscInfoStream = 15;
constexpr uint32_t kStreamCount = 6;
constexpr uint32_t kPlatformLinux = 0x8201;
constexpr uint32_t kElfBuildIdSignature = 0x4270454C;  // "BpEL"
constexpr uint32_t kMiscInfoProcessId = 1;

constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kDirectoryEntrySize = 12;
constexpr uint32_t kSystemInfoSize = 56;
constexpr uint32_t kMiscInfoSize = 24;
constexpr uint32_t kExceptionStreamSize = 168;
constexpr uint32_t kThreadSize = 48;
constexpr uint32_t kMemoryDescriptorSize = 16;
constexpr uint32_t kModuleSize = 108;

#if defined(__x86_64__)
constexpr uint16_t kProcessorArchitecture = 9;  // AMD64
constexpr uint32_t kContextSize = 1232;
#elif defined(__aarch64__)
constexpr uint16_t kProcessorArchitecture = 0x8003;  // Breakpad's ARM64
constexpr uint32_t kContextSize = 912;
#else
#error "no minidump context layout for this processor"
#endif

uint32_t Align4(uint32_t value) { return (value + 3) & ~3u; }

// Copies the crashed thread's stack, which that thread may still write while it waits for its
// dump: a race on purpose, so ThreadSanitizer leaves this copy alone. Byte by byte through
// volatile, so that no memcpy call (which it would check) stands in for the loop.
__attribute__((no_sanitize("thread"))) void CopyLiveMemory(uint8_t* to, const uint8_t* from,
                                                           size_t size) {
    const volatile uint8_t* source = from;
    for (size_t i = 0; i < size; ++i) to[i] = source[i];
}

// Buffers the output and counts the bytes written so far (the offset of the next byte).
class Output {
public:
    explicit Output(int fd) : fd_(fd) {}

    void U8(uint8_t value) { Bytes(&value, 1); }
    void U16(uint16_t value) { Bytes(&value, 2); }
    void U32(uint32_t value) { Bytes(&value, 4); }
    void U64(uint64_t value) { Bytes(&value, 8); }
    void Zeros(uint32_t count) {
        for (uint32_t i = 0; i < count; ++i) U8(0);
    }
    void PadTo(uint32_t offset) {
        if (offset_ < offset) Zeros(offset - offset_);
    }
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        while (size > 0) {
            if (used_ == sizeof buffer_) Flush();
            if (failed_) return;
            const size_t take = size < sizeof buffer_ - used_ ? size : sizeof buffer_ - used_;
            std::memcpy(buffer_ + used_, bytes, take);
            used_ += take;
            bytes += take;
            size -= take;
            offset_ += static_cast<uint32_t>(take);
        }
    }
    // Writes memory of the process to the file, a buffer at a time.
    void Memory(uint64_t address, uint64_t size) {
        Flush();
        const auto* at = reinterpret_cast<const uint8_t*>(address);
        while (size > 0 && !failed_) {
            const size_t take = size < sizeof buffer_ ? size : sizeof buffer_;
            CopyLiveMemory(buffer_, at, take);
            used_ = take;
            offset_ += static_cast<uint32_t>(take);
            Flush();
            at += take;
            size -= take;
        }
    }
    void Flush() {
        size_t done = 0;
        while (done < used_ && !failed_) {
            const ssize_t written = ::write(fd_, buffer_ + done, used_ - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) failed_ = true;
            if (written > 0) done += static_cast<size_t>(written);
        }
        used_ = 0;
    }

    uint32_t offset() const { return offset_; }
    bool failed() const { return failed_; }

private:
    int fd_;
    uint8_t buffer_[16384];
    size_t used_ = 0;
    uint32_t offset_ = 0;
    bool failed_ = false;
};

// Decodes one code point of UTF-8 (an ill-formed byte gives U+FFFD) and advances.
uint32_t NextCodePoint(const char*& text) {
    const auto lead = static_cast<unsigned char>(*text++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || lead > 0xF4) return 0xFFFD;
    uint32_t value = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(*text);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        value = value << 6 | (next & 0x3F);
        ++text;
    }
    return value;
}

uint32_t Utf16Units(const char* text) {
    uint32_t units = 0;
    while (*text != '\0') units += NextCodePoint(text) >= 0x10000 ? 2 : 1;
    return units;
}

// The size of the minidump string (length, UTF-16 text, terminator), padded to 4 bytes.
uint32_t StringSize(const char* text) { return Align4(4 + 2 * Utf16Units(text) + 2); }

void WriteString(Output& out, const char* text) {
    out.U32(2 * Utf16Units(text));
    while (*text != '\0') {
        uint32_t value = NextCodePoint(text);
        if (value >= 0x10000) {
            value -= 0x10000;
            out.U16(static_cast<uint16_t>(0xD800 + (value >> 10)));
            out.U16(static_cast<uint16_t>(0xDC00 + (value & 0x3FF)));
        } else {
            out.U16(static_cast<uint16_t>(value));
        }
    }
    out.U16(0);
    out.PadTo(Align4(out.offset()));
}

// The readable memory range of /proc/self/maps that holds the address.
bool FindReadableMapping(uint64_t address, uint64_t& start, uint64_t& end) {
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char chunk[4096];
    int field = 0;  // 0 start, 1 end, 2 permissions, 3 rest of the line
    uint64_t low = 0, high = 0;
    bool found = false;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t i = 0; i < got && !found; ++i) {
            const char c = chunk[i];
            if (c == '\n') {
                field = 0;
                low = high = 0;
                continue;
            }
            if (field == 0 || field == 1) {
                uint64_t& value = field == 0 ? low : high;
                if (c >= '0' && c <= '9') {
                    value = value << 4 | static_cast<uint64_t>(c - '0');
                } else if (c >= 'a' && c <= 'f') {
                    value = value << 4 | static_cast<uint64_t>(c - 'a' + 10);
                } else {
                    ++field;
                }
            } else if (field == 2) {
                if (c == 'r' && address >= low && address < high) {
                    start = low;
                    end = high;
                    found = true;
                }
                field = 3;
            }
        }
        if (found) break;
    }
    ::close(fd);
    return found;
}

// The part of the failing thread's stack the dump keeps: from just below the stack pointer (the
// red zone) up, within its mapping. After a stack overflow the stack pointer may sit in the
// guard page: then the stack begins at the page above.
bool StackRange(uint64_t stackPointer, uint64_t& start, uint64_t& size) {
    const uint64_t tries[] = {(stackPointer - 128) & ~uint64_t{15}, stackPointer,
                              (stackPointer + 4096) & ~uint64_t{4095}};
    for (uint64_t from : tries) {
        uint64_t low, high;
        if (!FindReadableMapping(from, low, high)) continue;
        start = from;
        size = high - from < kMaxStackBytes ? high - from : kMaxStackBytes;
        return true;
    }
    return false;
}

void WriteContext(Output& out, const ucontext_t& context) {
    const uint32_t start = out.offset();
#if defined(__x86_64__)
    const greg_t* r = context.uc_mcontext.gregs;
    out.Zeros(6 * 8);     // parameter home addresses
    out.U32(0x0010000F);  // AMD64: control, integer, segments, floating point
    const auto* fp = context.uc_mcontext.fpregs;
    out.U32(fp != nullptr ? fp->mxcsr : 0);
    const auto segments = static_cast<uint64_t>(r[REG_CSGSFS]);
    out.U16(static_cast<uint16_t>(segments));        // cs
    out.Zeros(2 * 3);                                // ds, es, fs
    out.U16(static_cast<uint16_t>(segments >> 16));  // gs
    out.U16(static_cast<uint16_t>(segments >> 48));  // ss
    out.U32(static_cast<uint32_t>(r[REG_EFL]));
    out.Zeros(6 * 8);  // debug registers
    for (int reg : {REG_RAX, REG_RCX, REG_RDX, REG_RBX, REG_RSP, REG_RBP, REG_RSI, REG_RDI, REG_R8,
                    REG_R9, REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15, REG_RIP}) {
        out.U64(static_cast<uint64_t>(r[reg]));
    }
    // The FXSAVE area, which the kernel's signal frame holds in the same layout.
    if (fp != nullptr) {
        out.Bytes(fp, 512);
    } else {
        out.Zeros(512);
    }
#elif defined(__aarch64__)
    const mcontext_t& m = context.uc_mcontext;
    out.U32(0x00400003);  // ARM64: control, integer
    out.U32(static_cast<uint32_t>(m.pstate));
    for (int i = 0; i < 31; ++i) out.U64(m.regs[i]);
    out.U64(m.sp);
    out.U64(m.pc);
#endif
    out.PadTo(start + kContextSize);
}

uint64_t StackPointer(const ucontext_t& context) {
#if defined(__x86_64__)
    return static_cast<uint64_t>(context.uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    return context.uc_mcontext.sp;
#endif
}

uint16_t ProcessorLevel() { return 6; }

Output* output;  // one dump at a time, see the header
alignas(Output) unsigned char outputStorage[sizeof(Output)];

}  // namespace

void CaptureMinidumpSystem(MinidumpSystem& system) {
    std::memset(&system, 0, sizeof system);
    utsname names;
    if (::uname(&names) != 0) std::memset(&names, 0, sizeof names);
    FixedText description(system.description, sizeof system.description);
    description.Append("Linux ").Append(names.release).AppendChar(' ').Append(names.version);
    description.AppendChar(' ').Append(names.machine);
    uint32_t* parts[] = {&system.majorVersion, &system.minorVersion, &system.buildNumber};
    size_t part = 0;
    for (const char* at = names.release; *at != '\0' && part < 3; ++at) {
        if (*at >= '0' && *at <= '9') {
            *parts[part] = *parts[part] * 10 + static_cast<uint32_t>(*at - '0');
        } else if (*at == '.') {
            ++part;
        } else {
            break;
        }
    }
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    system.processors = processors > 0 ? static_cast<uint32_t>(processors) : 1;
}

bool WriteMinidump(int fd, const MinidumpCrash& crash, const ModuleSnapshot& modules,
                   const MinidumpSystem& system) {
    uint64_t stackStart = 0, stackSize = 0;
    if (crash.context != nullptr) StackRange(StackPointer(*crash.context), stackStart, stackSize);

    // Layout: everything's place is known before the first byte is written.
    const uint32_t directory = kHeaderSize;
    const uint32_t systemInfo = directory + kStreamCount * kDirectoryEntrySize;
    const uint32_t description = systemInfo + kSystemInfoSize;
    const uint32_t miscInfo = description + StringSize(system.description);
    const uint32_t exception = miscInfo + kMiscInfoSize;
    const uint32_t context = exception + kExceptionStreamSize;
    const uint32_t threadList = context + kContextSize;
    const uint32_t memoryList = threadList + 4 + kThreadSize;
    const uint32_t moduleList = memoryList + 4 + kMemoryDescriptorSize;
    const uint32_t moduleListSize = 4 + kModuleSize * static_cast<uint32_t>(modules.size());
    uint32_t moduleData = moduleList + moduleListSize;
    uint32_t stackBytes = moduleData;
    for (size_t i = 0; i < modules.size(); ++i) {
        stackBytes += StringSize(modules[i].path) + Align4(4 + modules[i].buildIdSize);
    }
    stackBytes = (stackBytes + 15) & ~15u;

    output = new (outputStorage) Output(fd);
    Output& out = *output;

    out.U32(kSignature);
    out.U32(kVersion);
    out.U32(kStreamCount);
    out.U32(directory);
    out.U32(0);  // checksum
    out.U32(0);  // time stamp
    out.U64(0);  // flags

    const uint32_t streams[kStreamCount][3] = {
        {kSystemInfoStream, kSystemInfoSize, systemInfo},
        {kMiscInfoStream, kMiscInfoSize, miscInfo},
        {kExceptionStream, kExceptionStreamSize, exception},
        {kThreadListStream, 4 + kThreadSize, threadList},
        {kMemoryListStream, 4 + kMemoryDescriptorSize, memoryList},
        {kModuleListStream, moduleListSize, moduleList},
    };
    for (const auto& stream : streams) {
        out.U32(stream[0]);
        out.U32(stream[1]);
        out.U32(stream[2]);
    }

    out.U16(kProcessorArchitecture);
    out.U16(ProcessorLevel());
    out.U16(0);  // revision
    out.U8(static_cast<uint8_t>(system.processors > 255 ? 255 : system.processors));
    out.U8(1);  // workstation
    out.U32(system.majorVersion);
    out.U32(system.minorVersion);
    out.U32(system.buildNumber);
    out.U32(kPlatformLinux);
    out.U32(description);
    out.U16(0);
    out.U16(0);
    out.Zeros(24);  // processor identification
    WriteString(out, system.description);

    out.U32(kMiscInfoSize);
    out.U32(kMiscInfoProcessId);
    out.U32(static_cast<uint32_t>(::getpid()));
    out.Zeros(12);

    out.U32(static_cast<uint32_t>(crash.threadId));
    out.U32(0);
    out.U32(crash.signal);
    out.U32(static_cast<uint32_t>(crash.signalCode));
    out.U64(0);  // nested record
    out.U64(crash.faultAddress);
    out.U32(0);  // parameters
    out.U32(0);
    out.Zeros(15 * 8);
    out.U32(kContextSize);
    out.U32(context);

    if (crash.context != nullptr) {
        WriteContext(out, *crash.context);
    } else {
        out.Zeros(kContextSize);
    }

    out.U32(1);
    out.U32(static_cast<uint32_t>(crash.threadId));
    out.U32(0);  // suspend count
    out.U32(0);  // priority class
    out.U32(0);  // priority
    out.U64(0);  // thread environment block
    out.U64(stackStart);
    out.U32(static_cast<uint32_t>(stackSize));
    out.U32(stackBytes);
    out.U32(kContextSize);
    out.U32(context);

    out.U32(1);
    out.U64(stackStart);
    out.U32(static_cast<uint32_t>(stackSize));
    out.U32(stackBytes);

    out.U32(static_cast<uint32_t>(modules.size()));
    uint32_t data = moduleData;
    for (size_t i = 0; i < modules.size(); ++i) {
        const LoadedModule& module = modules[i];
        const uint32_t name = data;
        const uint32_t codeView = name + StringSize(module.path);
        data = codeView + Align4(4 + module.buildIdSize);
        out.U64(module.base);
        out.U32(static_cast<uint32_t>(module.size));
        out.U32(0);  // checksum
        out.U32(0);  // time stamp
        out.U32(name);
        out.Zeros(13 * 4);  // version information
        out.U32(4 + module.buildIdSize);
        out.U32(codeView);
        out.U32(0);  // misc record
        out.U32(0);
        out.U64(0);
        out.U64(0);
    }
    for (size_t i = 0; i < modules.size(); ++i) {
        WriteString(out, modules[i].path);
        const uint32_t start = out.offset();
        out.U32(kElfBuildIdSignature);
        out.Bytes(modules[i].buildId, modules[i].buildIdSize);
        out.PadTo(start + Align4(4 + modules[i].buildIdSize));
    }

    out.PadTo(stackBytes);
    if (stackSize > 0) out.Memory(stackStart, stackSize);
    out.Flush();
    return !out.failed();
}

}  // namespace platform
