/*
 * Works on positions in a line rather than copied fields: one pass of the scan records the wanted
 * pair and counts the fields, and a field's text is cut out later from the same line. Open quotes
 * are tracked separately, so a caller can carry the state from one line to the next. Helpers
 * shorten text for messages and word the refusal of UTF-16 input.
 */
#include "fields.hpp"

namespace cli {

std::string shortened(std::string_view text) {
  constexpr std::size_t most = 40;
  if (text.size() <= most) return std::string(text);
  // Never cut inside a UTF-8 character: back off over continuation bytes.
  std::size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  // The ellipsis is three bytes, so a shortened text takes at most 43.
  return std::string(text.substr(0, cut)) + "\xE2\x80\xA6";
}

std::string quote(std::string_view text) { return "'" + shortened(text) + "'"; }

std::string utf16_refusal(std::string_view head) {
  if (head.size() < 2) return "";
  // Equality, not a prefix test: the mark is found only when `head` is exactly two bytes.
  const bool bom = head == "\xFF\xFE" || head == "\xFE\xFF";
  // (An ASCII character first: a line end there would end the first line
  // before the second byte is read.)
  const bool le = head[0] != '\0' && head[0] != '\n' && head[0] != '\r' && head[1] == '\0',
             be = head[0] == '\0' && head[1] != '\0';
  if (!bom && !le && !be) return "";
  const std::string what =
      bom ? std::string("byte-order mark ") + (head[0] == '\xFF' ? "FF FE" : "FE FF")
          : std::string(le ? "little" : "big") + "-endian, no byte-order mark";
  return "UTF-16 input (" + what +
         ") is not read: convert it to UTF-8 first, e.g. iconv -f UTF-16" +
         (bom  ? ""
          : le ? "LE"
               : "BE") +
         " -t UTF-8";
}

bool Fields::split(std::string_view text, const std::size_t column[2], Row &row,
                   std::string &problem) const {
  // Cleared first, so a column past the line's last field leaves `has` false; the row is filled
  // even when the scan reports a problem.
  row = {};
  std::size_t index = 0;
  const bool good = scan(text, problem, [&](const Field &f) {
    for (int c = 0; c < 2; ++c) {
      if (index == column[c]) row.column[c] = f, row.has[c] = true;
    }
    ++index;
  });
  row.count = index;
  return good;
}

bool Fields::opens_quote(std::string_view text, bool inside) const {
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (;;) {
    if (!inside) {
      if (i < n && text[i] == '"') {
        inside = true;
        ++i;
      } else {
        const std::size_t d = text.find(delimiter_, i);
        if (d == std::string_view::npos) return false;
        i = d + 1;
        continue;
      }
    }
    // In `a,"b""c` the doubled quote is stepped over and no other follows, so the field is still
    // open.
    for (;;) {
      const std::size_t q = text.find('"', i);
      if (q == std::string_view::npos) return true;
      if (q + 1 < n && text[q + 1] == '"') {
        i = q + 2;
        continue;
      }
      i = q + 1;
      inside = false;
      break;
    }
    const std::size_t d = text.find(delimiter_, i);
    if (d == std::string_view::npos) return false;
    i = d + 1;
  }
}

// The result points into `text` or `scratch`, so it lasts only while both stay unchanged.
std::string_view Fields::text_of(std::string_view text, const Field &f, std::string &scratch) {
  if (f.close == std::string_view::npos) return trimmed(text.substr(f.start, f.end - f.start));
  std::string_view inner = text.substr(f.start + 1, f.close - f.start - 1);
  if (inner.find('"') != std::string_view::npos) {
    scratch.clear();
    for (std::size_t i = 0; i < inner.size(); ++i) {
      scratch += inner[i];
      if (inner[i] == '"') ++i;  // the second of a doubled quote
    }
    inner = scratch;
  }
  return trimmed(inner);
}

}  // namespace cli
