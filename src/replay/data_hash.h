#pragma once

#include <cstdint>
#include <string_view>

// A 32-bit FNV-1a hash of the designer files a run depends on: two builds with the same files
// give the same number, and a replay made with other files is known for another run. Each file
// is hashed with its name and its length, so moving bytes from one file to the next changes it.
class DataHash {
 public:
  void AddFile(std::string_view name, std::string_view bytes) {
    AddBytes(name);
    AddByte(0);
    for (std::size_t length = bytes.size(), i = 0; i < 8; ++i, length >>= 8)
      AddByte(static_cast<unsigned char>(length & 0xff));
    AddBytes(bytes);
  }

  std::uint32_t Value() const { return value; }

 private:
  static constexpr std::uint32_t OffsetBasis = 2166136261u;
  static constexpr std::uint32_t Prime = 16777619u;

  void AddBytes(std::string_view bytes) {
    for (char c : bytes) AddByte(static_cast<unsigned char>(c));
  }
  void AddByte(unsigned char byte) { value = (value ^ byte) * Prime; }

  std::uint32_t value = OffsetBasis;
};
