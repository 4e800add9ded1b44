// Small pieces of text handling that the reader's parts share: the blanks
// between fields, names compared with or without case, and a field's text
// shortened and quoted for a message.
#ifndef ORVANE_CLI_TEXT_HPP
#define ORVANE_CLI_TEXT_HPP

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// The blanks between fields: space, tab, vertical tab, form feed. A table,
// since every byte of a line is looked up.
struct BlankTable {
  bool blank[256] = {};
  constexpr BlankTable() {
    blank[unsigned(' ')] = blank[unsigned('\t')] = blank[unsigned('\v')] = blank[unsigned('\f')] =
        true;
  }
};
inline constexpr BlankTable blanks;

inline bool is_blank(char c) { return blanks.blank[static_cast<unsigned char>(c)]; }

inline std::string_view trimmed(std::string_view t) {
  while (!t.empty() && is_blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && is_blank(t.back())) t.remove_suffix(1);
  return t;
}

// a and b the same name: byte for byte, or but for ASCII case.
inline bool same_name(std::string_view a, std::string_view b, bool any_case) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (any_case ? lower(a[i]) != lower(b[i]) : a[i] != b[i]) return false;
  }
  return true;
}

// At most 40 bytes of `text` (whole UTF-8 characters), then "…" if there
// was more; quote() puts it in single quotes, for messages.
std::string shortened(std::string_view text);
std::string quote(std::string_view text);

// A UTF-16 input is refused whole: read as bytes it would give lines of
// garbage. Its first two bytes `head` are a byte-order mark, or, without
// one, a character of ASCII and a NUL (little-endian) or the other way
// round. The message that refuses it, or empty.
std::string utf16_refusal(std::string_view head);

}  // namespace cli

#endif
