#pragma once

// The per-user settings store: named values that keep their type, so that a reader can tell a
// value of the wrong type or size from a good one. A text value is held as the UTF-16LE bytes of
// the text (its terminator included when it was stored with one), so byte limits mean what they
// mean to the settings that count them.
//
// A store is used as a session: Open reads what is stored, Query looks values up, Set changes
// them in memory and Save writes the changes. A store object is not shared between threads.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

enum class SettingType : uint8_t { Text, Dword, Qword, Binary };

struct SettingValue {
    SettingType type = SettingType::Binary;
    std::string bytes;
    // A text value given as raw bytes keeps that form in the file, even where its bytes happen to
    // spell a terminated string.
    bool rawText = false;

    // A text with its terminator, as UTF-16LE bytes.
    static SettingValue String(std::u16string_view text);
    // Text-typed raw bytes, which need not be a terminated string (rawText).
    static SettingValue TextBytes(std::string_view bytes);
    static SettingValue Dword(uint32_t value);
    static SettingValue Qword(uint64_t value);
    static SettingValue Binary(std::string_view bytes);

    // Values are equal by type and bytes; the form in the file does not count.
    bool operator==(const SettingValue& other) const {
        return type == other.type && bytes == other.bytes;
    }
};

using SettingValues = std::map<std::string, SettingValue, std::less<>>;

// Names are UTF-8 without control characters; a value under any other name is not set.
bool IsValidSettingName(std::string_view name);
// A valid, non-empty name and a value of its type's size (4 bytes for a 32-bit number, 8 for a
// 64-bit one); Set ignores anything else.
bool IsStorableSetting(std::string_view name, const SettingValue& value);

struct SettingLookup {
    enum class Status : uint8_t { Found, Absent, TooLarge };
    Status status = Status::Absent;
    SettingValue value;     // only when found
    size_t storedSize = 0;  // the stored size in bytes, also when it was too large

    bool found() const { return status == Status::Found; }
};

enum class StoreOpenResult : uint8_t {
    Opened,   // the stored values were read
    Created,  // there was no store: an empty one now exists
    Failed,   // the store can be neither read nor created; nothing is read or written
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Reads the stored values afresh, creating an empty store when there is none. Values set and
    // not yet saved stay set.
    virtual StoreOpenResult Open() = 0;
    // The value of the name (names are case-sensitive); too large when it holds more than
    // maxBytes bytes.
    virtual SettingLookup Query(std::string_view name, size_t maxBytes) const = 0;
    // Sets the value in memory; Save writes it.
    virtual void Set(std::string_view name, SettingValue value) = 0;
    // Writes the values set since the last save over what is stored now (values that another
    // copy of the program saved meanwhile are kept unless set here); true when they are stored.
    virtual bool Save() = 0;
};

// The store of the tests: values in memory, with switches for the failures of a real store.
class MemorySettingsStore : public SettingsStore {
public:
    StoreOpenResult Open() override;
    SettingLookup Query(std::string_view name, size_t maxBytes) const override;
    void Set(std::string_view name, SettingValue value) override;
    bool Save() override;

    // The saved values, as a later start would read them.
    const SettingValues& saved() const { return saved_; }
    // Puts a value into the saved store directly, as an installer or an older run would.
    void Store(std::string_view name, SettingValue value);
    bool exists() const { return exists_; }

    bool failOpen = false;
    bool failSave = false;
    int openCount = 0;
    int saveCount = 0;

private:
    SettingValues saved_;
    SettingValues pending_;
    bool exists_ = false;
};

// Looks a value up in a map of values, with the store's size rule.
SettingLookup LookUpSetting(const SettingValues& values, std::string_view name, size_t maxBytes);

}  // namespace platform
