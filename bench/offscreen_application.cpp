#include "offscreen_application.h"

#include <QApplication>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/toolkit/app_style.h"

namespace {

// A fresh folder for XDG_RUNTIME_DIR when none is given; gone at exit.
class TRuntimeDir {
 public:
  TRuntimeDir() {
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    if (given != nullptr && *given != '\0') return;
    // mkdtemp makes it with mode 0700, as Qt requires.
    std::string pattern = (std::filesystem::temp_directory_path() / "tool_bench-runtime-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::system_error(errno, std::generic_category(), "cannot make a folder like " + pattern);
    FPath = pattern;
    setenv("XDG_RUNTIME_DIR", FPath.c_str(), 1);
  }
  ~TRuntimeDir() {
    std::error_code ignored;
    if (!FPath.empty()) std::filesystem::remove_all(FPath, ignored);
  }
  TRuntimeDir(const TRuntimeDir&) = delete;
  TRuntimeDir& operator=(const TRuntimeDir&) = delete;

 private:
  std::filesystem::path FPath;
};

}  // namespace

void EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static const TRuntimeDir runtime;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "tool_bench";
  static char* argv[] = {name, nullptr};
  auto* app = new QApplication(argc, argv);  // never destroyed: the run ends with the process
  ApplyApplicationStyle(*app);
}
