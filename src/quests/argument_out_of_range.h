#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace Quests {

// An argument outside the values an operation accepts. Callers that report it read which
// parameter it was and what it held, so both are kept apart from the message text.
class ArgumentOutOfRange : public std::out_of_range {
 public:
  ArgumentOutOfRange(std::string paramName, std::int64_t actualValue, const std::string& message = "")
      : std::out_of_range((message.empty() ? "Argument out of range" : message) + " (Parameter '" + paramName +
                          "', actual value " + std::to_string(actualValue) + ")"),
        paramName(std::move(paramName)),
        actualValue(actualValue) {}

  const std::string& ParamName() const { return paramName; }
  std::int64_t ActualValue() const { return actualValue; }

 private:
  std::string paramName;
  std::int64_t actualValue;
};

}  // namespace Quests
