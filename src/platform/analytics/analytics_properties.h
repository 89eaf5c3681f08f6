#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// The properties of one event, in the order they were added: the order the services show them in.
// Values are text, 32-bit or 64-bit integers; an enumeration travels as its member's name, which
// `Name(value)` (found next to the enumeration) gives.
class AnalyticsProperties {
 public:
  using Value = std::variant<std::string, std::int32_t, std::int64_t>;
  struct Property {
    std::string name;
    Value value;
  };

  AnalyticsProperties& Add(std::string_view name, std::string_view text) {
    Room().push_back({std::string(name), std::string(text)});
    return *this;
  }
  AnalyticsProperties& Add(std::string_view name, const char* text) { return Add(name, std::string_view(text)); }
  AnalyticsProperties& Add(std::string_view name, std::int32_t number) {
    Room().push_back({std::string(name), number});
    return *this;
  }
  AnalyticsProperties& Add(std::string_view name, std::int64_t number) {
    Room().push_back({std::string(name), number});
    return *this;
  }
  template <class E>
    requires std::is_enum_v<E>
  AnalyticsProperties& Add(std::string_view name, E value) {
    return Add(name, std::string_view(Name(value)));
  }

  const std::vector<Property>& Items() const { return items; }
  bool Empty() const { return items.empty(); }
  // The value of the first property of that name, or null.
  const Value* Find(std::string_view name) const {
    for (const Property& item : items)
      if (item.name == name) return &item.value;
    return nullptr;
  }

 private:
  // Events carry up to about eight properties: room for them at the first, instead of the list
  // moving its names four times as it grows.
  std::vector<Property>& Room() {
    constexpr std::size_t TypicalCount = 8;
    if (items.capacity() == 0) items.reserve(TypicalCount);
    return items;
  }

  std::vector<Property> items;
};

}  // namespace Engine
