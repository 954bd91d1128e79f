/*
 * Runs the program's dump command as a child process on files that the program itself compiled
 * from a small hand-made scenario. Each suite's SetUpTestSuite builds those files once into the
 * temporary folder shared through the static dir_; DumpDiff and DumpGolden call the base setup and
 * then add their own variants to the folder. The tests check single decoded lines, thinning and
 * --all, JSON read through jq, range edges, damaged and changed bytes, kind detection from bytes,
 * --diff output and statuses, refusal of text, usage statuses, and whole outputs against golden
 * texts. Tests that alter bytes work on copies in their own TempDir, so the shared files stay as
 * compiled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/utf8_path.h"
#include "platform/terminal.h"
#include "platform/testing/system.h"
#include "testing/descriptions.h"
#include "testing/files.h"

namespace tracciato {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::run_tracciato;
using test_support::write_file;

// These names follow the NAME_NUMBER.sim, NAME_NUMBER.dat and NAME_linea.dat patterns that dump
// reads kinds from; compiling Prova_linea.txt with Prova_1-.txt yields them.
const char* const kHeader = "Prova_1.sim";
const char* const kCells = "Prova_1.dat";
const char* const kGeometry = "Prova_linea.dat";
// The bytes of one cell.
constexpr std::size_t kCell = 15;

// A small scenario whose every object an author can place by hand: 10 km of route, the
// line's kilometres counting up from km 135+000 at 0 m.
std::string prova_line() {
  // The kilometre row puts km 135+000 at 0 m, so 5,000 m on the route shows as km 140+000 and
  // 4,900 m as km 139+900 in the station case below.
  return test_support::line_description_with(
      {"lunghezza percorso,    10000", "progressiva chilometrica uno,    0,    135000,    0",
       "ripetizione segnali 4 codici,    0    ,0"},
      {"curvad5,  300,  100", "pendenza,   0,    5", "pendenza,  2000,   -3",
       "montagna,   1100,  1550,  12", "indicatori_vmax,  900,  60,  80,  80,  0,  ,  ,  ,  0",
       "cartello_indicatore,  1700,  TESTO"});
}

std::vector<std::string> prova_train_rows() {
  // Worked values used by the cases: the station at 5,000 m with a 200 m platform spans 4,900 to
  // 5,100 m; a departure of 14 h 10 min is 14 × 3600 + 10 × 60 = 51000 seconds; the clock row
  // gives 14:09:45; the slowdown starts at 7,000 m and is 200 m long, so it ends at 7,200 m.
  return {"numero vetture,    4",
          "percentuale massa frenata,    105",
          "sabbia,    100",
          "orologio,    14              9             45 ",
          "aderenza,   0,    100",
          "velocita,       0,    120",
          "stazione,    5000,  2,  200,  0, 0, 0,  1,1,0,  2,1,1,   60,  14,10, 0, PROVA",
          "rallentamento,   7000,    50,  200, 1,  1,  0",
          "segnale,  3000,   1, 4, 1,  0, 0,    1,  3,1,0, 0"};
}

std::string prova_train() {
  return test_support::train_description(prova_train_rows());
}

// The compiled files of the small scenario, built once by the program itself.
class DumpCommand : public ::testing::Test {
 protected:
  // Runs once per suite. Each derived fixture's own suite calls this again, and the new TempDir
  // replaces, and so deletes, the previous one.
  static void SetUpTestSuite() {
    dir_ = std::make_unique<test_support::TempDir>();
    const fs::path d = dir_->path();
    write_file(d / "Prova_linea.txt", prova_line());
    write_file(d / "Prova_1-.txt", prova_train());
    const auto run =
        run_tracciato({"compile", "Prova_linea.txt", "Prova_1-.txt", "--out", d, "-w"}, d);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  // Resetting the pointer deletes the folder with everything the suite wrote into it.
  static void TearDownTestSuite() { dir_.reset(); }

  static fs::path file(const std::string& name) { return dir_->path() / name; }

  // Runs in dir_, so bare file names such as kCells resolve to the compiled files.
  static test_support::ProgramRun dump(std::vector<test_support::Arg> args) {
    args.insert(args.begin(), "dump");
    return run_tracciato(args, dir_->path());
  }

  // Shared by every test of the current suite, including the files that DumpDiff, DumpGolden and
  // some tests add to it.
  static std::unique_ptr<test_support::TempDir> dir_;
};

std::unique_ptr<test_support::TempDir> DumpCommand::dir_;

std::vector<std::string> lines_of(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line that starts with `key` ("cell 61:", "record 1:"), flagged or not.
std::string line_of(const std::string& out, const std::string& key) {
  for (const std::string& line : lines_of(out)) {
    // A flagged line starts with "! ", so both forms are matched and the caller can tell them
    // apart by the first character.
    if (line.starts_with(key) || line.starts_with("! " + key)) return line;
  }
  // The placeholder names the missing key, so a failed match shows which line was absent, and
  // ThinnedUnlessAll compares against it exactly.
  return "(no line " + key + ")";
}

std::size_t lines_starting(const std::string& out, const std::string& prefix) {
  std::size_t n = 0;
  for (const std::string& line : lines_of(out)) n += line.starts_with(prefix) ? 1 : 0;
  return n;
}

::testing::AssertionResult shows(const std::string& line, const std::string& part) {
  // An AssertionResult rather than a bool, so a failure prints the whole line that lacked the
  // part.
  if (line.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no '" << part << "' in: " << line;
}

// One item of a dump and what its line must say, in the author's terms.
struct ShownCase {
  const char* name;
  const char* file;
  std::vector<std::string> args;
  const char* line;
  std::vector<std::string> parts;
};
// Test output names each case instead of printing its fields.
void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << c.name;
}

class DumpShows : public DumpCommand, public ::testing::WithParamInterface<ShownCase> {};

// Every case needs status 0, an unflagged line and each listed part somewhere on that one line.
TEST_P(DumpShows, WhatTheDescriptionsSay) {
  std::vector<test_support::Arg> args = {GetParam().file};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const auto run = dump(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string line = line_of(run.out, GetParam().line);
  EXPECT_FALSE(line.starts_with("!")) << line;
  for (const std::string& part : GetParam().parts) EXPECT_TRUE(shows(line, part));
}

// Worked spans for cell i, which holds what stands at (i - 1) × 50 m: cell 19 gives 900 m for the
// board, cell 35 gives 1,700 m for the signboard, cell 117 gives 5,800 m for the warning (7,000 -
// 1,200) and cell 145 gives 7,200 m for the end. The free records start at offset 73, which is 34
// bytes of record 0 plus 39 of record 1.
INSTANTIATE_TEST_SUITE_P(
    EveryRecordKind, DumpShows,
    ::testing::Values(
        // Kind 2, 200 m of platform around 5,000 m; departure 14:10:00.
        ShownCase{"StationWithPlatformInMetresAndKilometres",
                  kHeader,
                  {},
                  "record 1:",
                  {"4,900\u20135,100 m", "station:", "kind=2",
                   "platform_start=4900 (4,900 m, km 139+900)",
                   "platform_end=5100 (5,100 m, km 140+100)", "position=5000 (5,000 m, km 140+000)",
                   "name=\"PROVA\"", "stop_duration=60", "departure_time=51000 (14:10:00)"}},
        ShownCase{"FreeRecordsAfterTheStationAsOneLine",
                  kHeader,
                  {},
                  "records 2 to 79 free",
                  {", from offset 73"}},
        ShownCase{"EachFreeRecordWithAll", kHeader, {"--all"}, "record 79,", {"free:"}},
        ShownCase{"SignboardTextInRecord80", kHeader, {}, "record 80,", {"text=\"TESTO\""}},
        ShownCase{
            "TrainValuesWithTheirUnits",
            kHeader,
            {},
            "record 84,",
            {"braked_mass_percentage=105 (105 %)", "route_length=10000 (10,000 m)", "car_count=4"}},
        ShownCase{"IdentityWithItsStamp",
                  kHeader,
                  {},
                  "record 85,",
                  {"base_name=\"Prova\"", "format_stamp=610", "competition_code_st="}},
        ShownCase{
            "SignallingWithTheStartClock",
            kHeader,
            {},
            "record 86,",
            {"train_number=\"1\"", "sand=100", "clock_hours=14", "clock_seconds=45 (14:09:45)"}},
        ShownCase{"CellOneWithItsStamp", kCells, {}, "cell 1:", {"format_stamp=5121"}},
        // Cell i holds what stands at (i - 1) × 50 m; its own span is i × 50 m on.
        ShownCase{"SignalAtItsOwnMetre",
                  kCells,
                  {},
                  "cell 61:",
                  {"3,050\u20133,100 m", "signal at 3,000 m", "aspects_1=43 (left 4, right 3)",
                   "aspects_2=11 (left 1, right 1)", "sides=4 (rapp 0, left kind 1, right kind 1)",
                   "timer=0", "speed=24 (120 km/h)", "gradient=97 (-3 \u2030)"}},
        ShownCase{"ApproachMarkPointsAtItsSignal",
                  kCells,
                  {},
                  "cell 55:",
                  {"approach_mark=43 (signal at 3,000 m)"}},
        ShownCase{"StationMarkerAtThePlatformEnd",
                  kCells,
                  {},
                  "cell 101:",
                  {"station marker for the platform ending at 5,100 m", "station_record=1"}},
        ShownCase{"ApproachMarkPointsAtItsStation",
                  kCells,
                  {},
                  "cell 100:",
                  {"approach_mark=81 (station marker in cell 101)"}},
        ShownCase{"SlowdownWarning1200MetresAhead",
                  kCells,
                  {},
                  "cell 117:",
                  {"slowdown warning at 5,800 m", "speed_limit=50 (50 km/h)"}},
        ShownCase{"SlowdownAdvanceNumbered", kCells, {}, "cell 116:", {"advance=1"}},
        ShownCase{"SlowdownStart",
                  kCells,
                  {},
                  "cell 141:",
                  {"slowdown start at 7,000 m", "speed_limit=50 (50 km/h)", "f_tt=1"}},
        ShownCase{
            "SlowdownEndAfterItsLength", kCells, {}, "cell 145:", {"slowdown end at 7,200 m"}},
        ShownCase{
            "CodeMarkerBeforeTheSlowdown", kCells, {}, "cell 136:", {"code marker", "code=180"}},
        ShownCase{
            "BoardWithItsSpeeds",
            kCells,
            {},
            "cell 19:",
            {"maximum-speed indicator board at 900 m", "speeds_1=1200 (left 60 km/h, right 0 km/h)",
             "speeds_2=1600 (left 80 km/h, right 0 km/h)", "stripes=0"}},
        ShownCase{
            "MountainMarkerWithItsKind", kCells, {}, "cell 25:", {"mountain marker", "mountain=2"}},
        ShownCase{"SignboardCellNamesItsRecord",
                  kCells,
                  {},
                  "cell 35:",
                  {"signboard at 1,700 m", "text_record=80"}},
        ShownCase{"ProfilesOfAnEmptyCell",
                  kCells,
                  {"--all"},
                  "cell 0:",
                  {"0\u201350 m", "nothing:", "speed=24 (120 km/h)", "gradient=105 (5 \u2030)",
                   "adhesion=100"}},
        ShownCase{"GeometrySeed",
                  kGeometry,
                  {"--all"},
                  "metre 1:",
                  {"lateral=0 m (tag 2) along=1 m (tag 2)"}},
        ShownCase{"GeometryStraightUpToTheCurve",
                  kGeometry,
                  {},
                  "metre 300:",
                  {"lateral=0 m (tag 5) along=300 m (tag 5)"}},
        // The curve turns away by millimetres at first.
        ShownCase{"GeometryToTheMillimetre",
                  kGeometry,
                  {"--all"},
                  "metre 302:",
                  {"lateral=0.006 m (tag 5) along=302 m (tag 5)"}},
        ShownCase{"GeometryLastMetresEmpty",
                  kGeometry,
                  {},
                  "metre 17000:",
                  {"lateral=empty (tag 0) along=empty (tag 0)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// 17,000 m of cells at 50 m each gives cells 0 to 340, and the geometry has metres 0 to 17000.
// Without --all, the empty cell 0 and the plain metre 150 are not shown.
TEST_F(DumpCommand, ThinnedUnlessAll) {
  const auto cells = dump({kCells});
  EXPECT_EQ(line_of(cells.out, "cell 0:"), "(no line cell 0:)");
  const auto all_cells = dump({kCells, "--all"});
  // 10,000 m of route and 7,000 m more: cells 0 to 340.
  EXPECT_EQ(lines_starting(all_cells.out, "cell "), 341u);
  const auto points = dump({kGeometry});
  EXPECT_EQ(line_of(points.out, "metre 150:"), "(no line metre 150:)");
  const auto all_points = dump({kGeometry, "--all"});
  EXPECT_EQ(lines_starting(all_points.out, "metre "), 17001u);
}

// jq reads the JSON: one value, nothing else on standard output.
std::string jq(const fs::path& json, const std::string& query) {
  EXPECT_TRUE(fs::exists("/usr/bin/jq")) << "the JSON tests need jq (Debian package jq)";
  // -s gathers all output into one array, so a dump that printed more than one JSON value would
  // show in the length, and .[0] is the dump's single object.
  const auto run =
      test_support::run_program("/usr/bin/jq", {"-c", "-s", query, json}, json.parent_path());
  EXPECT_EQ(run.status, 0) << run.err;
  return run.out;
}

// jq reads a file, so the run's standard output is written to one and its path is returned.
std::string json_of(const test_support::ProgramRun& run, const fs::path& where) {
  write_file(where, run.out);
  return where.string();
}

TEST_F(DumpCommand, JsonKeepsRawAndDecodedValues) {
  if (kBuiltForWindows) GTEST_SKIP() << "the JSON is read with jq, a Linux tool here";
  const fs::path header = json_of(dump({kHeader, "--json"}), file("header.json"));
  // A header file holds 87 records and this compiled one has none flagged.
  EXPECT_EQ(jq(header, "[length, .[0].kind, .[0].count, (.[0].records | length), .[0].flagged]"),
            "[1,\"header\",87,87,0]\n");
  EXPECT_EQ(jq(header, ".[0].records[1] | [.span_m, .platform_start, .name, .departure_time]"),
            "[[4900,5100],{\"raw\":4900,\"m\":4900,\"km\":\"km 139+900\"},\"PROVA\","
            "{\"raw\":51000,\"time\":\"14:10:00\"}]\n");
  const fs::path cells = json_of(dump({kCells, "--json", "--all"}), file("cells.json"));
  // Cell 61 begins at offset 61 × 15 = 915; its raw speed 24 decodes to 120 km/h, as in the text
  // form.
  EXPECT_EQ(jq(cells,
               ".[0].cells[61] | [.cell, .offset, .span_m, .object, .object_at_m, .speed, "
               ".gradient, .aspects_1]"),
            "[61,915,[3050,3100],\"signal\",3000,{\"raw\":24,\"km_h\":120},"
            "{\"raw\":97,\"per_mille\":-3},{\"raw\":43,\"left\":4,\"right\":3}]\n");
  const fs::path geometry = json_of(dump({kGeometry, "--json", "--all"}), file("geometry.json"));
  // 17,001 points are metres 0 to 17000, and the last one is empty: tag 0 with a null value.
  EXPECT_EQ(jq(geometry,
               "[(.[0].points | length), .[0].points[300].along, "
               ".[0].points[17000].lateral]"),
            "[17001,{\"tag\":5,\"m\":300},{\"tag\":0,\"m\":null}]\n");
}

// --from and --to at the edges of what they select.
struct RangeCase {
  const char* name;
  const char* file;
  std::vector<std::string> args;
  const char* first;  // the first item line shown
  const char* last;
};
void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

class DumpRange : public DumpCommand, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DumpRange, SelectsWhatLiesInIt) {
  std::vector<test_support::Arg> args = {GetParam().file};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const auto run = dump(args);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> items;
  // Lines starting with "#" are headings and are dropped, so only item lines are tested for first
  // and last.
  for (const std::string& line : lines_of(run.out)) {
    if (!line.starts_with("#")) items.push_back(line);
  }
  ASSERT_FALSE(items.empty()) << run.out;
  EXPECT_TRUE(items.front().starts_with(GetParam().first)) << items.front();
  EXPECT_TRUE(items.back().starts_with(GetParam().last)) << items.back();
}

// Both ends are inclusive for spans that touch the range: with --from 2900, cell 58 (2,900 to
// 2,950 m) would fail the check since its span ends at 2,900 m... it is cell 59 (2,950 to 3,000 m)
// that must come first. The platform ending at 5,100 m keeps record 1 when --from is 5100.
INSTANTIATE_TEST_SUITE_P(Dump, DumpRange,
                         ::testing::Values(
                             // Cell 81 covers 4,050 up to 4,100 m, cell 84 starts at 4,200 m.
                             RangeCase{"CellEndingWhereTheRangeStartsIsLeftOut",
                                       kCells,
                                       {"--all", "--from", "4100", "--to", "4200"},
                                       "cell 82:",
                                       "cell 84:"},
                             RangeCase{"CellStartingWhereTheRangeEndsIsShown",
                                       kCells,
                                       {"--all", "--from", "4000", "--to", "4050"},
                                       "cell 80:",
                                       "cell 81:"},
                             // The signal at 3,000 m lies in cell 61, whose span starts at 3,050 m.
                             RangeCase{"SignalStandingAtTheRangeEnd",
                                       kCells,
                                       {"--from", "2900", "--to", "3000"},
                                       "cell 59:",
                                       "cell 61:"},
                             RangeCase{"StationWhosePlatformTouchesTheRange",
                                       kHeader,
                                       {"--from", "5100", "--to", "6000"},
                                       "record 1:",
                                       "record 1:"},
                             RangeCase{"MetresBothEndsIncluded",
                                       kGeometry,
                                       {"--all", "--from", "100", "--to", "200"},
                                       "metre 100:",
                                       "metre 200:"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged file: everything before the damage, then the damage on stderr with its offset.
struct DamagedFile {
  const char* name;
  const char* file;
  std::function<void(std::string&)> damage;
  const char* last_item;  // the last line shown before the damage
  const char* complaint;
};
void PrintTo(const DamagedFile& d, std::ostream* os) {
  *os << d.name;
}

class DumpDamagedFile : public DumpCommand, public ::testing::WithParamInterface<DamagedFile> {};

// The damaged copy goes into its own TempDir so the shared file stays whole. Standard output must
// end with the last item before the damage, standard error must name the file and the complaint,
// and the JSON form must also give status 1 with a non-empty error reason.
TEST_P(DumpDamagedFile, ShowsTheValidPartThenTheOffset) {
  test_support::TempDir dir;
  std::string bytes = read_file(file(GetParam().file));
  GetParam().damage(bytes);
  write_file(dir / GetParam().file, bytes);
  const auto run = run_tracciato({"dump", GetParam().file, "--all"}, dir.path());
  EXPECT_EQ(run.status, 1);
  const auto lines = lines_of(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().starts_with(GetParam().last_item)) << lines.back();
  EXPECT_NE(run.err.find(GetParam().file), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().complaint), std::string::npos) << run.err;
  if (kBuiltForWindows) return;
  const auto json = run_tracciato({"dump", GetParam().file, "--json"}, dir.path());
  EXPECT_EQ(json.status, 1);
  const fs::path out = json_of(json, dir / "out.json");
  EXPECT_EQ(jq(out, ".[0].error.reason | length > 0"), "true\n") << json.out;
}

// The cell file holds 341 × 15 = 5,115 bytes; cutting 7 leaves 5,108, so cells 0 to 339 fill 5,100
// whole bytes and the complaint is at offset 5100. 76 bytes keep records 0 and 1 (73 bytes) and
// only three more. The geometry byte changed is 8 + 98 × 10 = 988.
INSTANTIATE_TEST_SUITE_P(
    Dump, DumpDamagedFile,
    ::testing::Values(
        // Record 0 is 34 bytes, record 1 (PROVA) 39; record 2 starts at 73.
        DamagedFile{"TruncatedHeader", kHeader, [](std::string& b) { b.resize(76); }, "record 1:",
                    "offset 74: truncated: record 2's record_start needs 4 bytes, only 2 left"},
        DamagedFile{"CellFileOfWrongLength", kCells, [](std::string& b) { b.resize(b.size() - 7); },
                    "cell 339:", "offset 5100: wrong length"},
        // Coordinate 0 of metre 100: two 4-byte seeds, then 98 values of 10 bytes.
        DamagedFile{"UnknownGeometryTag", kGeometry, [](std::string& b) { b[8 + 98 * 10] = 7; },
                    "value 99,", "offset 988: unknown geometry tag 7"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values the format does not allow are marked; values it allows never are.
struct FlagCase {
  const char* name;
  const char* file;
  std::function<void(std::string&)> change;
  const char* line;
  const char* reason;  // empty: the line must not be flagged
};
void PrintTo(const FlagCase& c, std::ostream* os) {
  *os << c.name;
}

class DumpFlags : public DumpCommand, public ::testing::WithParamInterface<FlagCase> {};

// An empty reason means the line must not be flagged; otherwise it must start with "! " and carry
// the reason as "!(reason)".
TEST_P(DumpFlags, MarksOnlyWhatTheFormatForbids) {
  test_support::TempDir dir;
  std::string bytes = read_file(file(GetParam().file));
  GetParam().change(bytes);
  write_file(dir / GetParam().file, bytes);
  const auto run = run_tracciato({"dump", GetParam().file, "--all"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string line = line_of(run.out, GetParam().line);
  if (std::string(GetParam().reason).empty()) {
    EXPECT_FALSE(line.starts_with("!")) << line;
  } else {
    EXPECT_TRUE(line.starts_with("! ")) << line;
    EXPECT_TRUE(shows(line, std::string("!(") + GetParam().reason + ")"));
  }
}

// Captures the offset and value by copy, so the lambda can be stored in a case and applied to each
// fresh copy of the bytes.
std::function<void(std::string&)> set_byte(std::size_t at, char value) {
  return [at, value](std::string& b) { b[at] = value; };
}

// Offsets count in whole cells of 15 bytes: 2 × kCell is the first byte of cell 2 and 15 + 1 is
// byte 1 of cell 1. In the header, byte 34 is the first byte of record 1, since record 0 takes 34
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Dump, DumpFlags,
    ::testing::Values(
        FlagCase{"CellTypeOutsideTheKnownSet", kCells, set_byte(2 * kCell, 7),
                 "cell 2:", "not a cell type of the format"},
        FlagCase{"StationMarkerNamingNoRecord", kCells, set_byte(101 * kCell + 1, 0),
                 "cell 101:", "names a header record outside 1 to 80"},
        FlagCase{"CellStampChanged", kCells, set_byte(15 + 1, 2),
                 "cell 1:", "the stamp is always 5121"},
        FlagCase{"RecordZeroNotCleared", kHeader, set_byte(0, 3), "record 0,",
                 "not used by this record, always 0"},
        FlagCase{"AnyGradientIsAllowed", kCells, set_byte(2 * kCell + 13, '\xff'), "cell 2:", ""},
        FlagCase{"AnySpeedIsAllowed", kCells, set_byte(2 * kCell + 12, '\xff'), "cell 2:", ""},
        FlagCase{"AnyStationKindIsAllowed", kHeader, set_byte(34, '\xfe'), "record 1:", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixed seed gives the same 3,000 bytes on every run. Each form must either report damage
// (status 1) or, with status 0, flag something: a "! " line in text or "invalid" in JSON.
TEST_F(DumpCommand, RandomBytesAreFlaggedOrRefusedNeverShownAsValid) {
  std::mt19937 random(15);
  std::uniform_int_distribution<int> byte(0, 255);
  test_support::TempDir dir;
  for (const char* name : {kHeader, kCells, kGeometry}) {
    std::string bytes(3000, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    write_file(dir / name, bytes);
    for (const char* form : {"--all", "--json"}) {
      const auto run = run_tracciato({"dump", name, form}, dir.path());
      const bool flagged = run.out.find("\n! ") != std::string::npos ||
                           run.out.find("\"invalid\"") != std::string::npos;
      EXPECT_TRUE(run.status == 1 || (run.status == 0 && flagged))
          << name << " " << form << ": " << run.status << run.err;
    }
  }
}

// copy.bin gives no kind by its name, so the heading shows which kind was read from the bytes.
TEST_F(DumpCommand, KindFromTheBytesWhenTheNameDoesNotSay) {
  test_support::TempDir dir;
  const std::vector<std::pair<const char*, const char*>> cases = {
      {kHeader, "# header file: 87 records"},
      {kCells, "# cell file: 341 cells"},
      {kGeometry, "# geometry file: 17001 metres"}};
  for (const auto& [name, heading] : cases) {
    write_file(dir / "copy.bin", read_file(file(name)));
    const auto run = run_tracciato({"dump", "copy.bin"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with(heading)) << name << ": " << lines_of(run.out).front();
  }
  // Seven bytes with a zero among them count neither as text nor as any compiled kind, so dump
  // refuses with status 2.
  write_file(dir / "odd.bin", std::string("seven\0b", 7));
  const auto run = run_tracciato({"dump", "odd.bin"}, dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot tell what"), std::string::npos) << run.err;
}

// --diff as cmp and diff give their status.
struct DiffCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* count;  // the closing line, when the files compare; empty when they cannot
};
void PrintTo(const DiffCase& c, std::ostream* os) {
  *os << c.name;
}

class DumpDiff : public DumpCommand, public ::testing::WithParamInterface<DiffCase> {
 protected:
  // Extends the shared folder with Other_1.dat, which changes byte 61 × 15 + 1 = 916 in cell 61;
  // Cut_1.dat, one byte short and so damaged; and Other_1.sim, with one letter of the station name
  // changed.
  static void SetUpTestSuite() {
    DumpCommand::SetUpTestSuite();
    // The signal's first aspect pair 43 becomes 44: one cell differs.
    std::string bytes = read_file(file(kCells));
    bytes[61 * kCell + 1] = 44;
    write_file(file("Other_1.dat"), bytes);
    bytes = read_file(file(kCells));
    bytes.resize(bytes.size() - 1);
    write_file(file("Cut_1.dat"), bytes);
    // The station's name PROVA (record 1's text, from byte 34 + 16) becomes PROVE.
    bytes = read_file(file(kHeader));
    // 34 + 16 + 4 = 54 is index 4 of PROVA, its final A.
    bytes[34 + 16 + 4] = 'E';
    write_file(file("Other_1.sim"), bytes);
  }
};

TEST_P(DumpDiff, CountsWhatDiffers) {
  std::vector<test_support::Arg> args = {"--diff"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const auto run = dump(args);
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  // An empty count means the files cannot be compared; then only a complaint on standard error is
  // required.
  if (*GetParam().count != '\0') {
    const auto lines = lines_of(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), GetParam().count);
  } else {
    EXPECT_NE(run.err, "");
  }
}

// Statuses as the summary gives them: 2 for files of different kinds or a missing second file, 3
// for an unreadable file, 1 for damage. In ChangeOutsideTheRange, the change in cell 61 (from
// 3,050 m) lies before 4,000 m.
INSTANTIATE_TEST_SUITE_P(
    Dump, DumpDiff,
    ::testing::Values(DiffCase{"IdenticalFiles", {kCells, kCells}, 0, "0 cells differ"},
                      DiffCase{"OneCellChanged", {kCells, "Other_1.dat"}, 1, "1 cell differs"},
                      DiffCase{"ChangeOutsideTheRange",
                               {kCells, "Other_1.dat", "--from", "4000"},
                               0,
                               "0 cells differ"},
                      DiffCase{"OneRecordChanged", {kHeader, "Other_1.sim"}, 1, "1 record differs"},
                      DiffCase{"IdenticalGeometries", {kGeometry, kGeometry}, 0, "0 metres differ"},
                      DiffCase{"FilesOfDifferentKinds", {kCells, kHeader}, 2, ""},
                      DiffCase{"OneFileOnly", {kCells}, 2, ""},
                      DiffCase{"MissingFile", {kCells, "Absent_1.dat"}, 3, ""},
                      DiffCase{"DamagedFile", {kCells, "Cut_1.dat"}, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DumpCommand, DiffShowsBothSidesDecodedWithTheChangedFieldMarked) {
  std::string bytes = read_file(file(kCells));
  bytes[61 * kCell + 1] = 44;
  write_file(file("Changed_1.dat"), bytes);
  const auto run = dump({"--diff", kCells, "Changed_1.dat"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(shows(line_of(run.out, "# cell 61"),
                    "# cell 61 (3,050\u20133,100 m): aspects_1 43 \u2192 44"));
  const std::string a = line_of(run.out, "< cell 61:");
  const std::string b = line_of(run.out, "> cell 61:");
  // Without colour, the changed field is bracketed as [-…-] on the A side and {+…+} on the B side,
  // while unchanged fields stay bare; 43 becoming 44 shows as right 3 becoming right 4.
  EXPECT_TRUE(shows(a, " [-aspects_1=43 (left 4, right 3)-] aspects_2=11 (left 1, right 1)"));
  EXPECT_TRUE(shows(b, " {+aspects_1=44 (left 4, right 4)+} aspects_2=11 (left 1, right 1)"));
  EXPECT_TRUE(shows(b, " speed=24 (120 km/h) "));
  if (kBuiltForWindows) return;
  const fs::path json =
      json_of(dump({"--diff", kCells, "Changed_1.dat", "--json"}), file("diff.json"));
  EXPECT_EQ(jq(json,
               ".[0] | [.count, .differences[0].a.aspects_1.raw, "
               ".differences[0].b.aspects_1.raw]"),
            "[1,43,44]\n");
}

// One edit over many cells reads as one run, however another edit crosses it.
TEST_F(DumpCommand, DiffTellsRunsOfLikeChangesBeforeTheDetail) {
  std::string bytes = read_file(file(kCells));
  // Cells 18 to 337 inclusive are 320 cells, whose raw speed goes from 24 (120 km/h) to 17 (85
  // km/h). Cell 61 falls inside that run and also changes its aspects, yet it is counted once: 320
  // cells in 2 runs.
  for (std::size_t i = 18; i <= 337; ++i) bytes[i * kCell + 12] = 17;
  bytes[61 * kCell + 1] = 44;
  write_file(file("Faster_1.dat"), bytes);
  const auto run = dump({"--diff", kCells, "Faster_1.dat"});
  EXPECT_EQ(run.status, 1) << run.err;
  const auto lines = lines_of(run.out);
  ASSERT_GE(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[1], "# 320 cells differ, in 2 runs:");
  EXPECT_EQ(lines[2], "# cells 18\u2013337 (900\u201316,900 m): speed 120 \u2192 85 km/h");
  EXPECT_EQ(lines[3], "# cell 61 (3,050\u20133,100 m): aspects_1 43 \u2192 44");
  EXPECT_TRUE(lines[4].starts_with("< cell 18:")) << lines[4];
  EXPECT_EQ(lines.back(), "320 cells differ");
  // Cells past the end of the shorter file are one run too.
  const std::string cells = read_file(file(kCells));
  // Repeating the last three cells gives 344 cells, so cells 341 to 343 (17,050 to 17,200 m) exist
  // only on the B side.
  write_file(file("Longer_1.dat"), cells + cells.substr(cells.size() - 3 * kCell));
  const auto longer = dump({"--diff", kCells, "Longer_1.dat"});
  EXPECT_TRUE(
      shows(longer.out, "\n# cells 341\u2013343 (17,050\u201317,200 m): only in >\n< (none)\n"));
  // A range narrows the runs as it narrows the detail.
  const auto part = dump({"--diff", kCells, "Faster_1.dat", "--from", "5000", "--to", "5100"});
  EXPECT_TRUE(
      shows(part.out, "# cells 100\u2013102 (5,000\u20135,150 m): speed 120 \u2192 85 km/h"));
}

TEST_F(DumpCommand, DiffInColourMarksWithoutBrackets) {
  std::string bytes = read_file(file(kCells));
  bytes[61 * kCell + 1] = 44;
  write_file(file("Coloured_1.dat"), bytes);
  const auto run = dump({"--diff", kCells, "Coloured_1.dat", "--color", "always"});
  EXPECT_EQ(run.status, 1) << run.err;
  // With colour always, the A side's changed field is red (31) and the B side's green (32), with
  // no brackets.
  EXPECT_TRUE(
      shows(line_of(run.out, "< cell 61:"), " \x1b[31maspects_1=43 (left 4, right 3)\x1b[0m "));
  EXPECT_TRUE(
      shows(line_of(run.out, "> cell 61:"), " \x1b[32maspects_1=44 (left 4, right 4)\x1b[0m "));
  EXPECT_EQ(run.out.find("{+"), std::string::npos);
  // With colour never, no escape byte appears at all.
  const auto plain = dump({"--diff", kCells, "Coloured_1.dat", "--color", "never"});
  EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);
}

// A description, or any text, handed to dump: refused, and the author sent to check.
struct TextCase {
  const char* name;
  const char* file;
  std::string bytes;
  const char* what;
};
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class DumpRefusesText : public DumpCommand, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DumpRefusesText, AndPointsToCheck) {
  test_support::TempDir dir;
  write_file(dir / GetParam().file, GetParam().bytes);
  // Refusal means status 2 with nothing on standard output, and the message on standard error
  // names the kind and points to check.
  const auto run = run_tracciato({"dump", GetParam().file}, dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(shows(run.err, std::string("'") + GetParam().file + "' " + GetParam().what +
                                 ", not a compiled file: `tracciato check " + GetParam().file +
                                 "` checks a description"));
}

INSTANTIATE_TEST_SUITE_P(
    Dump, DumpRefusesText,
    ::testing::Values(
        TextCase{"LineDescription", "Prova_linea.txt", prova_line(), "is a line description"},
        TextCase{"TrainDescription", "Prova_1-.txt", prova_train(), "is a train description"},
        // 45 bytes: as long as three cells, still a description by its name.
        TextCase{"DescriptionAsLongAsWholeCells", "Prova_linea.txt", std::string(43, ' ') + "\r\n",
                 "is a line description"},
        TextCase{"OtherText", "notes.bin", "lunghezza percorso, 10000\r\n", "holds text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DumpCommand, UsageErrorsAndUnreadableFiles) {
  fs::create_directory(file("Folder_1.dat"));
  // In order: no file, two files without --diff, an unknown option spelling, a range that is not a
  // whole number, a missing file, and a folder named like a cell file. Usage errors give 2 and
  // unreadable files 3.
  const std::vector<std::pair<std::vector<std::string>, int>> cases = {
      {{}, 2},
      {{kHeader, kCells}, 2},
      {{kHeader, "--colour"}, 2},
      {{kHeader, "--from", "km3"}, 2},
      {{"Absent_1.sim"}, 3},
      {{"Folder_1.dat"}, 3},
  };
  for (const auto& [args, status] : cases) {
    const auto run = dump({args.begin(), args.end()});
    EXPECT_EQ(run.status, status) << ::testing::PrintToString(args) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
  }
}

// Whole outputs, compared with the expected texts in testdata/ (README.md there);
// TRACCIATO_UPDATE_GOLDEN=1 rewrites those from the program instead.
const fs::path kDumpGoldenDir =
    utf8_path(TRACCIATO_EXAMPLES).parent_path() / "src" / "commands" / "dump" / "testdata";

struct GoldenCase {
  const char* name;  // the expected text is testdata/NAME.txt
  std::vector<std::string> args;
};
void PrintTo(const GoldenCase& c, std::ostream* os) {
  *os << c.name;
}

// Beside the small scenario: its train with a slower stretch, its line with a sharper
// curve, and the example scenario, whose progressive counts down.
class DumpGolden : public DumpCommand, public ::testing::WithParamInterface<GoldenCase> {
 protected:
  // The sharper curve is compiled in a separate TempDir because it would write Prova_linea.dat
  // over the shared file; only its result is copied in, as Curva_linea.dat. The slower train
  // compiles beside the original as Prova_2.
  static void SetUpTestSuite() {
    DumpCommand::SetUpTestSuite();
    const fs::path d = dir_->path();
    std::vector<std::string> slower = prova_train_rows();
    // 80 km/h from 2,000 to 2,600 m.
    const auto speed = std::ranges::find(slower, "velocita,       0,    120");
    slower.insert(speed + 1, {"velocita,  2000,  80", "velocita,  2600,  120"});
    write_file(d / "Prova_2-.txt", test_support::train_description(slower));
    auto run = run_tracciato({"compile", "Prova_linea.txt", "Prova_2-.txt", "--out", d, "-w"}, d);
    ASSERT_EQ(run.status, 0) << run.err;
    // Destroyed at the end of the setup, after its geometry has been copied out.
    const test_support::TempDir curve;
    std::string line = prova_line();
    line.replace(line.find("curvad5"), 7, "curvad3");
    write_file(curve / "Prova_linea.txt", line);
    write_file(curve / "Prova_1-.txt", prova_train());
    run = run_tracciato({"compile", "Prova_linea.txt", "Prova_1-.txt", "--out", curve.path(), "-w"},
                        curve.path());
    ASSERT_EQ(run.status, 0) << run.err;
    write_file(d / "Curva_linea.dat", read_file(curve / "Prova_linea.dat"));
    const fs::path examples = utf8_path(TRACCIATO_EXAMPLES);
    for (const char* name : {"Esempio_linea.txt", "Esempio_100-.txt"}) {
      write_file(d / name, read_file(examples / name));
    }
    run = run_tracciato({"compile", "Esempio_linea.txt", "Esempio_100-.txt", "--out", d, "-w"}, d);
    ASSERT_EQ(run.status, 0) << run.err;
  }
};

TEST_P(DumpGolden, PrintsTheExpectedText) {
  std::vector<test_support::Arg> args = {"dump"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const auto run = run_tracciato(args, dir_->path());
  // The compared text is standard output, then standard error under a "stderr:" mark if anything
  // was written there, then the status.
  std::string actual = run.out;
  if (!run.err.empty()) actual += "stderr:\n" + run.err;
  actual += "status " + std::to_string(run.status) + "\n";
  // The Windows build shows paths with backslashes: one expected text serves both.
  std::ranges::replace(actual, '\\', '/');
  const fs::path expected_file = kDumpGoldenDir / (std::string(GetParam().name) + ".txt");
  // In update mode the expected text is rewritten and the comparison is skipped.
  if (environment_variable("TRACCIATO_UPDATE_GOLDEN") == "1") {
    write_file(expected_file, actual);
    return;
  }
  ASSERT_TRUE(fs::exists(expected_file))
      << shown_path(expected_file) << " is missing: TRACCIATO_UPDATE_GOLDEN=1 writes it";
  EXPECT_EQ(read_file(expected_file), actual)
      << shown_path(expected_file) << " differs (TRACCIATO_UPDATE_GOLDEN=1 rewrites it)";
}

INSTANTIATE_TEST_SUITE_P(
    Dump, DumpGolden,
    ::testing::Values(
        GoldenCase{"HeaderWithFreeRecordsAndADecreasingProgressive", {"Esempio_100.sim"}},
        GoldenCase{"GeometryInMetresToTheMillimetre", {"Esempio_linea.dat", "--to", "700"}},
        GoldenCase{"DiffOfASpeedEdit", {"--diff", "Prova_1.dat", "Prova_2.dat"}},
        GoldenCase{"DiffOfTwoTrainsHeaders", {"--diff", "Prova_1.sim", "Prova_2.sim"}},
        GoldenCase{"DiffOfACurveEdit",
                   {"--diff", "Prova_linea.dat", "Curva_linea.dat", "--to", "320"}},
        GoldenCase{"DescriptionSentToCheck", {"Esempio_linea.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tracciato
