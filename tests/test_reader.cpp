// The command's reader, part by part: the line framing, the fields of a
// line, the header's columns and the output line, each on a table of
// inputs whose lines, fields and columns are written out by hand from the
// rules they follow (RFC 4180's quotes, the line ends LF, CRLF and CR).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "assembly.hpp"
#include "fields.hpp"
#include "framing.hpp"
#include "header.hpp"

namespace {

using cli::Field;
using cli::Fields;
using cli::Row;

// The framing's lines of an input fed in pieces, as "text|ending" (the
// ending spelled LF, CRLF, CR), "overlong|ending", and "+LF" for the LF
// that completes a CR across pieces.
struct Collect {
  std::vector<std::string> out;
  static std::string name(std::string_view e) {
    return e == "\n" ? "LF" : e == "\r\n" ? "CRLF" : "CR";
  }
  void line(std::string_view text, std::string_view ending, bool) {
    out.push_back(std::string(text) + "|" + name(ending));
  }
  void overlong(std::string_view ending) { out.push_back("overlong|" + name(ending)); }
  void crlf() { out.push_back("+LF"); }
};

std::vector<std::string> framed(const std::vector<std::string> &pieces, std::size_t limit = 100) {
  cli::Framing framing;
  framing.reset(limit);
  Collect c;
  for (const std::string &p : pieces) framing.feed(p, c);
  framing.end(c);
  return c.out;
}

TEST(Reader, FramingCutsLinesAcrossPieces) {
  using V = std::vector<std::string>;
  struct Case {
    V pieces;
    std::size_t limit;
    V lines;
  } cases[] = {
      {{"a\nb\r\nc\rd"}, 100, {"a|LF", "b|CRLF", "c|CR", "d|LF"}},
      {{"ab", "c\n", "d"}, 100, {"abc|LF", "d|LF"}},
      // a CR ending one piece and the LF beginning the next: one CRLF
      {{"a\r", "\nb\n"}, 100, {"a|CR", "+LF", "b|LF"}},
      {{"a\r", "b\n"}, 100, {"a|CR", "b|LF"}},
      {{"\n\n"}, 100, {"|LF", "|LF"}},
      {{""}, 100, {}},
      // past the limit: counted, not held, also when it comes in pieces
      {{"12345\nab\n"}, 4, {"overlong|LF", "ab|LF"}},
      {{"123", "45", "6\r\nab"}, 4, {"overlong|CRLF", "ab|LF"}},
      {{"1234"}, 4, {"1234|LF"}},
      {{"12345"}, 4, {"overlong|LF"}},
  };
  for (const Case &c : cases) EXPECT_EQ(framed(c.pieces, c.limit), c.lines) << c.pieces[0];
}

// The fields' texts as a number reads them, and whether the line split
// cleanly.
std::vector<std::string> texts(char delimiter, std::string_view line, bool *good) {
  const Fields fields(delimiter);
  std::vector<std::string> out;
  std::string problem, scratch;
  *good = fields.scan(line, problem, [&](const Field &f) {
    out.push_back(std::string(Fields::text_of(line, f, scratch)));
  });
  return out;
}

TEST(Reader, FieldsFollowRfc4180QuotesAndWhiteSpace) {
  using V = std::vector<std::string>;
  struct Case {
    char delimiter;
    std::string_view line;
    V fields;
    bool good;
  } cases[] = {
      {0, "  1.5\t-2 x  ", {"1.5", "-2", "x"}, true},
      {0, "", {}, true},
      {',', "a,,b", {"a", "", "b"}, true},
      {',', "\"x,y\", 2 ,\"say \"\"hi\"\"\"", {"x,y", "2", "say \"hi\""}, true},
      {',', "\"45\"5,1", {"45", "1"}, false},            // text after the closing quote
      {',', "1,\"open,2", {"1", "\"open", "2"}, false},  // unterminated: split plainly
      {';', "a;b\"c;d", {"a", "b\"c", "d"}, true},       // a quote inside a field is text
      {'\t', "\"a\tb\"", {"\"a", "b\""}, true},          // tab-separated: no quotes
  };
  for (const Case &c : cases) {
    bool good;
    EXPECT_EQ(texts(c.delimiter, c.line, &good), c.fields) << c.line;
    EXPECT_EQ(good, c.good) << c.line;
  }
  const Fields csv(',');
  EXPECT_TRUE(csv.opens_quote("1,\"a", false));
  EXPECT_FALSE(csv.opens_quote("1,\"a\"\"b\",2", false));
  EXPECT_FALSE(csv.opens_quote("b\",2", true));   // a record's later line closes it
  EXPECT_TRUE(csv.opens_quote("b\"\",2", true));  // a doubled quote does not
}

TEST(Reader, HeaderChoosesThePairByItsNames) {
  const std::size_t first[2] = {0, 1};
  struct Case {
    std::string_view header;
    bool inverse;
    std::size_t column[2];
    bool refused;
  } cases[] = {
      {"id,Latitude,Longitude", false, {1, 2}, false},
      {"name;POINT_Y;POINT_X", false, {1, 2}, false},
      {"x,y,lat,lon", false, {1, 0}, false},  // the first field known as each
      {"easting,northing,id", true, {0, 1}, false},
      {"id,name", false, {0, 1}, true},           // names no pair: never a guess
      {"48.85,2.35", false, {0, 1}, true},        // numbers: no header at all
      {"\"lat\",\"lon\"", false, {0, 1}, false},  // quoted names
  };
  for (const Case &c : cases) {
    const cli::Settings settings = [&] {
      cli::Settings s;
      s.header = true;
      s.inverse = c.inverse;
      return s;
    }();
    const cli::HeaderColumns h =
        cli::read_header(c.header, Fields(cli::header_delimiter(c.header)), settings, first);
    EXPECT_EQ(!h.problem.empty(), c.refused) << c.header << ": " << h.problem;
    if (!c.refused) {
      EXPECT_EQ(h.column[0], c.column[0]) << c.header;
      EXPECT_EQ(h.column[1], c.column[1]) << c.header;
    }
  }
  EXPECT_EQ(cli::header_delimiter("a;b;c"), ';');
  EXPECT_EQ(cli::header_delimiter("\"a;b\",c"), ',');  // a quoted delimiter does not count
}

std::string assembled(const cli::LineLayout &layout, std::string_view line, const char *a,
                      const char *b) {
  const Fields fields(layout.delimiter);
  Row row;
  std::string problem, out;
  fields.split(line, layout.column, row, problem);
  cli::assemble_line([&](std::string_view p) { out.append(p); }, layout, line, "\n", a, b, row);
  return out;
}

TEST(Reader, OutputLineKeepsTheRestOfTheLine) {
  // (results E and N: MT's easting and northing for the pair lat, lon)
  EXPECT_EQ(assembled({',', false, {1, 2}, 0}, "id,48,2,x", "E", "N"), "id,N,E,x\n");  // x with x
  EXPECT_EQ(assembled({',', false, {2, 1}, 0}, "id,2,48", "E", "N"), "id,E,N\n");
  EXPECT_EQ(assembled({',', false, {0, 3}, 0}, "48,b", "E", "N"), "N,b,,E\n");  // a short row
  EXPECT_EQ(assembled({',', true, {0, 1}, 4}, "48,2", "E", "N"), "48,2,,,E,N\n");
  EXPECT_EQ(assembled({0, false, {0, 1}, 0}, "48 2  Paris ", "E", "N"), "E\tN  Paris \n");
  EXPECT_EQ(assembled({0, false, {1, 2}, 0}, "Paris 48 2", "E", "N"), "E\tN Paris\n");
}

}  // namespace
