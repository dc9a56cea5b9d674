#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/descriptor.h"

namespace platform {

// Whole-file helpers. Every descriptor is opened close-on-exec, so child processes started on
// another thread never inherit it.

// Opens a regular file (a symbolic link to one included) for reading; an invalid descriptor for
// anything else, so a FIFO or a device is never waited on.
Descriptor OpenRegularFileForReading(const std::filesystem::path& path);
// Reads the regular file byte for byte; an empty file gives "" and true. False for anything that
// is not a regular file.
bool ReadWholeFile(const std::filesystem::path& path, std::string& contents);
// Creates or truncates the file and writes the bytes; true when all of them were written.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view contents);
// Writes the bytes into a new file at path; an existing file, folder or link of that name makes
// it fail (O_EXCL). A partial file is removed when the write fails.
bool WriteFileExclusive(const std::filesystem::path& path, std::string_view contents);
// Appends the bytes to the file, creating it when missing; true when all of them were written.
bool AppendToFile(const std::filesystem::path& path, std::string_view contents);
// Copies source over target (an existing target is replaced).
bool CopyFileOver(const std::filesystem::path& source, const std::filesystem::path& target);
// True when the folder exists or was created with its missing parents; false for an empty path.
bool EnsureFolder(const std::filesystem::path& folder);
// Creates every missing level of the folder with mode 0700 (levels that exist keep theirs); true
// when it is a folder afterwards.
bool EnsurePrivateFolder(const std::filesystem::path& folder);

// The size of a regular file; nullopt for anything else (missing, folder, symbolic link, device).
std::optional<uint64_t> RegularFileSize(const std::filesystem::path& path);
// True when something (of any kind, a dangling symbolic link included) exists at the path.
bool PathExists(const std::filesystem::path& path);

// Removes a folder with everything below it, best effort: what cannot be removed stays and the
// walk goes on. A symbolic link met anywhere, the path itself included, is unlinked; its target
// is never touched.
void RemoveTree(const std::filesystem::path& path);

// The folder of the running program file, or an empty path.
std::filesystem::path ProgramFolder();
// Where an installed program keeps its own files: "<program folder>/../share/postrel"; empty for
// an empty program folder.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& programFolder);

}  // namespace platform
