// The one application object the widget benchmarks need: offscreen, with the
// tool's style, made on first use and kept until the process ends. Without
// an XDG_RUNTIME_DIR the process gets a private runtime folder (mode 0700)
// under the temporary directory, removed when the process ends, so that Qt
// has no fallback of its own to warn about.
#pragma once

void EnsureApplication();
