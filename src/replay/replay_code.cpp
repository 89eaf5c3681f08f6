/*
 * Packs a Replay into bytes, appends their CRC-32 and writes the whole as base64url text; Decode
 * undoes this from the outside in. Nothing in the bytes marks where a field starts, so Encode and
 * Decode must go through the fields in the same order. Decode checks length, alphabet, checksum,
 * format and then the fields, each stage relying on the one before. ByteReader returns false at
 * the first failure and keeps the reason, which Decode passes on in its error.
 */
#include "replay/replay_code.h"

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "replay/base64_url.h"
#include "replay/civil_date.h"
#include "replay/crc32.h"

namespace ReplayCode {

namespace {

constexpr std::size_t ChecksumBytes = 4;
// Free to mean no date because a real one is stored plus one: 2000-01-01 is day 0 and is written
// as 1.
constexpr std::uint32_t NoDate = 0;

class ByteWriter {
 public:
  void Byte(std::uint8_t value) { bytes.push_back(value); }
  void Fixed(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  // Seven bits a byte, low first; the top bit says another byte follows.
  void Varint(std::uint32_t value) {
    // For 300 (0x12C) the first byte is 0xAC, the low seven bits with the top bit set; 300 >> 7
    // leaves 2, which ends the number.
    for (; value >= 0x80; value >>= 7) bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  // Each step after the one before, so a run's taps take a byte or two each.
  void Steps(const std::vector<std::uint32_t>& steps) {
    Varint(static_cast<std::uint32_t>(steps.size()));
    std::uint32_t previous = 0;
    for (std::uint32_t step : steps) {
      // Taps at 100, 130 and 190 are written as the count 3, then 100, 30, 60. A step lower than
      // the one before would wrap to a huge number here, which is why Encode checks InOrder first.
      Varint(step - previous);
      previous = step;
    }
  }
  std::vector<std::uint8_t> bytes;
};

// Reads the body, stopping at the first thing wrong, which `error` then names; every read checks
// the bytes left, so nothing is read past the end however the code was changed.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes_) : bytes(bytes_) {}

  bool Fixed(std::uint64_t& value, int count, const char* what) {
    if (Left() < static_cast<std::size_t>(count)) return EndsBefore(what);
    value = 0;
    for (int i = 0; i < count; ++i) value |= std::uint64_t{bytes[at++]} << (8 * i);
    return true;
  }
  bool Varint(std::uint32_t& value, const char* what) {
    std::uint64_t read = 0;
    for (int shift = 0;; shift += 7) {
      if (Left() == 0) return EndsBefore(what);
      // A sixth byte, or a fifth above the 32 bits, is no number this game writes.
      if (shift > 28) return OutOfRange(what);
      const std::uint8_t byte = bytes[at++];
      read |= std::uint64_t{byte & 0x7Fu} << shift;
      if (!(byte & 0x80)) break;
    }
    // Five bytes carry 35 bits, so they are gathered in 64 bits and checked before narrowing: a
    // fifth byte above 0x0F fails here.
    if (read > std::numeric_limits<std::uint32_t>::max()) return OutOfRange(what);
    value = static_cast<std::uint32_t>(read);
    return true;
  }
  bool Whole(std::int32_t& value, const char* what) {
    std::uint32_t read = 0;
    if (!Varint(read, what)) return false;
    // Encode writes only non-negative values for these fields; anything above 2147483647 would
    // come out of the cast negative.
    if (read > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return OutOfRange(what);
    value = static_cast<std::int32_t>(read);
    return true;
  }
  bool Steps(std::vector<std::uint32_t>& steps, const char* what) {
    std::uint32_t count = 0;
    if (!Varint(count, what)) return false;
    // Each step takes a byte at least: a larger count is damage, and is not allocated.
    if (count > Left()) {
      error = "it counts " + std::to_string(count) + " " + what + " but holds fewer";
      return false;
    }
    steps.reserve(count);
    // Summed in 64 bits, so that differences adding up past 4294967295 are caught instead of
    // wrapping round to an early step.
    std::uint64_t step = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t delta = 0;
      if (!Varint(delta, what)) return false;
      step += delta;
      if (step > std::numeric_limits<std::uint32_t>::max()) return OutOfRange(what);
      steps.push_back(static_cast<std::uint32_t>(step));
    }
    return true;
  }
  std::size_t Left() const { return bytes.size() - at; }

  std::string error;

 private:
  bool EndsBefore(const char* what) {
    error = std::string("it ends before its ") + what;
    return false;
  }
  bool OutOfRange(const char* what) {
    error = std::string("its ") + what + " cannot be right (out of range)";
    return false;
  }

  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

// Equal neighbours pass, since a difference of 0 can be written; so does a list of no steps or
// one.
bool InOrder(const std::vector<std::uint32_t>& steps) {
  for (std::size_t i = 1; i < steps.size(); ++i)
    if (steps[i] < steps[i - 1]) return false;
  return true;
}

Decoded Damaged(const std::string& why) { return {.error = "Replay code is damaged (" + why + ")"}; }

}  // namespace

std::optional<std::string> Encode(const Replay& replay) {
  std::uint32_t date = NoDate;
  if (!replay.dailyDate.empty()) {
    const std::optional<std::uint32_t> days = CivilDate::DaysOf(replay.dailyDate);
    if (!days) return std::nullopt;
    date = *days + 1;
  }
  if (replay.character < 0 || replay.score < 0 || !InOrder(replay.taps) || !InOrder(replay.revives))
    return std::nullopt;
  ByteWriter writer;
  writer.Byte(static_cast<std::uint8_t>(Format));
  writer.Fixed(replay.roadSeed, 8);
  writer.Fixed(replay.dataHash, 4);
  writer.Varint(date);
  writer.Varint(static_cast<std::uint32_t>(replay.character));
  writer.Varint(static_cast<std::uint32_t>(replay.score));
  writer.Varint(replay.frames);
  writer.Steps(replay.taps);
  writer.Steps(replay.revives);
  // The checksum is computed before Fixed appends it, so it covers every byte ahead of it, the
  // format byte included, and not itself.
  writer.Fixed(Crc32(writer.bytes), ChecksumBytes);
  return Base64Url::Encode(writer.bytes);
}

Decoded Decode(std::string_view code) {
  if (code.empty()) return {.error = "Replay code is empty"};
  if (code.size() > MaxLength)
    return {.error = "Replay code is too long (" + std::to_string(code.size()) + " characters; a code has at most " +
                     std::to_string(MaxLength) + ")"};
  const Base64Url::Decoded text = Base64Url::Decode(code);
  if (!text.bytes) return Damaged(text.error);
  const std::vector<std::uint8_t>& bytes = *text.bytes;
  // The format byte and the checksum are the least a code can hold. With fewer than 4 bytes the
  // subtraction below would wrap, and with exactly 4 there would be no body[0] to read.
  if (bytes.size() < 1 + ChecksumBytes) return Damaged("it is too short to be a code");
  const std::span<const std::uint8_t> body(bytes.data(), bytes.size() - ChecksumBytes);
  std::uint64_t checksum = 0;
  ByteReader tail(std::span<const std::uint8_t>(bytes).subspan(body.size()));
  // The result needs no check: the size test above leaves exactly 4 bytes for this reader.
  tail.Fixed(checksum, ChecksumBytes, "checksum");
  if (Crc32(body) != checksum) return Damaged("checksum does not match");
  // A format is checked only once the checksum holds: a changed format byte is damage, not news.
  if (body[0] != Format)
    return {.error = "Replay code is from a newer game (format " + std::to_string(body[0]) + ")"};

  Replay replay;
  ByteReader reader(body.subspan(1));
  std::uint64_t dataHash = 0;
  std::uint32_t date = NoDate;
  const bool read = reader.Fixed(replay.roadSeed, 8, "road seed") && reader.Fixed(dataHash, 4, "data hash") &&
                    reader.Varint(date, "date") && reader.Whole(replay.character, "character") &&
                    reader.Whole(replay.score, "score") && reader.Varint(replay.frames, "frames") &&
                    reader.Steps(replay.taps, "taps") && reader.Steps(replay.revives, "revives");
  if (!read) return Damaged(reader.error);
  // The checksum covers extra bytes as well, so a matching one does not prove that the body ends
  // where its fields do.
  if (reader.Left() > 0) return Damaged("it has bytes left over after its revives");
  replay.dataHash = static_cast<std::uint32_t>(dataHash);
  if (date != NoDate) {
    // date is at least 1 here, so the subtraction cannot wrap; 1 gives back 2000-01-01.
    std::optional<std::string> day = CivilDate::OfDays(date - 1);
    if (!day) return Damaged("its date cannot be right (out of range)");
    replay.dailyDate = std::move(*day);
  }
  return {.replay = std::move(replay)};
}

}  // namespace ReplayCode
