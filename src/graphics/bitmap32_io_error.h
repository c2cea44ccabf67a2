#pragma once
// The error every image load and save raises (see bitmap32_io.h), on its own
// so that the format readers and their shared helpers need nothing of the
// dispatcher.

#include <stdexcept>

class EBitmapIOError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
