// Refusing large allocations in a test program: the program that links this
// helper has malloc, calloc, realloc and free replaced with glibc's own behind
// a switch, so it is built only without the sanitizers, which own malloc.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

#include <gtest/gtest.h>

// Every allocation of this many bytes or more is refused while a
// TLargeAllocationsRefused lives.
inline constexpr size_t kRefusedAllocationSize = size_t{1} << 20;

// Refuses every allocation of kRefusedAllocationSize bytes or more while it
// lives, counting the refusals.
class TLargeAllocationsRefused {
 public:
  TLargeAllocationsRefused();
  ~TLargeAllocationsRefused();
  TLargeAllocationsRefused(const TLargeAllocationsRefused&) = delete;
  TLargeAllocationsRefused& operator=(const TLargeAllocationsRefused&) = delete;

  int Refusals() const;
};

// The bytes malloc, calloc and realloc have handed out and free has not had
// back (glibc's own figures count blocks in its caches as in use). Aligned
// allocations (memalign and its kin) go to glibc uncounted: the code tested
// with this helper makes none.
int64_t AllocatedBytesInUse();

// Runs `work` with large allocations refused: it must raise TError with the
// message `want`, after at least one refusal, and give back every byte it
// took (nothing leaked, nothing freed twice). Any other exception fails.
template <typename TError>
void ExpectRefusedCleanly(const std::function<void()>& work, const std::string& want) {
  // The message is kept in a buffer allocated before the count starts.
  std::string message;
  message.reserve(256);
  const int64_t before = AllocatedBytesInUse();
  int refusals = 0;
  bool raised = false;
  {
    const TLargeAllocationsRefused refusing;
    try {
      work();
    } catch (const TError& e) {
      raised = true;
      message.assign(e.what(), std::min<size_t>(std::strlen(e.what()), message.capacity()));
    } catch (const std::exception& e) {
      // Any other exception fails the case, naming it, without ending the test.
      message.assign("other exception: ");
      message.append(e.what(), std::min<size_t>(std::strlen(e.what()), message.capacity() - message.size()));
    }
    refusals = refusing.Refusals();
  }
  const int64_t after = AllocatedBytesInUse();
  EXPECT_GT(refusals, 0);
  EXPECT_TRUE(raised);
  EXPECT_EQ(message, want);
  EXPECT_EQ(after, before);
}
