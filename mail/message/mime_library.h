#pragma once

namespace mail {

// Makes sure the MIME library is set up; cheap after the first call, safe from any thread.
void EnsureMimeLibrary();

}  // namespace mail
