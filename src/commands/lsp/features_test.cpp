/*
 * Tests the editor features over line and train descriptions: hovers for rows and fields,
 * signature help, document symbols, inlay hints, folding, completion, code actions and code
 * explanations. Most tests build a description around a row with the test_support helpers, find
 * the row's line by counting line feeds before its first occurrence, and pass the kilometres read
 * from kLine. Parameterised suites pair a row with text that must appear in the result, so most
 * cases check substrings rather than whole outputs. kLine and kTrain are shared by several suites,
 * so moving their rows changes the lines, kilometres and cells expected elsewhere.
 */
#include "commands/lsp/features.h"

#include <gtest/gtest.h>

#include "cli/code_help.h"
#include "testing/descriptions.h"

namespace tracciato::lsp {
namespace {

// Kilometres run down from km 20+000 at 0 m.
const std::string kLine = test_support::line_description_with(
    {"lunghezza percorso, 10000", "progressiva chilometrica uno, 0, 20000, 1",
     "ripetizione segnali 4 codici, 1000, 1500"},
    {"pendenza, 0, 5", "curvas3, 2000, 300", "cartello_indicatore, 4000, (Fine Ponte)"});
// One signal, one station and one slowdown at distinct positions; since kLine's kilometres fall
// from 20000 m, 3000 m shows as km 17+000, 5000 m as km 15+000 and 6000 m as km 14+000.
const std::string kTrain = test_support::train_description(
    {"segnale, 3000, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0",
     "stazione, 5000, 2, 200, 0, 0, 0, 1,1,0, 2,1,1, 60, 14,15,0, CITT\xC3\x80 NUOVA",
     "rallentamento, 6000, 60, 500, 0, 0, 0"});

// Hovers at character 2 of the row's line, which falls inside every keyword used with it, so the
// whole row's hover comes back rather than a field's; the line is the count of line feeds before
// the row's first occurrence, and an absent hover gives an empty string.
std::string hover_text(const std::string& text, bool train, const std::string& row) {
  const int line = static_cast<int>(
      std::count(text.begin(), text.begin() + std::ptrdiff_t(text.find(row)), '\n'));
  const auto h = hover(text, train, {line, 2}, kilometres_of(kLine));
  return h ? h->markdown : "";
}

// The name becomes the test's name, and each string in shown must appear somewhere in the hover.
struct HoverCase {
  const char* name;
  bool train;
  std::string row;
  std::vector<std::string> shown;
};

class Hovers : public ::testing::TestWithParam<HoverCase> {};

TEST_P(Hovers, TellTheRowsKindPlaceCellAndFieldsByName) {
  const std::string text =
      hover_text(GetParam().train ? kTrain : kLine, GetParam().train, GetParam().row);
  // Each fragment is searched for on its own, so their order in the hover is not checked.
  for (const std::string& part : GetParam().shown)
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}

// The general row expects only its title and field, with no position or kilometre; the curve's
// class, radius and side come from its keyword, as its row gives only a start and a length.
INSTANTIATE_TEST_SUITE_P(
    Rows, Hovers,
    ::testing::Values(
        HoverCase{"Station",
                  true,
                  "stazione",
                  {"**station row** at 5,000 m · km 15+000 · departs 14:15:00, stop 60",
                   "platform length: `200` m", "name: `CITT\xC3\x80 NUOVA`"}},
        HoverCase{"Signal",
                  true,
                  "segnale",
                  {"**signal row** at 3,000 m · km 17+000 · cell 61", "timer: `0` s"}},
        HoverCase{"GradientIsARunFromItsCell",
                  false,
                  "pendenza",
                  {"at 0 m · km 20+000 · cell 0", "gradient: `5` per mille\n",
                   "  - -100 to 155 per mille; + 100, low 8 bits; holds until the next row"}},
        HoverCase{"CurveWithItsClassAndSide",
                  false,
                  "curvas3",
                  {"class 3, radius 2,500 m, left", "length: `300` m"}},
        HoverCase{"SignboardTextWithItsComma", false, "cartello", {"text: `(Fine Ponte)`"}},
        HoverCase{"GeneralRowWithoutPosition",
                  false,
                  "lunghezza",
                  {"**route length row**", "route length: `10000` m"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The row is split so that written holds only the free text appended after the fixed fields.
struct QuotedCase {
  const char* name;
  std::string row;
  std::string written;  // the free text of the row
  std::string shown;    // the field's line in the hover
};

class QuotedTexts : public ::testing::TestWithParam<QuotedCase> {};

// Markup in a name would otherwise show as a link or an image.
TEST_P(QuotedTexts, ShowEveryCharacterAsWrittenAndNothingAsMarkup) {
  // Appending the text to the prefix gives the full row; a row starting with "stazione" goes into
  // a train description, any other among the line's objects after a route length.
  const std::string row = GetParam().row + GetParam().written;
  const bool train = row.starts_with("stazione");
  const std::string text =
      train ? test_support::train_description({row})
            : test_support::line_description_with({"lunghezza percorso, 10000"}, {row});
  EXPECT_NE(hover_text(text, train, row).find(GetParam().shown), std::string::npos)
      << hover_text(text, train, row);
}

// The field is fenced by a backtick run longer than any inside it: "A`b ``c" holds runs of 1 and
// 2, so three backticks fence it; a text starting or ending in a backtick is also padded with a
// space, so "```code" gets four backticks and spaces, and a text ending in one backtick gets two
// and spaces.
INSTANTIATE_TEST_SUITE_P(
    Names, QuotedTexts,
    ::testing::Values(
        QuotedCase{
            "StationNameWithMarkup", "stazione, 5000, 2, 200, 0, 0, 0, 1,1,0, 2,1,1, 60, 14,15,0, ",
            "A`b ``c [x](y) *s* _u_ ![x](y)", "- name: ```A`b ``c [x](y) *s* _u_ ![x](y)```\n"},
        QuotedCase{"SignboardTextEndingInABacktick", "cartello_indicatore, 4000, ",
                   "![x](http://a/b.png) `", "- text: `` ![x](http://a/b.png) ` ``\n"},
        QuotedCase{"SignboardTextStartingWithBackticks", "cartello_indicatore, 4000, ", "```code",
                   "- text: ```` ```code ````\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Which builder wraps a stored-value row: the train description, the line's general section, or
// line_description for kLineObjects.
enum class In { kTrain, kLineGeneral, kLineObjects };

struct StoredCase {
  const char* name;
  In in;
  std::string row;
  std::string shown;
};

class StoredValues : public ::testing::TestWithParam<StoredCase> {};

// Each case names a value kept otherwise than written; the last names one kept as written, where
// the hover must add nothing after the unit.
TEST_P(StoredValues, AreToldWhereTheSimulatorGetsOtherThanWhatIsWritten) {
  const StoredCase& c = GetParam();
  const std::string text = c.in == In::kTrain ? test_support::train_description({c.row})
                           : c.in == In::kLineGeneral
                               ? test_support::line_description_with({c.row}, {})
                               : test_support::line_description({c.row});
  const std::string shown = hover_text(text, c.in == In::kTrain, c.row);
  EXPECT_NE(shown.find(c.shown), std::string::npos) << c.shown << " in\n" << shown;
}

// Worked values: 83 km/h divided by 5 is 16.6, kept as 17 and read back as 85; 1300 exceeds 1,275,
// which is 255 × 5, so the compile fails; -150 + 100 = -50, whose low 8 bits are 206, read back
// less 100 as 106; adhesion 300 keeps its low 8 bits, 300 − 256 = 44.
INSTANTIATE_TEST_SUITE_P(
    Rows, StoredValues,
    ::testing::Values(
        StoredCase{"SpeedRoundedToFive", In::kTrain, "velocita, 0, 83",
                   "speed limit: `83` km/h · stored as 85 km/h\n"},
        StoredCase{"SpeedBeyondItsField", In::kTrain, "velocita, 0, 1300",
                   "speed limit: `1300` km/h · does not fit: the compile fails (error 25)\n"},
        StoredCase{"GradientBelowItsByte", In::kLineObjects, "pendenza, 3000, -150",
                   "gradient: `-150` per mille · stored as 106 per mille\n"},
        StoredCase{"AdhesionInItsLow8Bits", In::kTrain, "aderenza, 0, 300",
                   "adhesion: `300` · stored as 44\n"},
        StoredCase{"SignalOffTheGrid", In::kTrain, "segnale, 3020, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0",
                   "position: `3020` m · goes to cell 61, at 3,000 m\n"},
        StoredCase{"RunOffTheGridFromItsCell", In::kTrain, "velocita, 75, 60",
                   "position: `75` m · goes to cell 2, at 100 m\n"},
        StoredCase{"DecreasingKilometres", In::kLineGeneral,
                   "progressiva chilometrica uno, 0, 20000, 1",
                   "kilometre at the start: `20000` m · stored as 20,100 m\n"},
        StoredCase{"ClockBeyondItsField", In::kTrain, "orologio, 40000, 0, 0",
                   "hour: `40000` h · does not fit: the compile fails (error 25)\n"},
        StoredCase{"NothingWhereStoredAsWritten", In::kTrain, "velocita, 1000, 85",
                   "speed limit: `85` km/h\n  - 0 to 1,275 km/h; divided by 5"}),
    [](const auto& info) { return std::string(info.param.name); });

// A row with the cursor marked by '|', in a train description or the line's objects, and
// where the cursor is in the description.
struct Marked {
  std::string text;
  Position at;
  bool train;
};
// Builds a one-row description from a row whose '|' marks the cursor: the bar is removed, the row
// goes into a train description or the line's objects, and the cursor's line is the count of line
// feeds before the row. The row must contain a '|', since erasing at npos throws
// std::out_of_range.
Marked marked(const std::string& row, bool train) {
  const std::size_t bar = row.find('|');
  std::string written = row;
  written.erase(bar, 1);
  const std::string text = train ? test_support::train_description({written})
                                 : test_support::line_description_with({}, {written});
  const std::size_t at = text.find(written);
  const int line =
      static_cast<int>(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
  // The bar's index becomes the column, so the cursor sits on the character written after the bar:
  // in "8|7" that is the 7.
  return {text, {line, static_cast<int>(bar)}, train};
}

struct FieldHoverCase {
  const char* name;
  bool train;
  std::string row;    // '|' marks the cursor
  std::string first;  // what the hover begins with
};

class FieldHovers : public ::testing::TestWithParam<FieldHoverCase> {};

// A field's hover begins with its own part and then, after a "---" rule, carries the row's hover.
TEST_P(FieldHovers, NameTheFieldUnderTheCursorWithItsValueAsStoredAndItsUnit) {
  const Marked m = marked(GetParam().row, GetParam().train);
  const auto h = hover(m.text, m.train, m.at, kilometres_of(kLine));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->markdown.substr(0, GetParam().first.size()), GetParam().first) << h->markdown;
  EXPECT_NE(h->markdown.find("\n---\n"), std::string::npos) << "the row's hover follows";
}

// Worked values: 87 km/h divided by 5 is 17.4, kept as 17 and read back as 85; a signal at 75 m
// goes to the cell at 50 m, while a speed run at 75 m goes to the one at 100 m in StoredValues;
// clock fields separated by blanks are told apart, so the cursor on 9 names the minute.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldHovers,
    ::testing::Values(
        FieldHoverCase{"SpeedDividedBy5", true, "velocita, 1000, 8|7",
                       "**speed limit**: `87` km/h · stored as 85 km/h\n\n0 to 1,275 km/h; "
                       "divided by 5"},
        FieldHoverCase{"PositionRoundedToItsCell", true,
                       "segnale, 7|5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0",
                       "**position**: `75` m · goes to cell 2, at 50 m\n\n"},
        FieldHoverCase{"GradientPlus100", false, "pendenza, 0, |5",
                       "**gradient**: `5` per mille\n\n-100 to 155 per mille; + 100, low 8 bits"},
        FieldHoverCase{"ClockFieldReadAtABlank", true, "orologio, 14 |9 45", "**minute**: `9`"}),
    [](const auto& info) { return std::string(info.param.name); });

// The value shown keeps the tab, and nothing follows km/h, since no stored value is claimed.
TEST(Hovers, AFieldWithATabIsShownAsTheCompileReadsIt) {
  // The compile refuses the number: the editor claims no value stored for it.
  const Marked m = marked("velocita, 1000,\t8|5", true);
  const auto h = hover(m.text, true, m.at, kilometres_of(kLine));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->markdown.substr(0, h->markdown.find('\n')), "**speed limit**: `\t85` km/h");
}

// "velocita, 1000, 85" is 18 characters long, so the keyword's hover spans columns 0 to 18, while
// the field "1000" spans only columns 10 to 14.
TEST(Hovers, OnTheKeywordSpanTheWholeRowAndOnAFieldJustTheField) {
  const Marked keyword = marked("velo|cita, 1000, 85", true);
  const Marked field = marked("velocita, 10|00, 85", true);
  EXPECT_EQ(hover(keyword.text, true, keyword.at, kilometres_of(kLine))->span,
            (LineSpan{keyword.at.line, 0, 18}));
  EXPECT_EQ(hover(field.text, true, field.at, kilometres_of(kLine))->span,
            (LineSpan{field.at.line, 10, 14}));
}

// active is the index of the field the cursor is in; field is the text of the label between that
// field's start and end.
struct SignatureCase {
  const char* name;
  bool train;
  std::string row;  // '|' marks the cursor
  int active;
  std::string field;  // the active field's label
  std::string words;  // part of its documentation
};

class Signatures : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(Signatures, ListTheRowsFieldsAndMarkTheOneTheCursorIsIn) {
  const Marked m = marked(GetParam().row, GetParam().train);
  const auto help = signature_help(read_rows(m.text, m.train), m.text, m.at);
  ASSERT_TRUE(help);
  ASSERT_EQ(help->active, GetParam().active) << help->label;
  // A field's start and end are offsets into the whole signature label, so slicing the label
  // yields the field's own name.
  const SignatureField& f = help->fields.at(std::size_t(help->active));
  EXPECT_EQ(help->label.substr(std::size_t(f.start), std::size_t(f.end - f.start)),
            GetParam().field);
  EXPECT_NE(f.documentation.find(GetParam().words), std::string::npos) << f.documentation;
}

// On the keyword, and right after a comma, the cursor names the field that follows, even one not
// yet written; the station's name, field 16 after sixteen numbers, takes ", B" into itself rather
// than starting a new field.
INSTANTIATE_TEST_SUITE_P(
    Rows, Signatures,
    ::testing::Values(
        SignatureCase{"OnTheKeywordTheFirstField", true, "vel|ocita, 1000, 85", 0, "position",
                      "the 50 m cell"},
        SignatureCase{"RightAfterAComma", true, "velocita,| 1000, 85", 0, "position", "m"},
        SignatureCase{"OnTheSecondField", true, "velocita, 1000, 8|5", 1, "speed limit",
                      "0 to 1,275 km/h; divided by 5"},
        SignatureCase{"AFieldNotYetWritten", true, "velocita, 1000,|", 1, "speed limit", "km/h"},
        SignatureCase{"AClockFieldReadAtABlank", true, "orologio, 14 9 4|5", 2, "second", "s"},
        SignatureCase{"AStationsNameTakesTheRestOfTheLine", true,
                      "stazione, 5000, 2, 200, 0, 0, 0, 1,1,0, 2,1,1, 60, 14,15,0, A, B|", 16,
                      "name", "text"},
        SignatureCase{"ALineObject", false, "curvas3, 2000, 3|00", 1, "length", "m"}),
    [](const auto& info) { return std::string(info.param.name); });

// A cursor on the section header, or on a row whose keyword is of no kind, gives no signature
// help.
TEST(Signatures, NoneOffARowOrOnAKeywordOfNoKind) {
  const std::string text = test_support::train_description({"nulla, 1000, 85"});
  const auto rows = read_rows(text, true);
  EXPECT_FALSE(signature_help(rows, text, {0, 1}));  // "[generale]"
  EXPECT_FALSE(signature_help(rows, text, {1, 12}));
}

// Only the entry at 5000 m, the station's position, is shown; its ends take kilometres 20000 −
// 4900 = 15,100 and 20000 − 5150 = 14,850.
TEST(Hovers, AStationShowsItsPlatformWhereTheCompilePlacedIt) {
  const int line = 2;  // the station row
  const std::vector<StationPlatform> platforms = {{3000, 0, 0}, {5000, 4900, 5150}};
  const std::string shown =
      hover(kTrain, true, {line, 0}, kilometres_of(kLine), platforms).value().markdown;
  EXPECT_NE(shown.find("platform from 4,900 m · km 15+100 to 5,150 m · km 14+850"),
            std::string::npos)
      << shown;
}

TEST(Hovers, NothingOffARow) {
  EXPECT_FALSE(hover(kTrain, true, {0, 1}, kilometres_of(kLine)));  // "[generale]"
}

// Each symbol as "name @ detail", under its section's name.
std::vector<std::string> outline(const std::vector<DocumentSymbol>& symbols) {
  // Recurses into children, indenting each level by two more spaces; a symbol without detail shows
  // its name alone, as the section headers do here.
  std::vector<std::string> names;
  for (const DocumentSymbol& s : symbols) {
    names.push_back(s.detail.empty() ? s.name : s.name + " @ " + s.detail);
    for (const std::string& child : outline(s.children)) names.push_back("  " + child);
  }
  return names;
}

// The train's symbols are counted per kind, as in "1/1", and the line's gradient row is not
// listed, only the curve and the signboard.
TEST(Symbols, ListStationsSignalsSlowdownsSignboardsAndCurvesUnderTheirSection) {
  EXPECT_EQ(
      outline(document_symbols(kTrain, true, kilometres_of(kLine))),
      (std::vector<std::string>{"[generale]", "  signal 1/1 at 3,000 m @ 3,000 m · km 17+000",
                                "  station 1/1 CITT\xC3\x80 NUOVA at 5,000 m @ 5,000 m · km 15+000",
                                "  slowdown 1/1 60 km/h at 6,000 m @ 6,000 m · km 14+000"}));
  EXPECT_EQ(
      outline(document_symbols(kLine, false, kilometres_of(kLine))),
      (std::vector<std::string>{"[curve]", "  curve 1/1 curvas3 at 2,000 m @ 2,000 m · km 18+000",
                                "  signboard 1/1 (Fine Ponte) at 4,000 m @ 4,000 m · km 16+000"}));
}

TEST(Symbols, ASectionSpansItsHeaderToItsLastRowAndCountsEachKindAlongTheFile) {
  const std::string text = test_support::train_description(
      {"segnale, 950, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0", "segnale, 1950, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0",
       "", "velocita, 0, 100", ""});
  const auto symbols = document_symbols(text, true, kilometres_of(kLine));
  ASSERT_EQ(symbols.size(), 1U);
  EXPECT_EQ(symbols[0].whole, (TextSpan{{0, 0}, {4, 16}}));
  EXPECT_EQ(symbols[0].chosen, (LineSpan{0, 0, 10}));
  ASSERT_EQ(symbols[0].children.size(), 2U);
  EXPECT_EQ(symbols[0].children[0].name, "signal 1/2 at 950 m");
  EXPECT_EQ(symbols[0].children[1].name, "signal 2/2 at 1,950 m");
}

// Each hint is written as its column, a space, then its label.
struct InlayCase {
  const char* name;
  bool train;
  std::string row;
  bool field_names;
  std::vector<std::string> hints;  // "column label" in order
};

class InlayHints : public ::testing::TestWithParam<InlayCase> {};

TEST_P(InlayHints, TellARowsKilometreWhereItLandsAndOptionallyItsFieldsNames) {
  const InlayCase& c = GetParam();
  const std::string text = c.train ? test_support::train_description({c.row})
                                   : test_support::line_description_with({}, {c.row});
  const auto rows = read_rows(text, c.train);
  const int line = static_cast<int>(
      std::count(text.begin(), text.begin() + std::ptrdiff_t(text.find(c.row)), '\n'));
  std::vector<std::string> shown;
  // Hints are asked for the row's line alone, from line to line.
  for (const InlayHint& h : inlay_hints(rows, line, line, kilometres_of(kLine), c.field_names)) {
    EXPECT_EQ(h.at.line, line);
    shown.push_back(std::to_string(h.at.character) + " " + h.label);
  }
  EXPECT_EQ(shown, c.hints);
}

// A kilometre hint sits at the row's end, for example column 18 for "velocita, 1000, 85", with
// 20000 − 1000 giving km 19+000; the signal at 975 m is km 19+025 and, since it lands in another
// cell, the hint adds the 950 m it goes to; field names sit at each field's first column, 10 and
// 16.
INSTANTIATE_TEST_SUITE_P(
    Rows, InlayHints,
    ::testing::Values(
        InlayCase{"AKilometreAtTheRowsEnd", true, "velocita, 1000, 85", false, {"18 km 19+000"}},
        InlayCase{"TheMetreWhereRoundingMovesIt",
                  true,
                  "segnale, 975, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0",
                  false,
                  {"42 km 19+025 · lands at 950 m"}},
        InlayCase{"FieldNamesWhereAsked",
                  true,
                  "velocita, 1000, 85",
                  true,
                  {"10 position:", "16 speed limit:", "18 km 19+000"}},
        InlayCase{"NothingForARowWithoutAPosition", true, "orologio, 14, 9, 45", false, {}},
        InlayCase{"ALineObject", false, "pendenza, 2000, 5", false, {"17 km 18+000"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InlayHints, OnlyForTheRowsOfTheLinesAsked) {
  const std::string text = test_support::train_description(
      {"velocita, 0, 30", "velocita, 1000, 85", "velocita, 2000, 90"});
  const auto hints = inlay_hints(read_rows(text, true), 2, 2, kilometres_of(kLine), false);
  ASSERT_EQ(hints.size(), 1U);
  EXPECT_EQ(hints[0].at, (Position{2, 18}));
}

TEST(Folding, EachSectionFoldsFromItsHeaderToItsLastRow) {
  const std::string text =
      "[generale]\r\nlunghezza percorso, 1000\r\n\r\n[curve]\r\n[pendenze]\r\n"
      "pendenza, 0, 5\r\npendenza, 500, 0\r\n[fine]\r\n";
  EXPECT_EQ(folding_ranges(text), (std::vector<FoldingRange>{{0, 1}, {4, 6}}));
}

// The descriptions saved with a CR alone at each line end.
std::string with_lone_carriage_returns(std::string text) {
  // A CRLF pair loses its LF and keeps its CR, while a lone LF becomes a CR. After an erase, at
  // already points past the CR, and after a replacement the character there no longer matches, so
  // the search moves on either way.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
    if (at > 0 && text[at - 1] == '\r') {
      text.erase(at, 1);
    } else {
      text[at] = '\r';
    }
  }
  return text;
}

// Symbols, a hover and completion must come out the same from CR-only text as from the same text
// with line feeds.
TEST(LineEnds, ACarriageReturnAloneEndsARowAsALineFeedDoes) {
  const std::string line = with_lone_carriage_returns(kLine);
  const std::string train = with_lone_carriage_returns(kTrain);
  // Guards that the conversion removed every line feed; otherwise the comparisons below would
  // prove nothing.
  ASSERT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(document_symbols(train, true, kilometres_of(line)),
            document_symbols(kTrain, true, kilometres_of(kLine)));
  EXPECT_EQ(document_symbols(line, false, kilometres_of(line)),
            document_symbols(kLine, false, kilometres_of(kLine)));
  EXPECT_EQ(hover(train, true, {2, 0}, kilometres_of(line)),
            hover(kTrain, true, {2, 0}, kilometres_of(kLine)));
  EXPECT_EQ(completion(line, false, {6, 0}, true), completion(kLine, false, {6, 0}, true));
}

TEST(Symbols, SpanTheLineInUtf16UnitsPastCharactersBeyondAscii) {
  const std::string locomotive = "\xF0\x9F\x9A\x82";
  const std::string text = test_support::line_description_with(
      {"lunghezza percorso, 10000"}, {"cartello_indicatore, 4000, CITT\xC3\x80 " + locomotive});
  // The row is 38 bytes in UTF-8, so an end measured in bytes would differ from the 35 UTF-16
  // units expected.
  const auto symbols = document_symbols(text, false, kilometres_of(text));
  ASSERT_EQ(symbols.size(), 1U);
  ASSERT_EQ(symbols[0].children.size(), 1U);
  // 34 characters, the locomotive taking two units.
  EXPECT_EQ(symbols[0].children[0].chosen.end, 35);
}

TEST(Completion, OffersTheKeywordsOfTheSectionWithTheirFieldsAsASnippet) {
  const auto labels = [](const std::vector<CompletionItem>& items) {
    std::vector<std::string> l;
    l.reserve(items.size());
    for (const CompletionItem& i : items) l.push_back(i.label);
    return l;
  };
  const std::vector<std::string> general = labels(completion(kLine, false, {1, 0}, true));
  EXPECT_NE(std::find(general.begin(), general.end(), "lunghezza percorso"), general.end());
  EXPECT_EQ(std::find(general.begin(), general.end(), "pendenza"), general.end());
  const auto objects = completion(kLine, false, {6, 0}, true);
  EXPECT_EQ(objects[0].label, "pendenza");
  EXPECT_EQ(objects[0].new_text, "pendenza, ${1:position}, ${2:gradient}");
  EXPECT_EQ(labels(completion(kTrain, true, {1, 0}, true)).back(), "stazione");
}

// Variants of a keyword, such as each curve class and side or both signal repetition codes, are
// offered as separate items.
TEST(Completion, OffersEveryKeywordAsWrittenOfEachKind) {
  std::vector<std::string> labels;
  for (const auto& i : completion(kLine, false, {1, 0}, true)) labels.push_back(i.label);
  for (const auto& i : completion(kLine, false, {6, 0}, true)) labels.push_back(i.label);
  for (const char* keyword : {"ripetizione segnali 4 codici", "ripetizione segnali 9 codici",
                              "progressiva chilometrica uno", "curvad1", "curvas6"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), keyword), labels.end()) << keyword;
  }
  const auto objects = completion(kLine, false, {6, 0}, true);
  const auto curve = std::find_if(objects.begin(), objects.end(),
                                  [](const CompletionItem& i) { return i.label == "curvas4"; });
  ASSERT_NE(curve, objects.end());
  EXPECT_EQ(curve->new_text, "curvas4, ${1:start}, ${2:length}");
  EXPECT_EQ(curve->detail, "curve row");
}

// The first diagnostic offers a keyword and the second flags tabs; each fix lists the indices of
// the diagnostics it addresses. In "pendnza,\t0,\t5" the tabs sit at columns 8 and 11, and each is
// replaced by one space.
TEST(CodeActions, WriteTheOfferedKeywordAndReplaceEachTabWithASpace) {
  const std::string text = "[generale]\npendnza,\t0,\t5\n";
  const LineSpan keyword_span{1, 0, 7};
  const std::vector<Fixable> diagnostics = {{keyword_span, "pendenza", false, {}, {}},
                                            {keyword_span, std::nullopt, true, {}, {}}};
  const auto fixes = code_actions(text, diagnostics);
  ASSERT_EQ(fixes.size(), 2U);
  ASSERT_EQ(fixes[0].edits.size(), 1U);
  EXPECT_EQ(fixes[0].edits[0].new_text, "pendenza");
  EXPECT_EQ(fixes[0].edits[0].span, keyword_span);
  EXPECT_EQ(fixes[0].fixes, std::vector<std::size_t>{0});
  const auto& tabs = fixes[1].edits;
  ASSERT_EQ(tabs.size(), 2U);
  EXPECT_EQ(tabs[0].span, (LineSpan{1, 8, 9}));
  EXPECT_EQ(tabs[1].span, (LineSpan{1, 11, 12}));
  EXPECT_EQ(tabs[1].new_text, " ");
  EXPECT_EQ(fixes[1].fixes, std::vector<std::size_t>{1});
}

// row is the hover the row gives on its own; expected is what explain_codes must return.
struct ExplainCase {
  const char* name;
  std::optional<Hover> row;  // what the row's hover says
  Position at;
  std::optional<Hover> expected;
};

// Code 8 over columns 4-9 of line 2, and again over the whole of it; code 9999 is none.
const CodedFinding kCoded[] = {
    {{{2, 4}, {2, 9}}, 8}, {{{2, 0}, {2, 20}}, 8}, {{{2, 0}, {2, 20}}, 9999}};

// The text a code adds: its title, then code_explanation's text inside a text block.
std::string told(int code) {
  return "**explain code " + std::to_string(code) + "**\n\n```text\n" +
         code_explanation(*error_code_info(code)) + "```";
}

class ExplainCodes : public ::testing::TestWithParam<ExplainCase> {};

// Every case uses kCoded, so only the row's hover and the cursor vary.
TEST_P(ExplainCodes, AddEachCodeAtTheCursorOnceAsExplainTellsIt) {
  const ExplainCase& c = GetParam();
  EXPECT_EQ(explain_codes(c.row, kCoded, c.at, "velocita, 10x0, 30"), c.expected);
}

// At {2,5} both code 8 findings cover the cursor, yet the code is added once, after a rule, and
// the span stays the row's; at {2,9}, the first finding's end, a lone explanation takes that
// finding's span, so a finding's end column counts as inside it; code 9999 adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cursors, ExplainCodes,
    ::testing::Values(
        ExplainCase{"AfterTheRowsOwnHover",
                    Hover{"row", {2, 0, 18}},
                    {2, 5},
                    Hover{"row\n\n---\n\n" + told(8), {2, 0, 18}}},
        ExplainCase{"AloneOverTheFirstFindingWhereTheRowSaysNothing",
                    std::nullopt,
                    {2, 9},
                    Hover{told(8), {2, 4, 9}}},
        ExplainCase{
            "NotOutsideEveryFinding", Hover{"row", {3, 0, 5}}, {3, 1}, Hover{"row", {3, 0, 5}}},
        ExplainCase{"NothingWhereNeitherSaysAnything", std::nullopt, {1, 0}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tracciato::lsp
