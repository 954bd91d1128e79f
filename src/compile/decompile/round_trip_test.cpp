#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "compile/decompile/decompile.h"
#include "compile/decompile/held_set.h"
#include "compile/description.h"
#include "compile/output_files.h"
#include "compile/pipeline.h"
#include "platform/terminal.h"
#include "testing/descriptions.h"
#include "testing/random_descriptions.h"
#include "testing/scenario_generator.h"

namespace tracciato {
namespace {

namespace fs = std::filesystem;

std::optional<HeldSet> compiled(const std::string& line, const std::string& train,
                                const ScenarioNames& names, bool geometry) {
  MemoryDescription l("line", line);
  MemoryDescription t("train", train);
  const Scenario s = memorizza_percorso({l, t, names, geometry ? 1 : 0});
  if (s.errors.failed()) return std::nullopt;
  const EncodedBuild build = encode_build(s, names.base_name, names.train_number);
  HeldSet held{{}, build.header, build.cells, geometry};
  for (const auto part : build.geometry) {
    held.geometry.insert(held.geometry.end(), part.begin(), part.end());
  }
  return held;
}

// Compile, decompile, compile again: the two sets must be the same bytes.
void expect_round_trip(const HeldSet& held, const std::string& what) {
  const Decompiled d = decompile(held.set());
  ASSERT_TRUE(d.proven()) << what << ": " << d.differences.front().where << ": "
                          << d.differences.front().what << "\n--- line\n"
                          << d.line << "--- train\n"
                          << d.train;
  const auto again = compiled(d.line, d.train, d.names, d.geometry);
  ASSERT_TRUE(again.has_value()) << what;
  EXPECT_TRUE(*again == held) << what;
}

// 2,000 cases, or as many as TRACCIATO_ROUND_TRIPS says, from the seed
// TRACCIATO_ROUND_TRIP_SEED on: a longer search than the tests make each time.
std::uint32_t setting(const char* name, std::uint32_t otherwise) {
  const auto text = environment_variable(name);
  return text && !text->empty() ? static_cast<std::uint32_t>(std::stoul(*text)) : otherwise;
}

TEST(DecompileRoundTrip, RandomDescriptionsOfEveryRowKindComeBackToTheSameBytes) {
  const ScenarioNames names{"Casuale", "77"};
  const std::uint32_t first = setting("TRACCIATO_ROUND_TRIP_SEED", 0);
  const std::uint32_t count = setting("TRACCIATO_ROUND_TRIPS", 2000);
  for (std::uint32_t seed = first; seed - first < count; ++seed) {
    test_support::SeededChoices choices(seed);
    const test_support::RandomPair pair = test_support::random_pair(choices);
    const auto held = compiled(pair.line, pair.train, names, pair.geometry);
    if (!held) continue;  // a track too crowded for the signal code pass
    expect_round_trip(*held, "seed " + std::to_string(seed) + "\n--- written line\n" + pair.line +
                                 "--- written train\n" + pair.train);
    if (HasFatalFailure()) return;
  }
}

// The generator's scenarios have every object at its densest, over routes up to the longest.
struct GeneratedLength {
  std::string name;
  std::int32_t metres;
};

class DecompileGeneratedScenario : public ::testing::TestWithParam<GeneratedLength> {};

TEST_P(DecompileGeneratedScenario, ComesBackToTheSameBytes) {
  const test_support::GeneratedScenario scenario =
      test_support::generate_scenario(GetParam().metres);
  const ScenarioNames names{scenario.base_name, scenario.train_number};
  const auto held = compiled(scenario.line, scenario.train, names, true);
  ASSERT_TRUE(held.has_value());
  expect_round_trip(*held, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, DecompileGeneratedScenario,
    ::testing::Values(GeneratedLength{"Of10Km", 10'000}, GeneratedLength{"Of100Km", 100'000},
                      GeneratedLength{"Of1000Km", test_support::kMaximalRoute}),
    [](const auto& info) { return info.param.name; });

// Mountain rows at the track's end: with a route of 10,000 m the last cell is 340, and no
// row may start beyond cell 338.
struct LineShape {
  std::string name;
  std::vector<std::string> rows;
};

class DecompileLineShape : public ::testing::TestWithParam<LineShape> {};

// Twenty times a row whose only marker, in its last cell, the next row takes with markers
// of its own: more than the 80 rows a line holds if markers and kinds were laid apart.
std::vector<std::string> markers_taken_by_the_next_row() {
  std::vector<std::string> rows;
  for (int at = 0; at < 16000; at += 800) {
    rows.push_back("montagna, " + std::to_string(at + 28) + ", " + std::to_string(at + 225) +
                   ", 11");
    rows.push_back("montagna, " + std::to_string(at + 225) + ", " + std::to_string(at + 725) +
                   ", 13");
  }
  return rows;
}

TEST_P(DecompileLineShape, ComesBackToTheSameBytes) {
  const std::string line = test_support::line_description(GetParam().rows, 10000);
  const auto held = compiled(line, test_support::train_description({}), {"Forma", "1"}, false);
  ASSERT_TRUE(held.has_value());
  expect_round_trip(*held, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DecompileLineShape,
    ::testing::Values(
        // Cells 338 and 339 of kind 2, the first taken by a later row close enough
        // for kind 3: only cell 339 keeps the row's kind.
        LineShape{"MountainWithMarkersInTheLastTwoCellsPartlyTakenByALaterRow",
                  {"montagna, 16883, 16983, 12", "montagna, 15783, 16933, 13"}},
        // A row that covers no cell and ends far back keeps the later row's kind 1.
        LineShape{"MountainInTheLastTwoCellsPartlyTakenByALaterRowOfItsOwnKind",
                  {"montagna, 16883, 16983, 12", "montagna, 16000, -1000, 0",
                   "montagna, 15783, 16933, 1"}},
        // Cell 338 of kind 3, 339 given back kind 0 by a row kept apart, 340 of kind 2.
        LineShape{"MountainKindZeroBetweenALaterRowAndTheLastCell",
                  {"montagna, 16900, 17050, 12", "montagna, 16600, 16600, 0",
                   "montagna, 16900, 17000, 0", "montagna, 16500, 16930, 13"}},
        // The last cell keeps the first row's kind 3 and marker, a row of kind 2 taking the
        // cells before it: that marker is not the kind 2 row's.
        LineShape{"MountainMarkerAloneInTheLastCellAfterARowOfAnotherKind",
                  {"montagna, 16671, 17071, 13", "montagna, 15190, 15990, 2",
                   "montagna, 16710, 16995, 2"}},
        // Kind 2 and its marker only in the last cell, the cells before it of kind 3 with
        // markers of three rows.
        LineShape{"MountainKindAloneInTheLastCellUnderOverlappingMarkers",
                  {"montagna, 16240, 16440, 11", "montagna, 15180, 15530, 12",
                   "montagna, 16670, 17070, 12", "montagna, 16310, 16660, 13",
                   "montagna, 16340, 16990, 0"}},
        // Cell 339 of kind 3 with a marker between cells of kind 2: the kind 2 row with
        // markers, then the kind 3 row, then the second kind 2 row.
        LineShape{
            "MountainNearKindWithMarkerBetweenCellsOfAnotherKindAtTheEnd",
            {"montagna, 15280, 15880, 0", "montagna, 16600, 17050, 12", "montagna, 16463, 17013, 3",
             "montagna, 16060, 16110, 3", "montagna, 16727, 16927, 12"}},
        LineShape{"MountainMarkersOfRowsWithoutOthersTakenByTheNextRows",
                  markers_taken_by_the_next_row()}),
    [](const auto& info) { return info.param.name; });

std::string file_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DecompileRoundTrip, EverySuccessfulGoldenCaseComesBackToTheSameBytes) {
  for (const auto& entry : fs::directory_iterator(TRACCIATO_GOLDEN_DIR)) {
    if (!entry.is_directory() || fs::exists(entry.path() / "args")) continue;
    const std::string line = file_text(entry.path() / "F_linea.txt");
    const std::string train = file_text(entry.path() / "F_1-.txt");
    for (const bool geometry : {true, false}) {
      const auto held = compiled(line, train, {"F", "1"}, geometry);
      if (held) expect_round_trip(*held, entry.path().filename().string());
    }
  }
}

}  // namespace
}  // namespace tracciato
