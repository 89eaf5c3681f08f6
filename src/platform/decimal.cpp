#include "platform/decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Engine::Decimal {

namespace {

// An unsigned integer of any size, just the operations exact conversion needs: values are the
// decimal's digits times powers of ten, or the binary value's mantissa times powers of two.
class BigInteger {
 public:
  explicit BigInteger(std::uint64_t value = 0) {
    for (; value != 0; value >>= 32) limbs.push_back(static_cast<std::uint32_t>(value));
  }

  static BigInteger FromDigits(std::string_view digits) {
    BigInteger number;
    for (std::size_t at = 0; at < digits.size(); at += 9) {
      const std::string_view chunk = digits.substr(at, 9);
      std::uint32_t value = 0, scale = 1;
      for (const char digit : chunk) {
        value = value * 10 + static_cast<std::uint32_t>(digit - '0');
        scale *= 10;
      }
      number.MultiplyAdd(scale, value);
    }
    return number;
  }

  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend = 0) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
  }

  void MultiplyByPowerOf5(int power) {
    constexpr std::uint32_t Power13 = 1220703125;  // 5^13, the largest that fits in a limb
    for (; power >= 13; power -= 13) MultiplyAdd(Power13);
    std::uint32_t rest = 1;
    for (; power > 0; --power) rest *= 5;
    MultiplyAdd(rest);
  }

  void MultiplyByPowerOf10(int power) {
    MultiplyByPowerOf5(power);
    ShiftLeft(power);
  }

  void ShiftLeft(int bits) {
    if (limbs.empty() || bits == 0) return;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs) {
        const std::uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs.push_back(carry);
    }
    limbs.insert(limbs.begin(), whole, 0);
  }

  // this -= other, where other is not larger.
  void Subtract(const BigInteger& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs.size(); ++i) {
      std::int64_t difference = std::int64_t{limbs[i]} - borrow - (i < other.limbs.size() ? other.limbs[i] : 0);
      borrow = difference < 0 ? 1 : 0;
      if (difference < 0) difference += std::int64_t{1} << 32;
      limbs[i] = static_cast<std::uint32_t>(difference);
    }
    Trim();
  }

  // The remainder; this becomes the quotient.
  std::uint32_t DivideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
      const std::uint64_t part = (remainder << 32) | *limb;
      *limb = static_cast<std::uint32_t>(part / divisor);
      remainder = part % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
  }

  std::string ToDigits() const {
    if (limbs.empty()) return "0";
    BigInteger rest = *this;
    std::string reversed;
    while (!rest.limbs.empty()) {
      std::uint32_t chunk = rest.DivideBy(1000000000);
      for (int i = 0; i < 9 && (chunk != 0 || !rest.limbs.empty()); ++i, chunk /= 10)
        reversed += static_cast<char>('0' + chunk % 10);
    }
    return {reversed.rbegin(), reversed.rend()};
  }

  int BitLength() const {
    if (limbs.empty()) return 0;
    return static_cast<int>(32 * (limbs.size() - 1)) + std::bit_width(limbs.back());
  }

  friend int Compare(const BigInteger& a, const BigInteger& b) {
    if (a.limbs.size() != b.limbs.size()) return a.limbs.size() < b.limbs.size() ? -1 : 1;
    for (std::size_t i = a.limbs.size(); i-- > 0;)
      if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
    return 0;
  }

 private:
  void Trim() {
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
  }

  std::vector<std::uint32_t> limbs;  // least significant first
};

// A decimal read from text: negative, digits * 10^exponent, the digits without leading or
// trailing zeros (empty for zero).
struct Parsed {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<Parsed> Split(std::string_view text) {
  Parsed parsed;
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') {
    parsed.negative = true;
    ++at;
  }
  bool anyDigit = false;
  std::int64_t fractionDigits = 0;
  for (bool fraction = false; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !fraction) {
      fraction = true;
      continue;
    }
    if (!IsDigit(c)) break;
    anyDigit = true;
    if (fraction) ++fractionDigits;
    // A leading zero adds no digit; after the point it moves the exponent, as counted.
    if (c != '0' || !parsed.digits.empty()) parsed.digits += c;
  }
  if (!anyDigit) return std::nullopt;
  std::int64_t exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
    if (at == text.size() || !IsDigit(text[at])) return std::nullopt;
    // Far beyond any type's range either way; the cap keeps the sum below from overflowing.
    for (; at < text.size() && IsDigit(text[at]); ++at)
      exponent = std::min<std::int64_t>(exponent * 10 + (text[at] - '0'), 1000000000000);
    if (negativeExponent) exponent = -exponent;
  }
  if (at != text.size()) return std::nullopt;
  parsed.exponent = exponent - fractionDigits;
  const std::size_t last = parsed.digits.find_last_not_of('0');
  const std::size_t trailing = last == std::string::npos ? parsed.digits.size() : parsed.digits.size() - last - 1;
  parsed.digits.resize(parsed.digits.size() - trailing);
  if (!parsed.digits.empty()) parsed.exponent += static_cast<std::int64_t>(trailing);
  return parsed;
}

