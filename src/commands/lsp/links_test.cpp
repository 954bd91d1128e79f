/*
 * Checks definitions, references and place_symbols against two small descriptions written out
 * here, a line and a train, so that every expected row can be traced by hand from its metres. The
 * Links fixture reads both texts into rows for each test and pairs them as spans. Each
 * parameterized case names a side, a 0-based line and the rows it must reach, and lines_of turns
 * the links into "L" or "T" plus a line number. The symbol cases run place_symbols over one text
 * at a time, always with the line's kilometres.
 */
#include "commands/lsp/links.h"

#include <gtest/gtest.h>

#include "commands/lsp/place_symbols.h"
#include "testing/descriptions.h"

namespace tracciato::lsp {
namespace {

// Line numbers below count from 0 in these texts. Kilometres count up from km 5+000.
const std::string kLine = test_support::crlf({
    "[generale]",                                       // 0
    "lunghezza percorso, 10000",                        // 1
    "progressiva chilometrica uno, 0, 5000, 0",         // 2
    "[pendenze]",                                       // 3
    "pendenza, 0, 0",                                   // 4
    "pendenza, 1000, 5",                                // 5
    "pendenza, 2000, -3",                               // 6
    "[cartelli]",                                       // 7
    "cartello_indicatore, 1000, (F)",                   // 8
    "cartello_indicatore, 2950, (Ponte)",               // 9
    "[indicazioni]",                                    // 10
    "indicatori_vmax, 500, 60, 80, 80, 0, , , , 0",     // 11
    "indicatori_vmax, 2000, 90, 100, 100, 0, , , , 0",  // 12
    "[fine]",
});
// Speed runs start at 0, 700 and 2000 m, stations stand at 1500 and 3000 m, the slowdown at 900 m
// and the signals at 1020 and 2010 m. On the line, gradients start at 0, 1000 and 2000 m,
// signboards stand at 1000 and 2950 m and speed boards at 500 and 2000 m.
const std::string kTrain = test_support::crlf({
    "[generale]",                                                           // 0
    "orologio, 14 9 45",                                                    // 1
    "[vel_limite]",                                                         // 2
    "velocita, 0, 30",                                                      // 3
    "velocita, 700, 80",                                                    // 4
    "velocita, 2000, 100",                                                  // 5
    "[stazioni]",                                                           // 6
    "stazione, 1500, 7, 600, 1, 0, 0, 1,1,0, 2,1,1, 1, 14,10,0, PRIMA",     // 7
    "stazione, 3000, 2, 200, 0, 0, 0, 1,1,0, 2,1,1, 50, 14,15,0, SECONDA",  // 8
    "[rallentamenti]",                                                      // 9
    "rallentamento, 900, 50, 200, 1, 0, 0",                                 // 10
    "[segnali]",                                                            // 11
    "segnale, 1020, 1, 4, 1, 0, 0, 0, 0, 0, 0, 0",                          // 12
    "segnale, 2010, 1, 4, 1, 0, 0, 0, 0, 0, 0, 0",                          // 13
    "[fine]",
});

class Links : public ::testing::Test {
 protected:
  std::vector<TextRow> line_rows = read_rows(kLine, false);
  std::vector<TextRow> train_rows = read_rows(kTrain, true);
  // Member order initializes the two vectors above before this, and the spans point into them, so
  // the vectors must live as long as rows and must not be reallocated.
  RowsOfPair rows{line_rows, train_rows};

