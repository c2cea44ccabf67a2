#include "support/runtime_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

void ProvideRuntimeDir(const std::filesystem::path& Under) {
  const char* given = std::getenv("XDG_RUNTIME_DIR");
  if (given != nullptr && *given != '\0') return;
  const std::string path = (Under / "runtime").string();
  // Qt accepts only a folder of the user's own with mode 0700 exactly; chmod
  // sets it whatever the umask took away.
  if (mkdir(path.c_str(), 0700) != 0 || chmod(path.c_str(), 0700) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot make the runtime folder " + path);
  if (setenv("XDG_RUNTIME_DIR", path.c_str(), 1) != 0)
    throw std::system_error(errno, std::generic_category(), "setenv");
}
