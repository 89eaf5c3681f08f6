#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/storage/json_record.h"

namespace Engine {

// The properties of one event, in the order they were added: the order the services show them in.
// Values are text, 32-bit or 64-bit integers; an enumeration travels as its member's name, which
// `Name(value)` (found next to the enumeration) gives.
class AnalyticsProperties {
 public:
  // A property's name, spelt out in the code as a literal: the list keeps a view of the text, which
  // lives as long as the program, and whether the name needs escaping is settled by the compiler.
  class PropertyName {
   public:
    template <std::size_t N>
    constexpr PropertyName(const char (&literal)[N]) : key(literal) {}  // NOLINT
    Json::Key Key() const { return key; }
    std::string_view Text() const { return key.Text(); }

   private:
    Json::Key key;
  };
  using Value = std::variant<std::string, std::int32_t, std::int64_t>;
  struct Property {
    PropertyName name;
    Value value;
  };

  AnalyticsProperties& Add(PropertyName name, std::string_view text) { return Push(name, std::string(text)); }
  AnalyticsProperties& Add(PropertyName name, const char* text) { return Add(name, std::string_view(text)); }
  AnalyticsProperties& Add(PropertyName name, std::int32_t number) { return Push(name, number); }
  AnalyticsProperties& Add(PropertyName name, std::int64_t number) { return Push(name, number); }
  template <class E>
    requires std::is_enum_v<E>
  AnalyticsProperties& Add(PropertyName name, E value) {
    return Add(name, std::string_view(Name(value)));
  }

  const std::vector<Property>& Items() const { return items; }
  bool Empty() const { return items.empty(); }

 private:
  AnalyticsProperties& Push(PropertyName name, Value value) {
    // Events carry up to about eight properties: room for them at the first, instead of the list
    // moving its values four times as it grows.
    constexpr std::size_t TypicalCount = 8;
    if (items.capacity() == 0) items.reserve(TypicalCount);
    items.push_back({name, std::move(value)});
    return *this;
  }

  std::vector<Property> items;
};

}  // namespace Engine
