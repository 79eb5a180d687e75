// Enumerations by name, for reflected fields that the console and scene data write as text
// ("sky", "radial360"). One table per enumeration gives both directions and the error text:
//   constexpr EnumNames<ClearMode, 2> kClearModes{{{{ClearMode::Sky, "sky"}, {ClearMode::Solid, "solid"}}}};
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace eng {

template <typename E, size_t N>
struct EnumNames {
  std::array<std::pair<E, const char*>, N> items;

  const char* name(E e) const {
    for (auto& [v, n] : items)
      if (v == e) return n;
    return "?";
  }
  std::optional<E> parse(const std::string& text) const {
    for (auto& [v, n] : items)
      if (text == n) return v;
    return std::nullopt;
  }
  // "expected one of sky, solid; got 'x'"
  std::string refusal(const std::string& text) const {
    std::string s = "expected one of ";
    for (size_t i = 0; i < N; ++i) s += (i ? ", " : "") + std::string(items[i].second);
    return s + "; got '" + text + "'";
  }
  // Stores the parsed value; returns the refusal when the text names no value.
  std::string assign(const std::string& text, E& out) const {
    auto v = parse(text);
    if (!v) return refusal(text);
    out = *v;
    return {};
  }
};

}  // namespace eng
