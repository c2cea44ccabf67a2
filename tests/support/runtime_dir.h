// The runtime folder a Qt program of the tests needs (XDG_RUNTIME_DIR).
#pragma once

#include <filesystem>

// When XDG_RUNTIME_DIR is unset or empty, makes the folder "runtime" (mode
// 0700) in Under and points XDG_RUNTIME_DIR at it, so that Qt finds a private
// runtime folder instead of warning that it has none and making one under
// the temporary directory itself. Under is the process's own fresh folder
// (TScratchDir), which removes it again. A runtime folder given from outside
// is kept.
void ProvideRuntimeDir(const std::filesystem::path& Under);
