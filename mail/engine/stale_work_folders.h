#pragma once

#include <cstdint>

namespace mail {

// Removes the job folders that processes which no longer run left below the engine tree, and
// their process folders when they are then empty. Returns the number of job folders removed.
int32_t RemoveStaleWorkFolders();

// RemoveStaleWorkFolders on the first call in the process; later calls do nothing.
void RemoveStaleWorkFoldersOnce();

}  // namespace mail
