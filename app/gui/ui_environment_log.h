#pragma once

namespace app {

// Writes the display and font lines of the log once per process, from the screens and fonts of
// the running application object (call it after that object exists); later calls do nothing.
void LogUiEnvironment();

}  // namespace app
