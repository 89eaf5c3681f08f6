#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/designer_data_error.h"
#include "platform/storage/json.h"

namespace Game {

// Which numbers a field accepts: above (or from) low, up to and including high.
struct NumberRange {
  double low = 0;
  bool lowIncluded = false;
  double high = 0;

  static constexpr NumberRange Above(double low, double high) { return {low, false, high}; }
  static constexpr NumberRange Between(double low, double high) { return {low, true, high}; }
};

// Reads one value of a designer file and knows where it was found, so that every complaint names
// the file and the field: "data/road.json: sequencesEasy[0].isRandom: expected true or false".
// Every accessor either returns what was asked for or throws DesignerDataError.
// Names of fields and choices are the readers' literals, taken as pointers: a list of them is then
// a table in the program, where views would each be measured by a call as the list is made, at
// every one of the files' hundreds of names.
class DataReader {
 public:
  // The file's whole document. The file name and the value must outlive the reader.
  DataReader(const Engine::Json::Value& value, std::string_view file) : value(value), file(file) {}

  // A member of this object; a missing member is an error.
  DataReader Field(const char* name) const;
  // Catches misspelt fields, which would otherwise be silently ignored.
  void ExpectOnlyFields(std::initializer_list<const char*> names) const;
  // The items of this list.
  std::vector<DataReader> Items() const;
  // The same for a list that must not be empty; `what` names one item in the complaint.
  std::vector<DataReader> NonEmptyItems(const char* what) const;

  bool Bool() const;
  float Float(NumberRange range) const;
  // A whole number from low to high, both included.
  int Int(int low, int high) const;
  // Text that is not empty.
  const std::string& String() const;
  template <class T>
  T OneOf(std::initializer_list<std::pair<const char*, T>> choices) const;

  // A member read and checked in one call, the same as Field(name).Float(range) and the like:
  // the files hold a hundred such fields, and one call each keeps the readers short.
  bool Bool(const char* name) const;
  float Float(const char* name, NumberRange range) const;
  int Int(const char* name, int low, int high) const;
  const std::string& String(const char* name) const;

  // The value itself, for a field that accepts more than one kind.
  const Engine::Json::Value& Json() const { return value; }

  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  DataReader(const Engine::Json::Value& value, std::string_view file, std::string path)
      : value(value), file(file), path(std::move(path)) {}
  const Engine::Json::Value::Members& Members() const;

  const Engine::Json::Value& value;
  std::string_view file;
  std::string path;  // empty for the document itself
};

template <class T>
T DataReader::OneOf(std::initializer_list<std::pair<const char*, T>> choices) const {
  if (const std::string* text = value.AsString())
    for (const auto& [name, choice] : choices)
      if (*text == name) return choice;
  std::string expected = "expected one of ";
  for (const auto& choice : choices) {
    if (&choice != choices.begin()) expected += ", ";
    expected += choice.first;
  }
  Fail(expected);
}

// Parses a whole designer file; text that is not JSON is reported with its line and column.
Engine::Json::Value ParseDocument(std::string_view text, std::string_view file);

}  // namespace Game
