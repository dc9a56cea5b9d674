#pragma once

namespace app {

// From now on a failed allocation of the global operator new writes its "kind=oom" line.
void ArmOutOfMemoryLog();

}  // namespace app
