/*
 * Checks lay_out_rows against a table of description texts and their expected layouts, and checks
 * that laying out its own result changes nothing. Further tests cover formatting only a line
 * range, the column table every row kind needs, and the line edits taken from a text and its
 * layout. The helpers build the surrounding description with test_support, so each case lists only
 * the rows it is about.
 */
#include "compile/format_description.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile/row_layout.h"
#include "testing/descriptions.h"

namespace tracciato {
namespace {

using test_support::crlf;

// One table case. Its name becomes the test's name suffix, and kind selects which rows
// lay_out_rows recognises.
struct LayoutCase {
  const char* name;
  DescriptionKind kind;
  std::string text;
  std::string expected;
};

std::string train(const std::vector<std::string>& rows) {
  return test_support::train_description(rows);
}

// A line description whose general rows are laid out already.
std::string line(const std::vector<std::string>& objects) {
  // Because these general rows are already laid out, the expected text differs only in the object
  // rows a case passes.
  return test_support::line_description_with(
      {"lunghezza percorso,     10000", "ripetizione segnali 4 codici,    0,    0"}, objects);
}

// The expected texts show the columns: in "velocita,       0,    30" the first number fills 8
// bytes after its comma and the second fills 6. The cases cover padding, tabs and blanks around
// keywords, numbers wider than their column, text fields, lines that are not whole rows or stand
// before "[generale]", an empty text, and each kind of line end. One case has a last row without a
// line end, whose trailing blanks are dropped.
const LayoutCase kLayoutCases[] = {
    {"MisalignedRowsTakeTheWritersColumns", DescriptionKind::kTrain,
     train({"velocita,0,30", "velocita ,  12950 ,85", "segnale,950,1,4,1,0,0,0,0,0,0,235"}),
     train({"velocita,       0,    30", "velocita,   12950,    85",
            "segnale,     950,   1, 4, 1,  0, 0,    0,  0,0,0, 235"})},
    {"TabsAroundAndInsideAKeywordBecomeBlanks", DescriptionKind::kTrain,
     train({"\tpercentuale\tmassa frenata\t, 105", "  velocita\t, 0, 30"}),
     train({"percentuale massa frenata,    105", "velocita,       0,    30"})},
    {"ANumberWiderThanItsColumnTakesWhatItNeeds", DescriptionKind::kTrain,
     train({"velocita,123456789,30"}), train({"velocita,123456789,    30"})},
    {"SignsLeadingZerosAndEmptyNumbersStayAsWritten", DescriptionKind::kLine,
     line({"pendenza,0050,-05", "indicatori_vmax,900,60,80,80,0,,,,0"}),
     line({"pendenza,   0050,  -05",
           "indicatori_vmax,    900,  60,  80,  80,  0,    ,    ,    ,  0"})},
    {"ATextFieldStaysByteForByte", DescriptionKind::kTrain,
     train({"stazione,0,7,300,1,0,0,4,1,0,2,1,1,1,14,10,0,\tBRENZANO C.le  "}),
     train({"stazione,       0,  7,  300,  1, 0, 0,  4,1,0,  2,1,1,    1,  14,10, 0,\tBRENZANO "
            "C.le  "})},
    {"CommentsTextAndUnknownKeywordsStayByteForByte", DescriptionKind::kTrain,
     train({"-- velocita,  di  linea --", "Nota:\tsi parte alle 14", "numero carrozze,  4", "   ",
            "[vel_limite]\t"}),
     train({"-- velocita,  di  linea --", "Nota:\tsi parte alle 14", "numero carrozze,  4", "   ",
            "[vel_limite]\t"})},
    {"RowsWhoseReadingHangsOnTheirBlanksAreLeftAlone", DescriptionKind::kTrain,
     train({"orologio,    14              9             45 ", "velocita,\t100,  30",
            "velocita, 100 m, 30", "velocita aderenza, 0, 30, 0, 100", "velocita, 100, 30, 5",
            "velocita,  100", "  30", "sabbia,  1O0", "-- nota, velocita,0,30"}),
     train({"orologio,    14              9             45 ", "velocita,\t100,  30",
            "velocita, 100 m, 30", "velocita aderenza, 0, 30, 0, 100", "velocita, 100, 30, 5",
            "velocita,  100", "  30", "sabbia,  1O0", "-- nota, velocita,0,30"})},
    {"TheLeadInBeforeGeneraleIsNoRow", DescriptionKind::kTrain,
     crlf({"velocita,0,30", "[generale]", "velocita,0,30", "[fine]"}),
     crlf({"velocita,0,30", "[generale]", "velocita,       0,    30", "[fine]"})},
    {"ObjectRowsInTheLinesGeneralSectionAreNoRows", DescriptionKind::kLine,
     crlf({"[generale]", "pendenza,0,5", "lunghezza percorso,10000", "[curve]", "pendenza,0,5",
           "[fine]"}),
     crlf({"[generale]", "pendenza,0,5", "lunghezza percorso,     10000", "[curve]",
           "pendenza,      0,    5", "[fine]"})},
    {"ATextEndingInCommentFieldsIsReadToItsEnd", DescriptionKind::kLine,
     "[generale]\r\nlunghezza percorso,1000\r\n-a\r\n-b",
     "[generale]\r\nlunghezza percorso,      1000\r\n-a\r\n-b"},
    {"AnEmptyTextStaysEmpty", DescriptionKind::kTrain, "", ""},
    {"LfLineEndsStayLf", DescriptionKind::kTrain, "[generale]\nvelocita,0,30\n[fine]\n",
     "[generale]\nvelocita,       0,    30\n[fine]\n"},
    {"ALastRowWithoutALineEndStaysWithout", DescriptionKind::kTrain,
     "[generale]\r\nvelocita,0,30  ", "[generale]\r\nvelocita,       0,    30"},
    {"MixedLineEndsStayEachAsItWas", DescriptionKind::kTrain,
     "[generale]\r\nvelocita,0,30\nvelocita,50,40\r[fine]\r\n",
     "[generale]\r\nvelocita,       0,    30\nvelocita,      50,    40\r[fine]\r\n"},
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class LayOutRows : public ::testing::TestWithParam<LayoutCase> {};

// With no range given, every line is in range.
TEST_P(LayOutRows, GivesTheExpectedText) {
  EXPECT_EQ(lay_out_rows(GetParam().text, GetParam().kind), GetParam().expected);
}

// Idempotence means format_description, given an already formatted text, takes its unchanged path
// without running the proof.
TEST_P(LayOutRows, LeavesItsOwnResultAsItIs) {
  const std::string once = lay_out_rows(GetParam().text, GetParam().kind);
  EXPECT_EQ(lay_out_rows(once, GetParam().kind), once);
}

// Each case's name becomes part of the test's name, so names must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, LayOutRows, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayOutRows, FormatsOnlyTheRowsOfTheRangeGiven) {
  const std::string text = train({"velocita,0,30", "velocita,50,40", "velocita,100,50"});
  // Line 0 is "[generale]": the range holds the second and third rows.
  EXPECT_EQ(lay_out_rows(text, DescriptionKind::kTrain, {2, 3}),
            train({"velocita,0,30", "velocita,      50,    40", "velocita,     100,    50"}));
}

// Every number field of the table of rows has a column, and no text field.
TEST(RowLayout, GivesEveryNumberFieldOfEveryRowKindAColumn) {
  // For every row kind, number fields must have a positive width and text fields a width of zero.
  // The index one past the last field must also give zero.
  for (const RowKind& kind : all_rows()) {
    for (std::size_t k = 1; k <= kind.fields.size(); ++k) {
      const bool text = kind.fields[k - 1].storage == Storage::kText;
      EXPECT_EQ(column_width(kind.id, k) > 0, !text) << field_phrase(kind, k);
    }
    EXPECT_EQ(column_width(kind.id, kind.fields.size() + 1), 0) << kind.name;
  }
}

TEST(LineEdits, NameEachChangedLineWithItsNewBytes) {
  const std::string before = "[generale]\r\nvelocita,0,30\r\n-- x\r\nvelocita,50,40";
  const std::string after = lay_out_rows(before, DescriptionKind::kTrain);
  const std::vector<LineEdit> edits = line_edits(before, after);
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(edits[0].line, 1u);
  EXPECT_EQ(edits[0].text, "velocita,       0,    30");
  EXPECT_EQ(edits[1].line, 3u);
  EXPECT_EQ(edits[1].text, "velocita,      50,    40");
}

}  // namespace
}  // namespace tracciato
