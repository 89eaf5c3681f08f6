#include "game/data/data_reader.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace Game {

namespace {

std::string FormatNumber(double number) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", number);
  return buffer;
}

}  // namespace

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

DataReader DataReader::Field(std::string_view name) const {
  std::string fieldPath = path.empty() ? std::string(name) : path + "." + std::string(name);
  for (const auto& member : Members())
    if (member.key == name) return DataReader(member.value, file, std::move(fieldPath));
  DataReader(value, file, std::move(fieldPath)).Fail("missing");
}

void DataReader::ExpectOnlyFields(std::initializer_list<std::string_view> names) const {
  for (const auto& member : Members())
    if (std::find(names.begin(), names.end(), member.key) == names.end())
      DataReader(member.value, file, path.empty() ? member.key : path + "." + member.key).Fail("unknown field");
}

std::vector<DataReader> DataReader::Items() const {
  const Engine::Json::Value::Array* items = value.AsArray();
  if (!items) Fail("expected a list");
  std::vector<DataReader> readers;
  readers.reserve(items->size());
  for (std::size_t i = 0; i < items->size(); ++i)
    readers.push_back(DataReader((*items)[i], file, path + "[" + std::to_string(i) + "]"));
  return readers;
}

std::vector<DataReader> DataReader::NonEmptyItems(std::string_view what) const {
  std::vector<DataReader> readers = Items();
  if (readers.empty()) Fail("expected at least one " + std::string(what));
  return readers;
}

bool DataReader::Bool() const {
  std::optional<bool> flag = value.AsBool();
  if (!flag) Fail("expected true or false");
  return *flag;
}

float DataReader::Float(NumberRange range) const {
  std::optional<double> number = value.AsDouble();
  if (!number) Fail("expected a number");
  if (range.lowIncluded ? *number < range.low : *number <= range.low)
    Fail(std::string(range.lowIncluded ? "expected a number of at least " : "expected a number above ") +
         FormatNumber(range.low));
  if (*number > range.high) Fail("expected a number of at most " + FormatNumber(range.high));
  return static_cast<float>(*number);
}

}  // namespace Game
