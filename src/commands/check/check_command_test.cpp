/*
 * Tests the check against the diagnostics golden folders and against hand-written descriptions,
 * and tests the check command as a program. Folders whose compile.err begins " Errore n. " give
 * FailingPairs: the compile must fail with that code at the place compile.err shows, and
 * check_descriptions must mark exactly one finding as that error. Every folder's pair is also
 * compiled in check mode, which must find the compile's error among its own. Then one run with
 * many independent faults expects each finding in order, and a table of cases expects warnings by
 * a piece of their text. Runs of tracciato in a temporary folder check what it prints, its status,
 * and that it writes no file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "base/utf8_path.h"
#include "cli/findings.h"
#include "compile/output_files.h"
#include "compile/pipeline.h"
#include "testing/descriptions.h"
#include "testing/files.h"

namespace tracciato {

namespace {

namespace fs = std::filesystem;

// The golden folder comes from the build's TRACCIATO_GOLDEN_DIR, turned into a path through
// utf8_path.
const fs::path kGoldenDir = utf8_path(TRACCIATO_GOLDEN_DIR);

// Checks an in-memory pair read as linea.txt and treno.txt under the names Prova and 1, and
// returns the findings check_descriptions collects.
FindingList check(const std::string& line, const std::string& train, int j = 1) {
  MemoryDescription l("linea.txt", line);
  MemoryDescription t("treno.txt", train);
  return check_descriptions({l, t, {"Prova", "1"}, j});
}

// A pair of the diagnostics golden files that its compile refuses, with the error as its
// compile.err shows it: " Errore n. 25", then "F_linea.txt:5:11: error 25: ..." and, where
// the row is shown, carets under the field.
struct FailingPair {
  std::string name;
  std::string line;
  std::string train;
  // Taken from compile.err's first line, e.g. 25 from " Errore n. 25".
  int code = 0;
  // The place before ": error " on compile.err's second line, split up by read_place.
  std::string path;
  int line_number = 0;  // 0: the error concerns the whole file
  int column = 0;       // 0: the whole row
  // Whether compile.err shows the row with a caret line under it.
  bool underlined = false;
};
void PrintTo(const FailingPair& p, std::ostream* os) {
  *os << p.name;
}

// The numbers of "PATH:LINE:COLUMN" after PATH, as many as are there.
void read_place(const std::string& place, FailingPair& p) {
  std::istringstream fields(place);
  std::getline(fields, p.path, ':');
  std::string number;
  if (std::getline(fields, number, ':')) p.line_number = std::stoi(number);
  if (std::getline(fields, number, ':')) p.column = std::stoi(number);
}

// Reads a golden folder's compile.err and its two descriptions, the train always from F_1-.txt.
std::optional<FailingPair> failing_pair(const std::string& name) {
  const fs::path dir = kGoldenDir / utf8_path(name);
  std::istringstream err(test_support::read_file(dir / "compile.err"));
  std::string first;
  std::getline(err, first);
  const std::string refused = " Errore n. ";
  // A folder whose compile does not refuse the pair gives no FailingPair.
  if (!first.starts_with(refused)) return std::nullopt;
  FailingPair p;
  p.name = name;
  p.line = test_support::read_file(dir / "F_linea.txt");
  p.train = test_support::read_file(dir / "F_1-.txt");
  // The code follows the prefix directly, and std::stoi stops at the first character that is not a
  // digit.
  p.code = std::stoi(first.substr(refused.size()));
  std::string message;
  std::getline(err, message);
  // Keeps what precedes ": error ", e.g. "F_linea.txt:5:11" from "F_linea.txt:5:11: error 25:
  // ...". Without that marker, the whole line is taken as the place.
  read_place(message.substr(0, message.find(": error ")), p);
  // The row as stored, then the carets under the field.
  std::string row;
  std::string carets;
  // Underlined only if two more lines follow, and the second has '|' as its first non-blank
  // character and at least one '^', as in "      |           ^~~".
  p.underlined = std::getline(err, row) && std::getline(err, carets) &&
                 carets.find_first_not_of(' ') == carets.find('|') &&
                 carets.find('^') != std::string::npos;
  return p;
}

// Every golden pair whose compile fails: one or more for each code the compile reports.
std::vector<FailingPair> failing_pairs() {
  std::vector<FailingPair> pairs;
  // Only folders are pairs; the golden folder's other entries are skipped.
  for (const std::string& name : test_support::file_names(kGoldenDir)) {
    if (!fs::is_directory(kGoldenDir / utf8_path(name))) continue;
    if (std::optional<FailingPair> p = failing_pair(name)) pairs.push_back(std::move(*p));
  }
  return pairs;
}

// The pair compiled under the names it has in its folder, as compile.err shows them.
Scenario compile_in_its_folder(const FailingPair& p) {
  // The names the golden folders use, so that the compile's paths match those in compile.err.
  MemoryDescription line("F_linea.txt", p.line);
  MemoryDescription train("F_1-.txt", p.train);
  // memorizza_percorso compiles the pair with base name F and train 1.
  return memorizza_percorso({line, train, {"F", "1"}, 1});
}

class CheckFixtures : public ::testing::TestWithParam<FailingPair> {};

TEST_P(CheckFixtures, NamesTheCompilesOwnErrorAsReported) {
  const FailingPair& p = GetParam();
  const Scenario compiled = compile_in_its_folder(p);
  // The pair must still fail with the code compile.err records; otherwise the compile's
  // explanation is printed.
  ASSERT_EQ(compiled.errors.error_code, p.code) << compiled.errors.explanation;
  MemoryDescription line("F_linea.txt", p.line);
  MemoryDescription train("F_1-.txt", p.train);
  const FindingList list = check_descriptions({line, train, {"F", "1"}, 1});
  const auto& all = list.findings();
  // Exactly one finding is the compile's own error, and the find_if below relies on this assert to
  // dereference its result.
  ASSERT_EQ(std::count_if(all.begin(), all.end(), [](const Finding& x) { return x.reported; }), 1);
  const Finding& own =
      *std::find_if(all.begin(), all.end(), [](const Finding& x) { return x.reported; });
  EXPECT_EQ(own.code, compiled.errors.error_code);
  // The finding carries a position exactly when the compile recorded one, and then the same one.
  EXPECT_EQ(own.position.has_value(), compiled.errors.position_recorded);
  if (own.position) {
    EXPECT_EQ(*own.position, compiled.errors.error_position);
  }
  // Compared on path and line only; the column is checked against compile.err in the next test.
  EXPECT_EQ(own.where.path, compiled.errors.where.path);
  EXPECT_EQ(own.where.line, compiled.errors.where.line);
}

TEST_P(CheckFixtures, PointsAtTheFieldThatRaisedTheCode) {
  const FailingPair& p = GetParam();
  const Scenario compiled = compile_in_its_folder(p);
  const SourceLocation& at = compiled.errors.where;
  // The compile's place must match the one compile.err shows, with 0 for a line or column it does
  // not give.
  EXPECT_EQ(at.path, p.path);
  EXPECT_EQ(at.line, p.line_number);
  EXPECT_EQ(at.column, p.column);
  // The carets' width is the field's as shown, tabs widened and a long row cut.
  EXPECT_EQ(!at.source.empty() && at.end_column > at.column, p.underlined) << at.source;
}

// One instance per failing golden folder, named after it.
INSTANTIATE_TEST_SUITE_P(EveryFailingGoldenPair, CheckFixtures,
                         ::testing::ValuesIn(failing_pairs()),
                         [](const auto& info) { return info.param.name; });

// A description pair and the names it is read under.
struct Pair {
  std::string name;
  std::string line_path;
  std::string line;
  std::string train_path;
  std::string train;
};
void PrintTo(const Pair& p, std::ostream* os) {
  *os << p.name;
}

// Every pair of the diagnostics golden files.
std::vector<Pair> every_pair() {
  // Every golden folder, failing or not, each named "golden_" followed by the folder's name.
  std::vector<Pair> pairs;
  for (const std::string& name : test_support::file_names(kGoldenDir)) {
    const fs::path dir = kGoldenDir / utf8_path(name);
    if (!fs::is_directory(dir)) continue;
    pairs.push_back({"golden_" + name, "F_linea.txt", test_support::read_file(dir / "F_linea.txt"),
                     "F_1-.txt", test_support::read_file(dir / "F_1-.txt")});
  }
  return pairs;
}

class CompileAndCheckingRun : public ::testing::TestWithParam<Pair> {};

// The checking run alone, without the compile that check_descriptions adds: what it finds
// of itself. The compile is the whole of it, the encoding of its files included.
TEST_P(CompileAndCheckingRun, AgreeOnWhetherAndWhereThePairFails) {
  const Pair& p = GetParam();
  MemoryDescription line(p.line_path, p.line);
  MemoryDescription train(p.train_path, p.train);
  // Names F and 1, as in compile_in_its_folder.
  const BuildRequest request{line, train, {"F", "1"}, 1};
  const Scenario compiled = memorizza_percorso(request);
  // A pair that compiles must also encode without throwing.
  if (!compiled.errors.failed()) {
    EXPECT_NO_THROW(encode_build(compiled, "F", "1"));
  }
  FindingList checked;
  // The same pair compiled in check mode, with its findings collected into checked.
  memorizza_percorso({line, train, {"F", "1"}, 1, CompileMode::kCheck, &checked});
  if (!compiled.errors.failed()) {
    // A pair the compile takes must give the checking run no error either.
    EXPECT_EQ(checked.errors(), 0);
    return;
  }
  const ErrorState& own = compiled.errors;
  // The checking run must find an error with the compile's code at the same path and line; the
  // column is not compared.
  EXPECT_TRUE(std::any_of(checked.findings().begin(), checked.findings().end(),
                          [&](const Finding& f) {
                            return f.error && f.code == own.error_code &&
                                   f.where.path == own.where.path && f.where.line == own.where.line;
                          }))
      << "the compile's error " << own.error_code << " at " << own.where.path << ":"
      << own.where.line << " (" << own.explanation << ") is not among the check's "
      << checked.errors() << " errors";
}

// One instance per golden folder.
INSTANTIATE_TEST_SUITE_P(EveryPair, CompileAndCheckingRun, ::testing::ValuesIn(every_pair()),
                         [](const auto& info) { return info.param.name; });

// One expected finding: error or warning, the code (0 for each warning here), the file and the
// line.
struct Expected {
  bool error;
  int code;
  const char* file;
  int line;
};

TEST(Check, FindsEveryIndependentFaultInOneRun) {
  const std::string line = test_support::crlf(
      {"[generale]", "lunghezza percorso,  10000", "ripetizione segnali 7 codici,  0  ,0",
       "[curve]", "curvas5,  300,  100", "curvad,  2000,  500", "curvas4,  350,  100",
       "pendenza,   0,    0", "pendneza,  450,   2", "pendenza,  3000,   -5",
       "pendenza,  2000,   -5", "pendenza,  99000,   -5",
       "indicatori_vmax,  925,  60,  80,  80,  0,  ,  ,  ,  0", "cartello_indicatore,  850,   (F)",
       "cartello_indicatore,  850,   (G)", "montagna, 1x00, 1550, 12", "[fine]"});
  const std::string train = test_support::crlf(
      {"[generale]", "velocita,  0, 30", "velocita,  900, 80", "velocita,  500, 80",
       "stazione,  75,  2,  200,  0, 0, 0,  1,1,0,  2,1,1,    0,  14,10, 0, X",
       "stazione,  1000,  2,  250,  0, 0, 0,  1,1,0,  2,1,1,    0,  14,10, 0, Y",
       "segnale,  1950,   1, 4, 1,  0, 0,    0,  0,0,0, 0",
       "segnale,  1950,   1, 4, 1,  0, 0,    0,  0,0,0, 0",
       "rallentamento,   0,    50,  200, 1,  0,  0", "[fine]"});
  const FindingList list = check(line, train);
  std::vector<Expected> got;
  // The c_str pointers stay valid because list, which holds the paths, outlives got.
  for (const Finding& f : list.findings())
    got.push_back({f.error, f.code, f.where.path.c_str(), f.where.line});
  const std::vector<Expected> expected = {
      {true, 5, "linea.txt", 3},   {true, 103, "linea.txt", 6}, {false, 0, "linea.txt", 7},
      {false, 0, "linea.txt", 9},  {false, 0, "linea.txt", 11}, {true, 15, "linea.txt", 12},
      {false, 0, "linea.txt", 13}, {true, 6, "linea.txt", 15},  {true, 25, "linea.txt", 16},
      {false, 0, "treno.txt", 4},  {true, 8, "treno.txt", 5},   {true, 9, "treno.txt", 6},
      {true, 16, "treno.txt", 8},  {false, 0, "treno.txt", 0},  {false, 0, "treno.txt", 0},
      {false, 0, "treno.txt", 0},  {false, 0, "treno.txt", 0},  {false, 0, "treno.txt", 0},
      {true, 1250, "treno.txt", 9}};
  // Asserted, so the loop below never reads past either vector.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    // Streams the index, so that a failure names the finding that differs.
    EXPECT_EQ(got[i].error, expected[i].error) << i;
    EXPECT_EQ(got[i].code, expected[i].code) << i;
    EXPECT_STREQ(got[i].file, expected[i].file) << i;
    EXPECT_EQ(got[i].line, expected[i].line) << i;
  }
  // The first finding, error 5 at linea.txt:3, is the one the compile reports.
  EXPECT_TRUE(list.findings().front().reported);
}

TEST(Check, StationsPastTheSignboardRecordsAreSkippedWithoutABlankFinding) {
  // 78 signboards from 1,000 m in steps of 100 m, up to 8,700 m.
  std::vector<std::string> signboards(78);
  for (std::size_t i = 0; i < signboards.size(); ++i) {
    signboards[i] = "cartello_indicatore,  " + std::to_string(1000 + 100 * i) + ", (X)";
  }
  // The fields after a station's position; each station row below puts its own position in front.
  const std::string station = ",  2,  200,  0, 0, 0,  1,1,0,  2,1,1,    0,  14,10, 0, S";
  const FindingList list = check(
      test_support::line_description(signboards, 20000),
      test_support::train_description({"velocita,  0,  30", "stazione,  1000" + station,
                                       "stazione,  2000" + station, "stazione,  3000" + station}));
  std::vector<std::int32_t> error_codes;
  for (const Finding& f : list.findings()) {
    if (f.error) error_codes.push_back(f.code);
  }
  // Error 10 must be the only error: the stations add none.
  EXPECT_EQ(error_codes, std::vector<std::int32_t>{10});
}

// One warning case: the pair, a piece of text some warning must hold, the j passed to check, and
// how many errors to expect.
struct WarningCase {
  const char* name;
  std::string line;
  std::string train;
  const char* says;  // empty: no warning at all
  int j = 1;
  int errors = 0;
};
void PrintTo(const WarningCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckWarnings : public ::testing::TestWithParam<WarningCase> {};

// All messages, one per line, for SCOPED_TRACE to show when a case fails.
std::string all_messages(const FindingList& list) {
  std::string text;
  for (const Finding& f : list.findings()) text += f.message + "\n";
  return text;
}

TEST_P(CheckWarnings, AreTold) {
  const WarningCase& c = GetParam();
  const FindingList list = check(c.line, c.train, c.j);
  SCOPED_TRACE(all_messages(list));
  // The error count is checked even in cases that expect a warning.
  EXPECT_EQ(list.errors(), c.errors);
  // An empty says expects no warning at all.
  if (std::string(c.says).empty()) {
    EXPECT_EQ(list.warnings(), 0);
    return;
  }
  // Passes if any warning, as opposed to an error, contains says; other warnings are allowed
  // alongside it.
  EXPECT_TRUE(std::any_of(list.findings().begin(), list.findings().end(), [&](const Finding& f) {
    return !f.error && f.message.find(c.says) != std::string::npos;
  }));
}

// A line description with no rows of its own.
const std::string kLine = test_support::line_description({});
// A train with every row a train needs, so that it draws no warning of its own.
const std::string kTrain = test_support::train_description(
    {"percentuale massa frenata, 105", "numero vetture, 4", "orologio, 14 9 45", "sabbia, 100",
     "aderenza, 0, 100", "velocita, 0, 30",
     "stazione, 5000, 26, 200, 0,0,0, 1,1,0, 2,1,1, 0, 14,10,0, S"});
// A signal at 1,950 m; SignalMarksOverSignalMarks adds a second one 100 m on, at 2,050 m.
const std::string kSignal = "segnale,  1950,   1, 4, 1,  0, 0,    0,  0,0,0, 0";

// Each case names one warning by its text. GradientAtTheBound, at -60 per mille, expects none,
// while 61 per mille warns, so 60 itself is allowed. CurvesWithoutGeometryAreExpected passes j 0,
// and two cases each expect one error besides their warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckWarnings,
    ::testing::Values(
        WarningCase{"Clean", kLine, kTrain, ""},
        WarningCase{"CurvesWithoutGeometryAreExpected",
                    test_support::line_description({"curvas5, 300, 100"}), kTrain, "", 0},
        WarningCase{"OneWarningPerMistypedLine",
                    test_support::line_description({"pendneza, 450, 2"}), kTrain,
                    "names no row kind"},
        WarningCase{"MistypedTrainKeyword", kLine,
                    test_support::train_description({"velocta, 0, 30"}), "names no row kind"},
        WarningCase{
            "MountainsOutOfOrder",
            test_support::line_description({"montagna, 3000, 3500, 2", "montagna, 1000, 1500, 2"}),
            kTrain, "does not come after"},
        WarningCase{"CurveDropped",
                    test_support::line_description({"curvas5, 2000, 500", "curvad5, 300, 100"}),
                    kTrain, "dropped"},
        WarningCase{"AdhesionOutOfOrder", kLine,
                    test_support::train_description({"aderenza, 900, 100", "aderenza, 900, 90"}),
                    "does not come after"},
        WarningCase{"StationsOutOfOrder", kLine,
                    test_support::train_description(
                        {"stazione, 5000, 2, 200, 0,0,0, 1,1,0, 2,1,1, 0, 14,10,0, A",
                         "stazione, 1000, 27, 200, 0,0,0, 1,1,0, 2,1,1, 0, 14,10,0, B"}),
                    "does not come after", 1, 1},
        WarningCase{"OffGrid", kLine, test_support::train_description({"velocita, 75, 30"}),
                    "not on a multiple of 50"},
        WarningCase{"TrainWithoutItsRows", kLine,
                    test_support::train_description({"velocita, 0, 30"}),
                    "the train has no cars row (\"numero vetture\"): it takes 0"},
        WarningCase{"TrainWithoutStations", kLine,
                    test_support::train_description({"velocita, 0, 30"}),
                    "the train has no station row (\"stazione\"): its timetable is empty"},
        WarningCase{"StationNameSavedAsUtf8", kLine,
                    test_support::train_description(
                        {"stazione, 5000, 26, 200, 0,0,0, 1,1,0, 2,1,1, 0, 14,10,0, CITT\xC3\x80"}),
                    "the station name \"CITT\xC3\x80\" is UTF-8 text"},
        WarningCase{"SignboardSavedAsUtf8",
                    test_support::line_description({"cartello_indicatore, 1700, (CITT\xC3\x80)"}),
                    kTrain, "is UTF-8 text, which the simulator shows byte for byte"},
        WarningCase{"MountainEndingBeforeItStarts",
                    test_support::line_description({"montagna, 3000, 2500, 2"}), kTrain,
                    "the mountain stretch from 3,000 m ends at 2,500 m, before it starts"},
        WarningCase{"GradientSteeperThanAnyRailway",
                    test_support::line_description({"pendenza, 1000, 61"}), kTrain,
                    "the gradient of 61 per mille at 1,000 m is steeper than 60 per mille"},
        WarningCase{"GradientAtTheBound", test_support::line_description({"pendenza, 1000, -60"}),
                    kTrain, ""},
        WarningCase{"SpeedFasterThanAnyLine", kLine,
                    test_support::train_description({"velocita, 0, 30", "velocita, 1000, 400"}),
                    "the speed limit of 400 km/h at 1,000 m is above 350 km/h"},
        WarningCase{"CurveOfMoreThanAFullCircle",
                    test_support::line_description({"curvad6, 300, 2200"}), kTrain,
                    "the curve at 300 m turns 378 degrees in 2,200 m, more than a full circle"},
        WarningCase{"PlatformLongerThanAnyPlatform", kLine,
                    test_support::train_description(
                        {"stazione, 5000, 26, 1100, 0,0,0, 1,1,0, 2,1,1, 0, 14,10,0, S"}),
                    "the platform of 1,100 m at 5,000 m is longer than 1,000 m"},
        WarningCase{"NoGeneralInTrain", kLine, test_support::crlf({"velocita, 0, 30", "[fine]"}),
                    "no \"[generale]\""},
        WarningCase{"NoSignalRepetition",
                    test_support::line_description_with({"lunghezza percorso, 10000"}, {}), kTrain,
                    "without a signal-repetition row"},
        WarningCase{"SignalMarksOverSignalMarks", kLine,
                    test_support::train_description(
                        {kSignal, "segnale,  2050,   1, 4, 1,  0, 0,    0,  0,0,0, 0"}),
                    "approach marks overwrite those already at 1,850 m, 1,750 m, 1,650 m"},
        WarningCase{"StationMarkerOverSignboard",
                    test_support::line_description({"cartello_indicatore, 1000, (F)"}),
                    test_support::train_description(
                        {"stazione, 1000, 2, 200, 0,0,0, 1,1,0, 2,1,1, 0, 14,10,0, A"}),
                    "marker at its platform end replaces a signboard"},
        WarningCase{"RowRunningOnIntoTheNextLine", kLine,
                    test_support::train_description(
                        {"stazione, 5000, 26, 200, 0,0,0, 1,1,0, 2,1,1, 0, 14,10", "0, S"}),
                    "the station row has only 15 fields on its line: the compile reads the other "
                    "2 from line 3"},
        WarningCase{"RowWithMoreFieldsThanItTakes",
                    test_support::line_description({"pendenza, 1000, 2, 3000, 4"}), kTrain,
                    "the gradient row has 4 fields but takes 2"},
        WarningCase{"KeywordHoldingATab", test_support::line_description({"pendenza\t1000, 2"}),
                    kTrain, "the gradient row holds a tab, which is no separator", 1, 1},
        WarningCase{"FileBeginningWithAByteOrderMark", "\xEF\xBB\xBF" + kLine, kTrain,
                    "the file begins with a UTF-8 byte-order mark"},
        WarningCase{"SignboardTextInHeaderRecordZero",
                    test_support::line_description(
                        [] {
                          std::vector<std::string> rows;
                          rows.reserve(81);
                          // 81 signboards from 1,000 m to 9,000 m in steps of 100 m, three more
                          // than the 78 of the test above.
                          for (int i = 0; i < 81; ++i) {
                            rows.push_back("cartello_indicatore, " +
                                           std::to_string(1000 + 100 * i) + ", (X)");
                          }
                          return rows;
                        }(),
                        20000),
                    test_support::train_description({"velocita, 0, 30"}),
                    "this signboard's text lands in header record 0"},
        WarningCase{"SlowdownWithoutEnd", kLine,
                    test_support::train_description({"rallentamento, 4000, 50, -500, 1, 0, 0"}),
                    "has no end before the end of the track"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without LINE and TRAIN, check takes the embedded scenario, which must give no finding.
TEST(Check, EmbeddedScenarioChecksClean) {
  // An empty temporary folder, so no description on disk can be picked up.
  test_support::TempDir dir;
  const auto run = test_support::run_tracciato({"check"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "0 errors, 0 warnings\n");
  // Check writes nothing, so the folder stays empty.
  EXPECT_TRUE(test_support::file_names(dir.path()).empty());
}

TEST(Check, CommandLine) {
  test_support::TempDir dir;
  test_support::write_file(dir / "P_linea.txt",
                           test_support::line_description({"pendenza, 4x0, 2"}));
  test_support::write_file(dir / "P_1-.txt", kTrain);
  auto run = test_support::run_tracciato({"check", "P_linea.txt", "P_1-.txt"}, dir.path());
  EXPECT_EQ(run.status, 1);
  // The text shows the row with its line number and carets under the three characters of "4x0",
  // then the note marking the compile's error and the explain hint.
  EXPECT_EQ(run.out,
            "P_linea.txt:5:11: error 25: the position of the gradient row, \"4x0\", is not a whole "
            "number\n"
            "    5 | pendenza, 4x0, 2\n"
            "      |           ^~~\n"
            "note: this is the error compile reports\n"
            "1 error, 0 warnings\n"
            "`tracciato explain CODE` tells what a code means and how to fix it\n");
  run = test_support::run_tracciato({"check", "P_linea.txt", "P_1-.txt", "--format", "json"},
                                    dir.path());
  EXPECT_EQ(run.status, 1);
  // In JSON, the same field spans column 11 to end_column 14, that is 11 plus the three
  // characters, and "reported" is true.
  EXPECT_EQ(
      run.out,
      "[\n  {\"file\": \"P_linea.txt\", \"line\": 5, \"column\": 11, \"end_column\": 14, "
      "\"severity\": \"error\", \"code\": 25, \"position\": null, \"message\": \"the position of "
      "the gradient row, \\\"4x0\\\", is not a whole number\", \"hint\": null, \"reported\": "
      "true}\n]\n");
  // Alone, the line is checked with the train beside it, and finds the same error.
  EXPECT_EQ(test_support::run_tracciato({"check", "P_linea.txt"}, dir.path()).status, 1);
  // An unknown format is a usage error, with status 2.
  EXPECT_EQ(test_support::run_tracciato({"check", "--format", "xml"}, dir.path()).status, 2);
  // A folder named as a line exists but cannot be read, giving status 3.
  std::filesystem::create_directory(dir / "D_linea.txt");
  EXPECT_EQ(
      test_support::run_tracciato({"check", "D_linea.txt", "P_1-.txt", "--train", "1"}, dir.path())
          .status,
      3);
  // Only the inputs remain: check writes no file.
  EXPECT_EQ(test_support::file_names(dir.path()),
            (std::vector<std::string>{"D_linea.txt", "P_1-.txt", "P_linea.txt"}));
}

TEST(Check, AnUnreadableDescriptionIsStillAJsonArray) {
  test_support::TempDir dir;
  test_support::write_file(dir / "P_1-.txt", kTrain);
  std::filesystem::create_directory(dir / "D_linea.txt");
  // Even with a read problem, the JSON output must be an array holding one finding whose file is
  // the path and whose other place fields are null.
  const auto run = test_support::run_tracciato(
      {"check", "D_linea.txt", "P_1-.txt", "--train", "1", "--format", "json"}, dir.path());
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out,
            "[\n  {\"file\": \"D_linea.txt\", \"line\": null, \"column\": null, \"end_column\": "
            "null, \"severity\": \"error\", \"code\": null, \"position\": null, \"message\": "
            "\"cannot read D_linea.txt: it is a directory\", \"hint\": null, \"reported\": "
            "false}\n]\n");
  // The same message also goes to standard error.
  EXPECT_EQ(run.err, "tracciato: cannot read D_linea.txt: it is a directory\n");
}

// One case of the command line: the words after "check", and all it prints.
struct CommandLineCase {
  const char* name;
  std::vector<std::string> args;
  // The exit status expected.
  int status;
  std::string out;
  std::string err;
};
void PrintTo(const CommandLineCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// What a clean check prints on standard output.
const std::string kClean = "0 errors, 0 warnings\n";
// The usage line for a problem with the arguments, which these cases expect on standard error with
// status 2.
std::string usage(const std::string& problem) {
  return "usage: tracciato check: " + problem + " (tracciato --help for more)\n";
}

// Beside one another: the pair P with a second, older train; a line and a train alone; a
// folder named as a line; a file named as neither.
TEST_P(CheckCommandLine, FindsThePairOrSaysWhy) {
  const CommandLineCase& c = GetParam();
  test_support::TempDir dir;
  // U has one train beside it (U_5-.txt) and Solo has none. Orfano_1-.txt has no line, and
  // appunti.txt fits neither name pattern.
  for (const char* line : {"P_linea.txt", "U_linea.txt", "Solo_linea.txt"}) {
    test_support::write_file(dir / line, kLine);
  }
  for (const char* train : {"P_1-.txt", "P_2-.txt", "U_5-.txt", "Orfano_1-.txt", "appunti.txt"}) {
    test_support::write_file(dir / train, kTrain);
  }
  // P_2-.txt is set two hours back and P_1-.txt one hour back, so P_1-.txt is the train changed
  // last.
  const auto now = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(dir / "P_2-.txt", now - std::chrono::hours(2));
  std::filesystem::last_write_time(dir / "P_1-.txt", now - std::chrono::hours(1));
  // A folder named as a line, for the unreadable case.
  std::filesystem::create_directory(dir / "D_linea.txt");
  std::vector<test_support::Arg> args = {"check"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  // Runs in the folder, so the bare names resolve beside one another.
  const auto run = test_support::run_tracciato(args, dir.path());
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
}

// AMissingLineOffersTheNearestName gets past the arguments to the compile, which reports error 101
// with a help line and status 1. Argument problems give status 2, and the unreadable folder gives
// 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCommandLine,
    ::testing::Values(
        CommandLineCase{"ATrainAloneGoesWithTheLineBesideIt", {"P_1-.txt"}, 0, kClean, ""},
        CommandLineCase{"ALineAloneGoesWithItsOneTrain", {"U_linea.txt"}, 0, kClean, ""},
        CommandLineCase{"ALineAloneTakesTheTrainChangedLastAndSaysSo",
                        {"P_linea.txt"},
                        0,
                        kClean,
                        "tracciato: P_linea.txt has 2 trains beside it; P_1-.txt, the one "
                        "changed last, is taken\n"},
        CommandLineCase{"ALineWithoutATrainBesideIt",
                        {"Solo_linea.txt"},
                        2,
                        "",
                        usage("no train description beside Solo_linea.txt (Solo_NUMBER-.txt); "
                              "give LINE and TRAIN")},
        CommandLineCase{"ATrainWithoutItsLineBesideIt",
                        {"Orfano_1-.txt"},
                        2,
                        "",
                        usage("no line description beside Orfano_1-.txt: Orfano_linea.txt is "
                              "not there; give LINE and TRAIN")},
        CommandLineCase{"AMissingDescriptionAloneOffersTheNearestName",
                        {"P_10-.txt"},
                        2,
                        "",
                        usage("P_10-.txt does not exist; did you mean P_1-.txt?")},
        CommandLineCase{"AFileNamedAsNoDescription",
                        {"appunti.txt"},
                        2,
                        "",
                        usage("cannot tell whether appunti.txt is a line (NAME_linea.txt) or a "
                              "train (NAME_NUMBER-.txt): give LINE and TRAIN")},
        CommandLineCase{"StandardInputAlone",
                        {"-"},
                        2,
                        "",
                        usage("a description from standard input needs the other one named: "
                              "give LINE and TRAIN")},
        CommandLineCase{"TrainAndLineSwapped",
                        {"P_1-.txt", "P_linea.txt"},
                        2,
                        "",
                        usage("P_1-.txt names a train and P_linea.txt a line: they are swapped; "
                              "the line comes first: tracciato check P_linea.txt P_1-.txt")},
        CommandLineCase{"AMissingLineOffersTheNearestName",
                        {"P_line.txt", "P_1-.txt", "--base", "P"},
                        1,
                        "P_line.txt: error 101: the line description does not exist\n"
                        "note: this is the error compile reports\n"
                        "help: did you mean \"P_linea.txt\"?\n"
                        "1 error, 0 warnings\n"
                        "`tracciato explain CODE` tells what a code means and how to fix it\n",
                        ""},
        CommandLineCase{"ALineThatIsADirectory",
                        {"D_linea.txt", "P_1-.txt", "--train", "1"},
                        3,
                        "",
                        "tracciato: cannot read D_linea.txt: it is a directory\n"},
        CommandLineCase{"MoreThanTwoDescriptions",
                        {"P_linea.txt", "P_1-.txt", "P_2-.txt"},
                        2,
                        "",
                        usage("check takes LINE and TRAIN, one of them, or nothing")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tracciato
