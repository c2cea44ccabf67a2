/*
 * Computes an MD5 digest incrementally. Update copies bytes into FBuffer until a 64-byte block is
 * full and runs Transform on each whole block, which folds it into the four words of FState.
 * FLength counts every byte given so far, and its value mod 64 is how many bytes wait in the
 * buffer. Final feeds the padding and the bit count through Update, so it belongs after the last
 * Update call. MD5Buffer does one such pass.
 */
#include "pdf/md5.h"

#include <algorithm>
#include <cstring>

namespace {

// Per-step shift amounts and sine-derived constants of RFC 1321, in step order.
constexpr std::uint32_t kShift[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Every shift in kShift lies between 4 and 23, so neither shift here reaches 32.
constexpr std::uint32_t RotateLeft(std::uint32_t x, std::uint32_t n) {
  return (x << n) | (x >> (32 - n));
}

}  // namespace

// The four starting words of the running state, which each Transform adds to.
TMD5::TMD5() : FState{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

// Reads the block as 16 little-endian words and runs 64 steps in four rounds of 16, each round
// with its own mixing function f and word order g; for example, step 17 uses g = (5 * 17 + 1) % 16
// = 6.
void TMD5::Transform(const std::uint8_t* block) {
  std::uint32_t m[16];
  for (int i = 0; i < 16; ++i)
    m[i] = std::uint32_t(block[4 * i]) | std::uint32_t(block[4 * i + 1]) << 8 |
           std::uint32_t(block[4 * i + 2]) << 16 | std::uint32_t(block[4 * i + 3]) << 24;
  std::uint32_t a = FState[0], b = FState[1], c = FState[2], d = FState[3];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f;
    int g;
    switch (i / 16) {
      case 0: f = (b & c) | (~b & d); g = i; break;
      case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
      case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
      default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
    }
    const std::uint32_t next = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
    // Rotates the roles of the four words; after 64 steps they are added to FState, not stored in
    // it.
    a = d;
    d = c;
    c = b;
    b = next;
  }
  FState[0] += a;
  FState[1] += b;
  FState[2] += c;
  FState[3] += d;
}

void TMD5::Update(const void* data, std::size_t length) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // used is the count of bytes already waiting. With FLength 70 and 100 new bytes, 58 fill the
  // buffer, it is transformed, and 42 remain; 170 % 64 = 42 agrees.
  std::size_t used = static_cast<std::size_t>(FLength % 64);
  FLength += length;
  if (used != 0) {
    const std::size_t take = std::min(length, 64 - used);
    std::memcpy(FBuffer.data() + used, bytes, take);
    bytes += take;
    length -= take;
    used += take;
    // The new bytes all fit in the buffer with room left, so no block is complete yet.
    if (used < 64) return;
    Transform(FBuffer.data());
  }
  for (; length >= 64; bytes += 64, length -= 64) Transform(bytes);
  if (length != 0) std::memcpy(FBuffer.data(), bytes, length);
}

TMD5Digest TMD5::Final() {
  // Taken before padding, because the Update calls below raise FLength.
  const std::uint64_t bits = FLength * 8;
  std::uint8_t padding[72] = {0x80};
  const std::size_t used = static_cast<std::size_t>(FLength % 64);
  // Pads to 56 bytes past a block boundary. For example, used 50 needs 6 bytes and used 60 needs
  // 60. The largest case, used 56, needs 64 bytes, which fits in padding.
  const std::size_t padLength = used < 56 ? 56 - used : 120 - used;
  Update(padding, padLength);
  std::uint8_t lengthBytes[8];
  for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  Update(lengthBytes, 8);
  TMD5Digest digest;
  // Each state word is written low byte first.
  for (int i = 0; i < 16; ++i) digest[i] = static_cast<std::uint8_t>(FState[i / 4] >> (8 * (i % 4)));
  return digest;
}

void MD5Buffer(const void* bytes, std::size_t length, TMD5Digest& digest) {
  TMD5 md5;
  md5.Update(bytes, length);
  digest = md5.Final();
}