// What a binary type keeps: its mantissa's bits (the hidden one counted), the lowest and highest
// binary exponents of a value mantissa * 2^exponent with a whole mantissa, and the decimal
// exponents beyond which every value is out of range or rounds to zero.
struct Format {
  int mantissaBits;
  int lowestExponent;
  int highestExponent;
  std::int64_t overflowDecimal;
  std::int64_t underflowDecimal;
};
constexpr Format DoubleFormat{53, -1074, 971, 310, -330};
constexpr Format FloatFormat{24, -149, 104, 40, -50};

// Past this many digits only whether any later one is not zero counts: no value halfway between
// two neighbours of these types has more significant digits than that.
constexpr std::size_t KeptDigits = 800;

enum class Outcome { Value, Overflow };

// digits * 10^exponent as mantissa * 2^binaryExponent, rounded half to even.
Outcome ToBinary(std::string digits, std::int64_t exponent, const Format& format, std::uint64_t& mantissa,
                 int& binaryExponent) {
  if (digits.size() > KeptDigits) {
    const bool sticky = digits.find_first_not_of('0', KeptDigits) != std::string::npos;
    exponent += static_cast<std::int64_t>(digits.size() - KeptDigits);
    digits.resize(KeptDigits);
    if (sticky) {
      digits += '1';
      --exponent;
    }
  }
  BigInteger numerator = BigInteger::FromDigits(digits), denominator(1);
  if (exponent >= 0)
    numerator.MultiplyByPowerOf10(static_cast<int>(exponent));
  else
    denominator.MultiplyByPowerOf10(static_cast<int>(-exponent));
  const std::uint64_t top = std::uint64_t{1} << format.mantissaBits;
  int shift = std::max(numerator.BitLength() - denominator.BitLength() - format.mantissaBits, format.lowestExponent);
  for (;;) {
    // numerator / (denominator * 2^shift), by long division: the quotient has a few bits more
    // than the mantissa at most.
    BigInteger remainder = numerator, divisor = denominator;
    if (shift >= 0)
      divisor.ShiftLeft(shift);
    else
      remainder.ShiftLeft(-shift);
    std::uint64_t quotient = 0;
    for (int bit = format.mantissaBits + 1; bit >= 0; --bit) {
      BigInteger part = divisor;
      part.ShiftLeft(bit);
      if (Compare(remainder, part) >= 0) {
        remainder.Subtract(part);
        quotient |= std::uint64_t{1} << bit;
      }
    }
    if (quotient >= top) {
      ++shift;
      continue;
    }
    if (quotient < top / 2 && shift > format.lowestExponent) {
      --shift;
      continue;
    }
    remainder.ShiftLeft(1);
    const int half = Compare(remainder, divisor);
    if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++quotient;
    if (quotient == top) {
      quotient /= 2;
      ++shift;
    }
    if (shift > format.highestExponent) return Outcome::Overflow;
    mantissa = quotient;
    binaryExponent = shift;
    return Outcome::Value;
  }
}

template <class T>
std::optional<T> Read(std::string_view text, const Format& format, int fastDigits, int fastExponent) {
  const std::optional<Parsed> parsed = Split(text);
  if (!parsed) return std::nullopt;
  const T sign = parsed->negative ? T(-1) : T(1);
  const auto size = static_cast<std::int64_t>(parsed->digits.size());
  if (size == 0 || size + parsed->exponent < format.underflowDecimal) return sign * T(0);
  if (size + parsed->exponent > format.overflowDecimal) return std::nullopt;
  // Digits and a power of ten that the type holds exactly: one rounding, the division's or the
  // product's, which is the correct one.
  if (size <= fastDigits && std::abs(parsed->exponent) <= fastExponent) {
    std::uint64_t whole = 0;
    for (const char digit : parsed->digits) whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
    T power = 1;
    for (std::int64_t i = 0; i < std::abs(parsed->exponent); ++i) power *= 10;
    const T value = static_cast<T>(whole);
    return sign * (parsed->exponent < 0 ? value / power : value * power);
  }
  std::uint64_t mantissa = 0;
  int exponent = 0;
  if (ToBinary(parsed->digits, parsed->exponent, format, mantissa, exponent) == Outcome::Overflow) return std::nullopt;
  return sign * std::ldexp(static_cast<T>(mantissa), exponent);
}

