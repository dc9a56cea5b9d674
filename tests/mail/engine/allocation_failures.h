#pragma once

// The test program's operator new can be told to fail: after a given number of further
// allocations it throws std::bad_alloc, once. Only allocations through operator new count; the
// C libraries' own allocations are not touched.

namespace allocation_failures {

// Counts the allocations from now on; with failAt >= 0 the allocation of that number (0 being
// the next one) throws instead.
void Start(long failAt = -1);
// Stops counting and failing; returns the number of allocations made since Start.
long Stop();
// True when the armed allocation failure has happened.
bool Failed();

}  // namespace allocation_failures