  // The lines the links lead to, the line's marked "L", the train's "T".
  static std::vector<std::string> lines_of(const std::vector<RowLink>& links) {
    std::vector<std::string> lines;
    lines.reserve(links.size());
    // The links keep their order, so a case also fails when the right rows come in another order.
    for (const RowLink& l : links)
      lines.push_back((l.side == Side::kLine ? "L" : "T") + std::to_string(l.span.line));
    return lines;
  }
};

// name becomes the generated test's name through the lambda passed at instantiation, so it must
// stay a valid identifier.
struct LinkCase {
  const char* name;
  Side from;
  int line;
  std::vector<std::string> to;
};

class Definitions : public Links, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(Definitions, LeadToTheLineRowsAtTheRowsPlace) {
  EXPECT_EQ(lines_of(definitions(rows, GetParam().from, GetParam().line)), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Definitions,
    ::testing::Values(
        LinkCase{"SpeedRunToTheBoardInForceWhereItStarts", Side::kTrain, 4, {"L11"}},
        LinkCase{"SpeedRunToTheBoardAtItsOwnStart", Side::kTrain, 5, {"L12"}},
        LinkCase{"SpeedRunBeforeAnyBoardToNothing", Side::kTrain, 3, {}},
        LinkCase{"StationToTheSignboardsOnItsPlatformAndTheGradientsOverIt",
                 Side::kTrain,
                 7,
                 {"L4", "L5", "L6", "L8"}},
        LinkCase{
            "StationOnAShortPlatformToItsOwnSignboardAndGradient", Side::kTrain, 8, {"L6", "L9"}},
        LinkCase{"SlowdownToWhatStandsAlongItsLength", Side::kTrain, 10, {"L4", "L5", "L8"}},
        LinkCase{"SignalToTheSignboardInItsCell", Side::kTrain, 12, {"L5", "L8"}},
        LinkCase{"SignalToTheBoardInItsCell", Side::kTrain, 13, {"L6", "L12"}},
        LinkCase{"LineBoardToTheGradientInForceNotToItself", Side::kLine, 12, {"L6"}},
        LinkCase{"RowWithoutAPositionToNothing", Side::kTrain, 1, {}},
        LinkCase{"HeaderToNothing", Side::kTrain, 6, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReferenceCase {
  const char* name;
  Side from;
  int line;
  bool declaration;
  std::vector<std::string> to;
};

class References : public Links, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(References, FindTheTrainRowsAtTheRowsPlace) {
  const ReferenceCase& c = GetParam();
  EXPECT_EQ(lines_of(references(rows, c.from, c.line, c.declaration)), c.to);
}

// The signboard at 1000 m (L8) is reached by the rows whose definitions above list it: station T7,
// slowdown T10 and signal T12. The gradient from 2000 m (L6) is reached by both stations and by
// the signal at 2010 m. From station T7 the other train rows follow T7 itself in file order.
INSTANTIATE_TEST_SUITE_P(
    Rows, References,
    ::testing::Values(
        ReferenceCase{
            "SignboardFromTheRowsLeadingToIt", Side::kLine, 8, false, {"T7", "T10", "T12"}},
        ReferenceCase{"SignboardWithItselfFirst", Side::kLine, 8, true, {"L8", "T7", "T10", "T12"}},
        ReferenceCase{
            "BoardFromItsSpeedRunAndTheSignalInItsCell", Side::kLine, 12, false, {"T5", "T13"}},
        ReferenceCase{"GradientFromEveryRowOverIt", Side::kLine, 6, false, {"T7", "T8", "T13"}},
        ReferenceCase{"StationFromTheTrainRowsOnItsPlatform",
                      Side::kTrain,
                      7,
                      true,
                      {"T7", "T5", "T10", "T12", "T13"}},
        ReferenceCase{
            "SignalFromTheStationAndSlowdownOverIt", Side::kTrain, 12, false, {"T7", "T10"}},
        ReferenceCase{"RowWithoutAPositionFromNothing", Side::kTrain, 1, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// train chooses which text is searched; the line's kilometres are passed in either case.
struct SymbolCase {
  const char* name;
  bool train;
  std::string query;
  std::vector<std::string> found;
};

class PlaceSymbols : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(PlaceSymbols, AreFoundByNameMetreOrKilometre) {
  const SymbolCase& c = GetParam();
  const std::string& text = c.train ? kTrain : kLine;
  std::vector<std::string> names;
  for (const PlaceSymbol& s :
       place_symbols(read_rows(text, c.train), text, c.query, kilometres_of(kLine)))
    names.push_back(s.name);
  EXPECT_EQ(names, c.found);
}

// Names count each kind, as in 1/2. Speed boards and gradients are not listed, so "2000" finds
// nothing in the line even though both stand there. A metre query finds the signal at 1,020 m from
// 1,050 but not from 1,070. Kilometres count up from km 5+000 at 0 m, so "km 7+010" lands at 2,010
// m and "7+950" at 2,950 m, while "0+500" lies before the line.
INSTANTIATE_TEST_SUITE_P(
    Queries, PlaceSymbols,
    ::testing::Values(
        SymbolCase{"AllStationsSignalsAndSignboardsForNoQuery",
                   true,
                   "",
                   {"station 1/2 PRIMA at 1,500 m", "station 2/2 SECONDA at 3,000 m",
                    "signal 1/2 at 1,020 m", "signal 2/2 at 2,010 m"}},
        SymbolCase{"NameInAnyCase", true, "seCONDa", {"station 2/2 SECONDA at 3,000 m"}},
        SymbolCase{"SignboardByItsText", false, "ponte", {"signboard 2/2 (Ponte) at 2,950 m"}},
        SymbolCase{"Metre", true, "1020", {"signal 1/2 at 1,020 m"}},
        SymbolCase{"MetreWithinACellsLength", true, "1,050 m", {"signal 1/2 at 1,020 m"}},
        SymbolCase{"MetreFurtherThanACellFindsNothing", true, "1070", {}},
        SymbolCase{"Kilometre", true, "km 7+010", {"signal 2/2 at 2,010 m"}},
        SymbolCase{"KilometreWithoutItsWord", false, "7+950", {"signboard 2/2 (Ponte) at 2,950 m"}},
        SymbolCase{"KilometreBeforeTheLineFindsNothing", true, "0+500", {}},
        SymbolCase{"SpeedBoardsAndGradientsAreNotSymbols", false, "2000", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tracciato::lsp
