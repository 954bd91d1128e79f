/*
 * Tests TextDocument edits whose ranges are given as lines and UTF-16 columns, the splitting of
 * text into lines at CRLF, LF and a lone CR, and the mapping between byte, UTF-16 and stored
 * columns. Each edit is checked twice. Its text must equal the expected result. The document's
 * lines after the edit must also equal those of a document built afresh from that result, so the
 * index kept up to date through replace must agree with one built from scratch. A seeded random
 * test repeats that comparison over thousands of edits.
 */
#include "commands/lsp/text_document.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

namespace tracciato::lsp {
namespace {

// "CITTÀ" has a two-byte character; U+1F682 (a locomotive) takes four bytes in UTF-8 and
// two UTF-16 units.
const std::string kLocomotive = "\xF0\x9F\x9A\x82";

// One edit: the starting text, the range in line and UTF-16 column, the replacement and the text
// expected; `name` becomes the test's name.
struct EditCase {
  const char* name;
  std::string text;
  Range range;
  std::string with;
  std::string result;
};

class Edits : public ::testing::TestWithParam<EditCase> {};

// Each line of a document, as it holds them.
std::vector<std::string_view> lines_of(const TextDocument& d) {
  std::vector<std::string_view> lines;
  // Stops at the first line number for which line() gives nothing, so it relies on lines being
  // numbered densely from 0. The views point into d's own text and stay valid only while d lives
  // unchanged.
  for (int n = 0; d.line(n); ++n) lines.push_back(*d.line(n));
  return lines;
}

TEST_P(Edits, ReplaceTheRangeCountedInUtf16Units) {
  TextDocument d(GetParam().text);
  ASSERT_TRUE(d.line(0));  // indexed before the change, so that the change moves the index
  d.replace(GetParam().range, GetParam().with);
  EXPECT_EQ(d.text(), GetParam().result);
  // The temporary document lives to the end of the full expression, so its views are still valid
  // when the two vectors are compared.
  EXPECT_EQ(lines_of(d), lines_of(TextDocument(GetParam().result)));
}

// Worked cases: in "PastTheLineEndClampsToIt" columns 9 to 12 of "ab" clamp to column 2, so "!"
// lands before the CRLF. In "AfterACharacterOfTwoUnits" the locomotive fills UTF-16 columns 0 and
// 1, so column 2 is the byte after its four bytes and 'a' is replaced. In
// "EndBeforeStartInsertsAtStart" the end (0,1) lies before the start (0,2), and "-" is inserted at
// column 2 with nothing removed.
INSTANTIATE_TEST_SUITE_P(
    Changes, Edits,
    ::testing::Values(
        EditCase{"InsertAtTheStart", "ab\r\ncd\r\n", {{1, 0}, {1, 0}}, "x", "ab\r\nxcd\r\n"},
        EditCase{"AfterATwoByteCharacter",
                 "CITT\xC3\x80, 1\n",
                 {{0, 5}, {0, 6}},
                 ";",
                 "CITT\xC3\x80; 1\n"},
        EditCase{"AfterACharacterOfTwoUnits",
                 kLocomotive + "ab\n",
                 {{0, 2}, {0, 3}},
                 "X",
                 kLocomotive + "Xb\n"},
        EditCase{"AcrossLines", "one\ntwo\nthree\n", {{0, 1}, {2, 2}}, "", "oree\n"},
        EditCase{"PastTheLineEndClampsToIt", "ab\r\ncd", {{0, 9}, {0, 12}}, "!", "ab!\r\ncd"},
        EditCase{"PastTheTextEndAppends", "ab", {{5, 0}, {6, 0}}, "\nc", "ab\nc"},
        EditCase{"AfterALoneCarriageReturn", "ab\rcd\r", {{1, 1}, {1, 1}}, "x", "ab\rcxd\r"},
        EditCase{"MixedLineEnds", "a\r\nb\rc\nd", {{3, 0}, {3, 1}}, "D", "a\r\nb\rc\nD"},
        EditCase{"PastALoneCarriageReturnLinesEnd", "ab\rcd", {{0, 5}, {0, 5}}, "!", "ab!\rcd"},
        EditCase{"EndBeforeStartInsertsAtStart", "abc", {{0, 2}, {0, 1}}, "-", "ab-c"},
        EditCase{"LineFeedAfterALoneCarriageReturnJoinsIt",
                 "a\rb\rc",
                 {{1, 0}, {1, 0}},
                 "\n",
                 "a\r\nb\rc"},
        EditCase{"CarriageReturnBeforeALoneLineFeedJoinsIt",
                 "a\nb\nc",
                 {{0, 1}, {0, 1}},
                 "x\r",
                 "ax\r\nb\nc"},
        EditCase{"DeletingBetweenACarriageReturnAndALineFeedJoinsThem",
                 "a\rX\nb\nc",
                 {{1, 0}, {1, 1}},
                 "",
                 "a\r\nb\nc"},
        EditCase{"LinesTypedInTheMiddle",
                 "one\r\ntwo\r\nthree",
                 {{1, 1}, {1, 2}},
                 "\r\n\r\nw\r",
                 "one\r\nt\r\n\r\nw\ro\r\nthree"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lines, EndAtCrLfAtLfAndAtALoneCr) {
  // Worked: a CRLF at bytes 1 and 2 starts a line at 3, the LF at 5 starts one at 6, and the lone
  // CR at 8 starts one at 9. The CR at 10 is lone because another CR follows, so a line starts at
  // 11. That line is empty and ends at the CRLF at 11 and 12, which leaves 13, the text's length,
  // as the start of an empty last line.
  EXPECT_EQ(line_starts("a\r\nbb\ncc\rd\r\r\n"), (std::vector<std::size_t>{0, 3, 6, 9, 11, 13}));
  const TextDocument d("one\rtwo\r\nthree");
  // A line holds no line ending: "two" comes back without its CRLF.
  EXPECT_EQ(d.line(1), "two");
  EXPECT_EQ(d.line(2), "three");
  EXPECT_EQ(d.line(3), std::nullopt);
}

TEST(Lines, AreIndexedAfreshAfterEachChange) {
  TextDocument d("a\rb\rc");
  EXPECT_EQ(d.line(2), "c");
  d.replace({{0, 1}, {0, 1}}, "\n\n");
  EXPECT_EQ(d.line(4), "c");
  // Replacing the whole text must drop every line indexed before, leaving a single line.
  d.replace_all("only");
  EXPECT_EQ(d.line(0), "only");
  EXPECT_EQ(d.line(1), std::nullopt);
}

TEST(Lines, KeptThroughManyChangesAreThoseOfTheTextIndexedAfresh) {
  // A fixed seed makes the sequence of edits, and so any failure, repeat from run to run.
  std::mt19937 random(24);
  // uniform_int_distribution includes both bounds, so pick(n) gives 0 to n inclusive.
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n)(random); };
  const std::string bytes = "ab\r\n";
  TextDocument d("a\r\nb\rc\nd");
  for (int change = 0; change < 3000; ++change) {
    const int lines = static_cast<int>(lines_of(d).size());
    // The start line can be one past the last line, and the columns run from 0 to 3, often past a
    // short line's end, so the clamping cases are exercised too.
    const Position start{pick(lines), pick(3)};
    const Position end{start.line + pick(2), pick(3)};
    std::string with;
    // Up to four bytes drawn from "ab\r\n". The CRs and LFs inserted this way keep joining and
    // splitting line endings across the edit's edges.
    for (int n = pick(4); n > 0; --n) with += bytes[static_cast<std::size_t>(pick(3))];
    d.replace({start, end}, with);
    // The change number in the message tells how far to replay the seeded sequence to reach a
    // failing edit.
    ASSERT_EQ(lines_of(d), lines_of(TextDocument(d.text()))) << "change " << change;
  }
}

TEST(Columns, OfAscendingBytesAreCountedInOnePass) {
  // Worked: "CITT" is 4 bytes and the À is 2, so byte 6 is UTF-16 column 5. ", " brings the count
  // to 8 bytes, and the locomotive's 4 bytes and 2 units give byte 12 at column 9. The last 3
  // bytes each take one unit, giving 15 bytes and 12 units at the end.
  const std::string line = "CITT\xC3\x80, " + kLocomotive + ", 5";
  Utf16Cursor cursor(line);
  EXPECT_EQ(cursor.column_of(0), 0);
  EXPECT_EQ(cursor.column_of(6), 5);   // the comma after the À
  EXPECT_EQ(cursor.column_of(12), 9);  // the comma after the locomotive
  EXPECT_EQ(cursor.column_of(line.size()), 12);
}

TEST(Columns, MapStoredBytesToUtf16UnitsAndBack) {
  // Stored: one byte per character; the editor's line is UTF-8.
  const std::string line = "CITT\xC3\x80 " + kLocomotive + ", 5\r\n";
  // Byte column 1-based of the stored line -> UTF-16 character from 0.
  EXPECT_EQ(utf16_column(line, 1), 0);
  EXPECT_EQ(utf16_column(line, 5), 4);    // the À
  EXPECT_EQ(utf16_column(line, 6), 5);    // the space after it
  EXPECT_EQ(utf16_column(line, 8), 8);    // the comma after two units of locomotive
  EXPECT_EQ(utf16_column(line, 11), 11);  // one past the line's end
  // For every stored column from the first to one past the line's end, stored_column undoes
  // utf16_column.
  for (int column = 1; column <= 11; ++column)
    EXPECT_EQ(stored_column(line, utf16_column(line, column)), column) << column;
}

TEST(Columns, StoredTextIsWindows1252OneBytePerCharacter) {
  // The two-byte character becomes a single byte and the four-byte locomotive becomes '?'; the
  // line ending is kept.
  const TextDocument d("CITT\xC3\x80 " + kLocomotive + "\r\n");
  EXPECT_EQ(d.stored_text(), "CITT\xC0 ?\r\n");
}

}  // namespace
}  // namespace tracciato::lsp