// The exact value of a finite double's magnitude, trailing zeros dropped.
Digits ExactDigits(double value) {
  std::uint64_t bits = 0;  // no std::bit_cast in the web build's library
  std::memcpy(&bits, &value, sizeof bits);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  if (mantissa == 0) return {"0", 0};
  BigInteger number(mantissa);
  Digits exact;
  if (exponent >= 0) {
    number.ShiftLeft(exponent);
  } else {
    number.MultiplyByPowerOf5(-exponent);  // m * 2^-k = m * 5^k * 10^-k
    exact.exponent = exponent;
  }
  exact.digits = number.ToDigits();
  const std::size_t last = exact.digits.find_last_not_of('0');
  exact.exponent += static_cast<int>(exact.digits.size() - last - 1);
  exact.digits.resize(last + 1);
  return exact;
}

// To at most `count` significant digits, half to even, trailing zeros dropped.
Digits Rounded(const Digits& exact, std::size_t count) {
  if (exact.digits.size() <= count) return exact;
  Digits rounded{exact.digits.substr(0, count), exact.exponent + static_cast<int>(exact.digits.size() - count)};
  const char next = exact.digits[count];
  const bool beyondHalf = exact.digits.find_first_not_of('0', count + 1) != std::string::npos;
  const bool odd = (rounded.digits.back() - '0') % 2 != 0;
  if (next > '5' || (next == '5' && (beyondHalf || odd))) {
    std::size_t at = count;
    while (at > 0 && rounded.digits[at - 1] == '9') rounded.digits[--at] = '0';
    if (at == 0) {
      rounded.digits.insert(rounded.digits.begin(), '1');
      rounded.digits.pop_back();
      ++rounded.exponent;
    } else {
      ++rounded.digits[at - 1];
    }
  }
  const std::size_t last = rounded.digits.find_last_not_of('0');
  rounded.exponent += static_cast<int>(rounded.digits.size() - last - 1);
  rounded.digits.resize(last + 1);
  return rounded;
}

}  // namespace

std::optional<double> ReadDouble(std::string_view text) { return Read<double>(text, DoubleFormat, 15, 22); }

std::optional<float> ReadFloat(std::string_view text) { return Read<float>(text, FloatFormat, 7, 10); }

std::string FormatGeneral(double value, int precision) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  const int count = std::max(precision, 1);
  const Digits rounded = Rounded(ExactDigits(value), static_cast<std::size_t>(count));
  const std::string& digits = rounded.digits;
  const int size = static_cast<int>(digits.size());
  const int leading = rounded.exponent + size - 1;  // the first digit's power of ten
  if (leading < -4 || leading >= count) {
    const int magnitude = std::abs(leading);
    return sign + digits.substr(0, 1) + (size > 1 ? "." + digits.substr(1) : "") + (leading < 0 ? "e-" : "e+") +
           (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
  }
  if (leading < 0) return sign + "0." + std::string(static_cast<std::size_t>(-leading - 1), '0') + digits;
  if (leading + 1 >= size) return sign + digits + std::string(static_cast<std::size_t>(leading + 1 - size), '0');
  const auto point = static_cast<std::size_t>(leading + 1);
  return sign + digits.substr(0, point) + "." + digits.substr(point);
}

Digits ShortestDigits(double value) {
  const double magnitude = std::fabs(value);
  const Digits exact = ExactDigits(magnitude);
  for (std::size_t count = 1; count < 17; ++count) {
    Digits rounded = Rounded(exact, count);
    if (ReadDouble(rounded.digits + "e" + std::to_string(rounded.exponent)) == magnitude) return rounded;
  }
  return Rounded(exact, 17);  // seventeen digits always read back
}

}  // namespace Engine::Decimal
