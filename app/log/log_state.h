#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>

// State of the log writer that the crash path reads without allocating or locking. Internal to
// app/log and app/crash.
namespace app::log_detail {

inline constexpr size_t kPathCapacity = 4096;
inline constexpr size_t kProductCapacity = 256;

// The log file's path, zero-terminated, valid once logPathReady is set.
extern char logPath[kPathCapacity];
extern std::atomic<bool> logPathReady;
// The product name of the lines, zero-terminated, valid once productReady is set.
extern char product[kProductCapacity];
extern std::atomic<bool> productReady;
// Seconds east of UTC of the local time, refreshed by every normal line, so that the crash path
// can tell local time without the time-zone database.
extern std::atomic<long> utcOffsetSeconds;
// Makes the rotation test, the move and the append of one line a unit within the process.
extern std::mutex lineMutex;

// Computes and caches the product name (done before any crash can need it).
void PrepareProductName();
// Reads the local UTC offset into utcOffsetSeconds.
void RefreshUtcOffset();

}  // namespace app::log_detail
