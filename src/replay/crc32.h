#pragma once

#include <cstdint>
#include <span>

// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320): any change of up to 32 bits in a
// row, and so any single edited character of a code, changes it.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
