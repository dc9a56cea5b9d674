#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace app {

// The report's "hid": the same text for every report from one computer, made of lower-case hex
// digits and "-". It is systemd's machine id hashed with this program's own key (so the raw
// machine id never leaves the computer); where that cannot be read, a random id made once and
// kept in the settings as "hid". Uses the settings store: call on the user-interface thread.
std::string GetComputerId();
std::string GetComputerId(platform::SettingsStore& store,
                          const std::optional<std::string>& machineAppId);

// systemd's app-specific machine id for this program in the form 8-4-4-4-12, or nullopt.
std::optional<std::string> ReadMachineAppId();

// 16 bytes as 32 lower-case hex digits in groups of 8-4-4-4-12.
std::string FormatId128(const unsigned char (&bytes)[16]);

// True for a text of letters, digits and "-", 1 to 64 characters.
bool IsValidComputerId(std::string_view id);

}  // namespace app
