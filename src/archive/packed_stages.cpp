// The three decoding stages of packed pictures. Each stays inside its input and output buffers
// for any bytes: the fast LZ loop runs only while a whole group of the largest items fits in
// both buffers, and the careful loop checks every read and clips every write.
#include <cstring>

#include "archive/packed_picture.h"


namespace tova {

namespace {

// Longest item: a literal run reads 41 bytes; a long match writes 4096. Matches may write up to
// 16 bytes past their end in the fast loop, which the next item overwrites.
constexpr size_t kMaxItemIn = 41;
constexpr size_t kMaxItemOut = 4096;
constexpr size_t kOverCopy = 16;
constexpr size_t kFastGroupIn = 1 + 8 * kMaxItemIn;
constexpr size_t kFastGroupOut = 8 * kMaxItemOut + kOverCopy;

size_t LongMatchLength(unsigned g) {
  switch (g) {
    case 0xFD: return 256;
    case 0xFE: return 1024;
    case 0xFF: return 4096;
    default: return g + 3;
  }
}

// Copies a match of len bytes from op - dist; may write up to kOverCopy bytes beyond op + len.
inline void CopyMatchFast(uint8_t* op, size_t dist, size_t len) {
  const uint8_t* src = op - dist;
  uint8_t* end = op + len;
  if (dist >= 16) {
    do {
      std::memcpy(op, src, 16);
      op += 16;
      src += 16;
    } while (op < end);
  } else if (dist >= 8) {
    do {
      std::memcpy(op, src, 8);
      op += 8;
      src += 8;
    } while (op < end);
  } else if (dist == 1) {
    std::memset(op, *src, len);
  } else {
    // A pattern shorter than 8 bytes: lay down 16 bytes of it, then copy 8 at a time from a
    // whole number of periods back (at least 8 bytes back).
    uint8_t pattern[16];
    for (size_t k = 0; k < 16; ++k) pattern[k] = src[k % dist];
    std::memcpy(op, pattern, 16);
    size_t period = dist * ((8 + dist - 1) / dist);
    for (uint8_t* p = op + 16; p < end; p += 8) std::memcpy(p, p - period, 8);
  }
}

}  // namespace

bool DecodeLzStage(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
  const uint8_t* ip = in;
  const uint8_t* const inEnd = in + inSize;
  uint8_t* op = out;
  uint8_t* const outEnd = out + outSize;

  // Fast loop: whole groups while the largest possible group fits in both buffers.
  while (static_cast<size_t>(inEnd - ip) >= kFastGroupIn && static_cast<size_t>(outEnd - op) >= kFastGroupOut) {
    unsigned flags = *ip++;
    for (int item = 0; item < 8; ++item, flags <<= 1) {
      if ((flags & 0x80) == 0) {
        *op++ = *ip++;
        continue;
      }
      unsigned c = *ip++;
      size_t dist;
      size_t len;
      if (c < 0x80) {
        if ((c & 3) == 3) {
          len = (c >> 2) + 9;
          std::memcpy(op, ip, 40);
          op += len;
          ip += len;
          continue;
        }
        dist = (c >> 2) + 1;
        len = (c & 3) + 2;
      } else if (c < 0xC0) {
        unsigned d = *ip++;
        dist = ((c & 0x3F) << 4) + (d >> 4) + 1;
        len = (d & 0x0F) + 3;
      } else {
        unsigned d = ip[0];
        unsigned g = ip[1];
        ip += 2;
        dist = ((c & 0x3F) << 8) + d + 1;
        len = LongMatchLength(g);
      }
      if (dist > static_cast<size_t>(op - out)) return false;
      CopyMatchFast(op, dist, len);
      op += len;
    }
  }

  // Careful loop for the tail.
  while (op < outEnd) {
    if (ip >= inEnd) return false;
    unsigned flags = *ip++;
    for (int item = 0; item < 8 && op < outEnd; ++item, flags <<= 1) {
      size_t room = static_cast<size_t>(outEnd - op);
      if ((flags & 0x80) == 0) {
        if (ip >= inEnd) return false;
        *op++ = *ip++;
        continue;
      }
      if (ip >= inEnd) return false;
      unsigned c = *ip++;
      size_t dist;
      size_t len;
      if (c < 0x80) {
        if ((c & 3) == 3) {
          // Only the bytes that still fit are needed.
          len = std::min<size_t>((c >> 2) + 9, room);
          if (static_cast<size_t>(inEnd - ip) < len) return false;
          std::memcpy(op, ip, len);
          op += len;
          ip += len;
          continue;
        }
        dist = (c >> 2) + 1;
        len = (c & 3) + 2;
      } else if (c < 0xC0) {
        if (inEnd - ip < 1) return false;
        unsigned d = *ip++;
        dist = ((c & 0x3F) << 4) + (d >> 4) + 1;
        len = (d & 0x0F) + 3;
      } else {
        if (inEnd - ip < 2) return false;
        unsigned d = ip[0];
        unsigned g = ip[1];
        ip += 2;
        dist = ((c & 0x3F) << 8) + d + 1;
        len = LongMatchLength(g);
      }
      if (dist > static_cast<size_t>(op - out)) return false;
      len = std::min(len, room);
      const uint8_t* src = op - dist;
      for (size_t k = 0; k < len; ++k) op[k] = src[k];
      op += len;
    }
  }
  return true;
}

bool DecodeRunLengthStage(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
  size_t ip = 0;
  size_t op = 0;
  while (op < outSize) {
    if (ip >= inSize) return false;
    unsigned c = in[ip++];
    if (c < 0x80) {
      size_t len = std::min<size_t>(c + 1, outSize - op);
      if (inSize - ip < len) return false;
      std::memcpy(out + op, in + ip, len);
      ip += len;
      op += len;
      continue;
    }
    size_t size = ((c >> 5) & 3) + 1;
    if (inSize - ip < 1 + size) return false;
    size_t count = (((c & 0x1F) << 8) | in[ip]) + 1;
    const uint8_t* element = in + ip + 1;
    ip += 1 + size;
    if (count * size > outSize - op) count = (outSize - op) / size;
    size_t total = count * size;
    if (total == 0) continue;
    uint8_t* dst = out + op;
    if (size == 1) {
      std::memset(dst, element[0], total);
    } else {
      // Lay down one element, then double the written part until the run is complete.
      std::memcpy(dst, element, size);
      for (size_t done = size; done < total;) {
        size_t n = std::min(done, total - done);
        std::memcpy(dst + done, dst, n);
        done += n;
      }
    }
    op += total;
  }
  return true;
}

// Four pixels at a time with the compiler's vector types: a bytewise prefix sum over the four
// 32-bit lanes, plus the last pixel of the previous block in every lane.
typedef uint8_t ByteLanes __attribute__((vector_size(16)));
typedef uint32_t PixelLanes __attribute__((vector_size(16)));

#if defined(__clang__)
#define TOVA_SHUFFLE(a, b, i0, i1, i2, i3) __builtin_shufflevector(a, b, i0, i1, i2, i3)
#else
#define TOVA_SHUFFLE(a, b, i0, i1, i2, i3) __builtin_shuffle(a, b, PixelLanes{i0, i1, i2, i3})
#endif

void UndoChannelDelta(uint8_t* bytes, size_t size) {
  size_t i = 0;
  const PixelLanes zero = {0, 0, 0, 0};
  PixelLanes carry = zero;
  for (; i + 16 <= size; i += 16) {
    PixelLanes v;
    std::memcpy(&v, bytes + i, 16);
    // Lane k gets the bytewise sum of lanes 0..k.
    v = reinterpret_cast<PixelLanes>(reinterpret_cast<ByteLanes>(v) +
                                     reinterpret_cast<ByteLanes>(TOVA_SHUFFLE(v, zero, 4, 0, 1, 2)));
    v = reinterpret_cast<PixelLanes>(reinterpret_cast<ByteLanes>(v) +
                                     reinterpret_cast<ByteLanes>(TOVA_SHUFFLE(v, zero, 4, 5, 0, 1)));
    v = reinterpret_cast<PixelLanes>(reinterpret_cast<ByteLanes>(v) + reinterpret_cast<ByteLanes>(carry));
    std::memcpy(bytes + i, &v, 16);
    carry = TOVA_SHUFFLE(v, zero, 3, 3, 3, 3);
  }
  uint8_t sum[4];
  std::memcpy(sum, &carry, 4);
  for (; i < size; ++i) {
    bytes[i] = static_cast<uint8_t>(bytes[i] + sum[i & 3]);
    sum[i & 3] = bytes[i];
  }
}

}  // namespace tova
