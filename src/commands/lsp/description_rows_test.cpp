/*
 * Checks that the fields read_rows gives the editor match what the compile's reader reads: where
 * each field starts and ends, what counts as a blank, and where a number ends. Each case is one
 * row under "[generale]", read as a train, and is compared field by field with its text and UTF-16
 * columns.
 */
#include "commands/lsp/description_rows.h"

#include <gtest/gtest.h>

namespace tracciato::lsp {
namespace {

struct SplitCase {
  const char* name;
  std::string line;  // a row of the train's general section
  // Each field as the editor holds it: its text and UTF-16 columns.
  std::vector<std::tuple<std::string, int, int>> fields;
};

class RowFields : public ::testing::TestWithParam<SplitCase> {};

// The editor's fields are the compile reader's own: where a field starts and ends, what
// a blank is, where a number ends.
TEST_P(RowFields, AreTheFieldsTheCompileReads) {
  const SplitCase& c = GetParam();
  // The header line is not a row, so the text yields exactly one row to compare.
  const std::string text = "[generale]\n" + c.line + "\n";
  const std::vector<TextRow> rows = read_rows(text, true);
  ASSERT_EQ(rows.size(), 1U);
  std::vector<std::tuple<std::string, int, int>> read;
  for (const TextField& f : rows[0].fields) read.emplace_back(f.text, f.start, f.end);
  EXPECT_EQ(read, c.fields);
}

// In the first case, "velocita" ends at 8, the comma and three spaces follow, "900" spans 12 to
// 15, and the trailing blanks are dropped. A tab is not a blank, so it stays in its field from 9.
// Numbers separated by spaces become fields of their own. A refused number such as "8O km" runs to
// its comma. A trailing comma opens an empty field at 14. A closing '\r' is trimmed. The last
// case's field ends at column 11, fewer than its byte count.
INSTANTIATE_TEST_SUITE_P(
    Lines, RowFields,
    ::testing::Values(SplitCase{"BlanksAroundFieldsAreLeftOut",
                                "velocita,   900 ,  80  ",
                                {{"velocita", 0, 8}, {"900", 12, 15}, {"80", 19, 21}}},
                      SplitCase{"ATabStaysInItsField",
                                "velocita,\t900,80",
                                {{"velocita", 0, 8}, {"\t900", 9, 13}, {"80", 14, 16}}},
                      SplitCase{
                          "NumbersThatEndAtABlankAreFieldsOfTheirOwn",
                          "orologio, 14 9 45",
                          {{"orologio", 0, 8}, {"14", 10, 12}, {"9", 13, 14}, {"45", 15, 17}}},
                      SplitCase{"ARefusedNumberIsReadToItsComma",
                                "velocita, 8O km, 80",
                                {{"velocita", 0, 8}, {"8O km", 10, 15}, {"80", 17, 19}}},
                      SplitCase{"ACommaAtTheEndOpensAnEmptyField",
                                "velocita, 900,",
                                {{"velocita", 0, 8}, {"900", 10, 13}, {"", 14, 14}}},
                      SplitCase{"ALineEndOfCrLfIsNoPartOfTheLastField",
                                "velocita, 900, 80\r",
                                {{"velocita", 0, 8}, {"900", 10, 13}, {"80", 15, 17}}},
                      SplitCase{"ColumnsCountUtf16UnitsPastAccentsAndAstralCharacters",
                                "velocit\xC3\xA0 \xF0\x9F\x9A\x86, 900",
                                {{"velocit\xC3\xA0 \xF0\x9F\x9A\x86", 0, 11}, {"900", 13, 16}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tracciato::lsp
