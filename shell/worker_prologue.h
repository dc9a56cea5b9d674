#pragma once

// The first thing every worker thread of the main window runs. Start-up sets it to the crash
// hooks' thread prologue; until then it does nothing.

#include <functional>

namespace shell {

void SetWorkerThreadPrologue(std::function<void()> prologue);
void RunWorkerThreadPrologue();

}  // namespace shell
