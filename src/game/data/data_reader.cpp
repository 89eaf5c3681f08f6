/*
 * Parses designer files and gives checked access to their values, with each failure thrown as a
 * DesignerDataError that names the file and the field. ParseDocument makes the value tree; a
 * DataReader wraps one node of it, and Field and Items make readers for the nodes below, extending
 * the path as they go. Readers hold references into the tree, so it has to outlive them.
 */
#include "game/data/data_reader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/decimal.h"

namespace Game {

namespace {

std::string FormatNumber(double number) { return Engine::Decimal::FormatGeneral(number); }

// Designers fix files in a text editor, which counts lines and columns rather than bytes.
std::string Where(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

}  // namespace

Engine::Json::Value ParseDocument(std::string_view text, std::string_view file) {
  Engine::Json::ParseResult parsed = Engine::Json::Parse(text);
  if (!parsed.ok)
    throw DesignerDataError(std::string(file) + ": not valid JSON: " + parsed.error.reason + " at " +
                            Where(text, parsed.error.offset));
  // The value is a member of a local, which a plain return would copy, so it is moved explicitly.
  return std::move(parsed.value);
}

void DataReader::Fail(std::string_view problem) const {
  std::string message(file);
  message += ": ";
  if (!path.empty()) message += path + ": ";
  message += problem;
  throw DesignerDataError(message);
}

const Engine::Json::Value::Members& DataReader::Members() const {
  const Engine::Json::Value::Members* members = value.AsObject();
  if (!members) Fail("expected an object");
  return *members;
}

// Members are searched in order, so the first of two with the same name is returned. Calling this
// on something other than an object fails in Members() under this reader's own path.
DataReader DataReader::Field(const char* name) const {
  std::string fieldPath = path.empty() ? std::string(name) : path + "." + name;
  for (const auto& member : Members())
    if (member.key == name) return DataReader(member.value, file, std::move(fieldPath));
  // This reader exists only to carry the missing field's path into the complaint; its value is the
  // parent's and is not read.
  DataReader(value, file, std::move(fieldPath)).Fail("missing");
}

void DataReader::ExpectOnlyFields(std::initializer_list<const char*> names) const {
  for (const auto& member : Members())
    if (std::none_of(names.begin(), names.end(), [&member](const char* name) { return member.key == name; }))
      DataReader(member.value, file, path.empty() ? member.key : path + "." + member.key).Fail("unknown field");
}

// Items are numbered from 0 in the path, so the second part of "parts" is reported as "parts[1]".
std::vector<DataReader> DataReader::Items() const {
  const Engine::Json::Value::Array* items = value.AsArray();
  if (!items) Fail("expected a list");
  std::vector<DataReader> readers;
  readers.reserve(items->size());
  for (std::size_t i = 0; i < items->size(); ++i)
    readers.push_back(DataReader((*items)[i], file, path + "[" + std::to_string(i) + "]"));
  return readers;
}

std::vector<DataReader> DataReader::NonEmptyItems(const char* what) const {
  std::vector<DataReader> readers = Items();
  if (readers.empty()) Fail("expected at least one " + std::string(what));
  return readers;
}

bool DataReader::Bool() const {
  std::optional<bool> flag = value.AsBool();
  if (!flag) Fail("expected true or false");
  return *flag;
}

// The range is checked on the 64-bit number, before narrowing: 3000000000 is reported as too large
// instead of wrapping to another int.
int DataReader::Int(int low, int high) const {
  std::optional<std::int64_t> number = value.AsInteger();
  if (!number) Fail("expected a whole number");
  if (*number < low) Fail("expected a whole number of at least " + std::to_string(low));
  if (*number > high) Fail("expected a whole number of at most " + std::to_string(high));
  return static_cast<int>(*number);
}

// The reference points into the parsed document, not into this reader.
const std::string& DataReader::String() const {
  const std::string* text = value.AsString();
  if (!text) Fail("expected text");
  if (text->empty()) Fail("expected text that is not empty");
  return *text;
}

float DataReader::Float(NumberRange range) const {
  std::optional<double> number = value.AsDouble();
  if (!number) Fail("expected a number");
  // The game runs on the float, so that is what must clear the low end: 1e-50 is above 0 as
  // written, and 0 once converted. The high end is held to the number as written, so that a
  // designer may write the largest value allowed even where its float rounds a hair above it.
  const float converted = static_cast<float>(*number);
  const double used = converted;
  // With Above(0, 3) an exact 0 is refused, while Between(0, 3) lets it through.
  if (range.lowIncluded ? used < range.low : used <= range.low)
    Fail(std::string(range.lowIncluded ? "expected a number of at least " : "expected a number above ") +
         FormatNumber(range.low));
  if (*number > range.high) Fail("expected a number of at most " + FormatNumber(range.high));
  return converted;
}

bool DataReader::Bool(const char* name) const { return Field(name).Bool(); }

float DataReader::Float(const char* name, NumberRange range) const { return Field(name).Float(range); }

int DataReader::Int(const char* name, int low, int high) const { return Field(name).Int(low, high); }

// The reader made by Field is gone when this returns, but the text belongs to the document, so the
// reference stays good as long as that does.
const std::string& DataReader::String(const char* name) const { return Field(name).String(); }

}  // namespace Game
