#include "support/refused_allocations.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* block, size_t size) noexcept;
void __libc_free(void* block) noexcept;
}

namespace {

// The switch, the count of refusals and the bytes handed out and not given
// back: the allocator has no other place for them than globals.
std::atomic<bool> GRefusing{false};
std::atomic<int> GRefusals{0};
std::atomic<int64_t> GBytesInUse{0};

bool Refused(size_t size) {
  if (!GRefusing.load(std::memory_order_relaxed) || size < kRefusedAllocationSize) return false;
  GRefusals.fetch_add(1, std::memory_order_relaxed);
  errno = ENOMEM;
  return true;
}

int64_t BlockSize(void* block) { return static_cast<int64_t>(malloc_usable_size(block)); }

void* Counted(void* block) {
  if (block != nullptr) GBytesInUse.fetch_add(BlockSize(block), std::memory_order_relaxed);
  return block;
}

}  // namespace

extern "C" {
void* malloc(size_t size) noexcept { return Refused(size) ? nullptr : Counted(__libc_malloc(size)); }
void* calloc(size_t count, size_t size) noexcept {
  // An overflowing product is glibc's to refuse.
  const bool overflows = size != 0 && count > SIZE_MAX / size;
  return !overflows && Refused(count * size) ? nullptr : Counted(__libc_calloc(count, size));
}
void* realloc(void* block, size_t size) noexcept {
  if (Refused(size)) return nullptr;
  const int64_t old = block != nullptr ? BlockSize(block) : 0;
  void* moved = __libc_realloc(block, size);
  // glibc frees the block for size 0 and answers null; a null answer for any
  // other size leaves the block as it was.
  if (moved != nullptr || size == 0) GBytesInUse.fetch_sub(old, std::memory_order_relaxed);
  return Counted(moved);
}
void free(void* block) noexcept {
  if (block != nullptr) GBytesInUse.fetch_sub(BlockSize(block), std::memory_order_relaxed);
  __libc_free(block);
}
}

TLargeAllocationsRefused::TLargeAllocationsRefused() {
  GRefusals = 0;
  GRefusing = true;
}

TLargeAllocationsRefused::~TLargeAllocationsRefused() { GRefusing = false; }

int TLargeAllocationsRefused::Refusals() const { return GRefusals; }

int64_t AllocatedBytesInUse() { return GBytesInUse.load(std::memory_order_relaxed); }
