// SHA-256 of a byte sequence, for naming what the build cache holds by the content it came from.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tova::tool {

class Sha256 {
 public:
  Sha256();
  void Add(const uint8_t* data, size_t size);
  void Add(const std::string& text) { Add(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }
  // The digest as 64 lower-case hex digits; the hash takes no more input after it.
  std::string HexDigest();

 private:
  void Block(const uint8_t* block);
  std::array<uint32_t, 8> state_;
  uint8_t buffer_[64];
  size_t buffered_ = 0;
  uint64_t length_ = 0;
};

}  // namespace tova::tool
