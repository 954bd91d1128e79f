#include "compile/decompile/decompile.h"

#include <gtest/gtest.h>

#include "compile/decompile/held_set.h"
#include "compile/description.h"
#include "compile/embedded_descriptions.h"
#include "compile/output_files.h"
#include "compile/pipeline.h"
#include "format/dump_decoder.h"
#include "testing/descriptions.h"

namespace tracciato {
namespace {

HeldSet compile_set(const std::string& line, const std::string& train, const ScenarioNames& names,
                    bool geometry) {
  MemoryDescription l("line", line);
  MemoryDescription t("train", train);
  const Scenario s =
      memorizza_percorso({l, t, {names.base_name, names.train_number}, geometry ? 1 : 0});
  EXPECT_FALSE(s.errors.failed()) << s.errors.explanation;
  const EncodedBuild build = encode_build(s, names.base_name, names.train_number);
  HeldSet held{{}, build.header, build.cells, geometry};
  for (const auto part : build.geometry)
    held.geometry.insert(held.geometry.end(), part.begin(), part.end());
  return held;
}

std::string first_difference(const Decompiled& d) {
  if (d.proven()) return "";
  const Difference& f = d.differences.front();
  return f.where + ": " + f.what + " (" + f.why + ")";
}

TEST(DecompileEmbedded, GivesDescriptionsThatCompileToTheSameBytes) {
  EmbeddedDescriptions e = embedded_descriptions(embedded_scenario());
  const std::string line(*e.line.load());
  const std::string train(*e.train.load());
  const ScenarioNames& names = e.names;
  for (const bool geometry : {true, false}) {
    const HeldSet held = compile_set(line, train, names, geometry);
    const Decompiled d = decompile(held.set());
    EXPECT_TRUE(d.proven()) << first_difference(d);
    EXPECT_EQ(d.names.base_name, names.base_name);
    EXPECT_EQ(d.names.train_number, names.train_number);
    EXPECT_EQ(d.geometry, geometry);
    const HeldSet again = compile_set(d.line, d.train, d.names, geometry);
    EXPECT_EQ(again.header, held.header);
    EXPECT_EQ(again.cells, held.cells);
    EXPECT_EQ(again.geometry, held.geometry);
  }
}

// A station written after a slowdown or a code row may take one of their cells, and a
// slowdown may end before it starts: the compile keeps what the marker leaves.
struct TrainShape {
  std::string name;
  std::vector<std::string> rows;
};

class DecompileTrainShape : public ::testing::TestWithParam<TrainShape> {};

TEST_P(DecompileTrainShape, ComesBackToTheSameBytes) {
  const std::string line = test_support::line_description({}, 10000);
  const std::string train = test_support::train_description(GetParam().rows);
  const HeldSet held = compile_set(line, train, {"Forma", "1"}, false);
  const Decompiled d = decompile(held.set());
  ASSERT_TRUE(d.proven()) << first_difference(d) << "\n" << d.train;
  const HeldSet again = compile_set(d.line, d.train, d.names, false);
  EXPECT_EQ(again.header, held.header);
  EXPECT_EQ(again.cells, held.cells);
}

// The slowdown's start cell 101, end 111, warning 77, advance cells 76 to 73.
const std::string kSlowdown = "rallentamento, 5000, 50, 500, 1, 1, 2";
// A station of kind 5 at p puts its marker in cell p / 50 + 2.
std::string station_at(int p, const std::string& name) {
  return "stazione, " + std::to_string(p) + ", 5, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, " +
         name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DecompileTrainShape,
    ::testing::Values(
        TrainShape{"StationMarkerOnASlowdownStart", {kSlowdown, station_at(4950, "A")}},
        TrainShape{"StationMarkerOnASlowdownEnd", {kSlowdown, station_at(5450, "A")}},
        TrainShape{"StationMarkerOnASlowdownWarning", {kSlowdown, station_at(3750, "A")}},
        TrainShape{"StationMarkerOnASlowdownAdvanceCell", {kSlowdown, station_at(3650, "A")}},
        TrainShape{"StationMarkersOnASlowdownStartAndWarning",
                   {kSlowdown, station_at(3750, "A"), station_at(4950, "B")}},
        TrainShape{"StationMarkersOnASlowdownStartWarningAndEnd",
                   {"rallentamento, 5000, 50, 1500, 1, 1, 2", station_at(3750, "A"),
                    station_at(4950, "B"), station_at(6450, "C")}},
        TrainShape{"SlowdownEndingBeforeItsStart", {"rallentamento, 5000, 120, -600, 1, 1, 2"}},
        TrainShape{"SlowdownEndingInItsOwnWarningCell",
                   {"rallentamento, 5000, 120, -1200, 1, 0, 0"}},
        // The first ends in its own warning cell 84; the second ends in cell 169, between
        // the two starts.
        TrainShape{
            "SlowdownEndingInItsOwnWarningBeforeOneEndingBetweenTheStarts",
            {"rallentamento, 5350, 90, -1200, 1, 0, 0", "rallentamento, 8800, 90, -400, 1, 0, 0"}},
        TrainShape{"SlowdownEndingBeforeItsStartUnderAStationMarker",
                   {"rallentamento, 5000, 120, -600, 1, 1, 2", station_at(4350, "A")}},
        TrainShape{"CodeRowUnderAStationMarker",
                   {"abbattimento, 6000, 250", station_at(5900, "A")}},
        // Sides 10 (sx 2, dx 4) pack with rapp 1 as 20, and a time of 256 stores no timer;
        // the signal at 4650 keeps one mark of its sides 3 and two that sides 343 also give.
        TrainShape{"SignalWithSidesAboveNineAndAWrappedTimerAmongOverwrittenMarks",
                   {"segnale, 4650, 1, 0, 8, 2, 0, 0, 6, 6, 5, 0",
                    "segnale, 4850, 2, 6, 2, 8, 1, 4, 4, 9, 9, 256",
                    "segnale, 4350, 2, 8, 5, 3, 0, 2, 7, 6, 5, 0",
                    "segnale, 5050, 1, 6, 5, 6, 0, 2, 6, 9, 3, 0"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tracciato
