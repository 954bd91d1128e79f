#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/format/format_files.h"
#include "compile/decompile/decompile.h"
#include "compile/description.h"
#include "compile/embedded_descriptions.h"
#include "compile/output_files.h"
#include "compile/pipeline.h"
#include "model/embedded_scenario.h"
#include "testing/random_descriptions.h"
#include "testing/scenario_generator.h"

namespace tracciato {
namespace {

namespace fs = std::filesystem;
using Outcome = Formatted::Outcome;

// Formatting proves itself and, done twice, gives what it gave once.
void expect_formats_once_for_all(const FormatSubject& subject, const std::string& what) {
  const Formatted once = format_description(subject);
  // A refusal means the formatted text could not be proven; its reason is printed.
  ASSERT_NE(once.outcome, Outcome::kRefused) << what << ": " << once.refusal;
  // The copy keeps kind, partner and names; only the text becomes the first result.
  FormatSubject again = subject;
  again.text = once.text;
  const Formatted twice = format_description(again);
  EXPECT_EQ(twice.outcome, Outcome::kUnchanged) << what;
  EXPECT_EQ(twice.text, once.text) << what;
}

// Every file of the repository whose name says it is a description: the examples, the
// test descriptions and the editors' samples.
std::vector<std::string> repository_descriptions() {
  // The repository root is taken as the folder above the examples folder.
  const fs::path root = fs::path(TRACCIATO_EXAMPLES).parent_path();
  std::vector<std::string> found;
  for (const char* folder : {"examples", "src", "editors", "docs"}) {
    fs::recursive_directory_iterator it(root / folder);
    for (; it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && it->path().filename() == "node_modules") {
        // node_modules folders are not descended into.
        it.disable_recursion_pending();
      } else if (it->is_regular_file() && description_name(it->path().filename().string())) {
        found.push_back(it->path().string());
      }
    }
  }
  return found;
}

TEST(FormatEveryDescription, InTheRepositoryProvesItselfAndHoldsOnASecondRun) {
  const std::vector<std::string> paths = repository_descriptions();
  // The examples, and a line and a train for each golden case.
  ASSERT_GT(paths.size(), 100u);
  for (const std::string& path : paths) {
    const Result<DescriptionFile> file = read_description_file(path);
    ASSERT_TRUE(file) << file.failure().what();
    expect_formats_once_for_all(file->subject(), path);
  }
}

TEST(FormatEveryDescription, OfTheEmbeddedScenarioProvesItselfAndHoldsOnASecondRun) {
  EmbeddedDescriptions embedded = embedded_descriptions(embedded_scenario());
  const std::string line(*embedded.line.load());
  const std::string train(*embedded.train.load());
  // Each text is formatted with the other as its partner.
  expect_formats_once_for_all({DescriptionKind::kLine, line, train, embedded.names}, "line");
  expect_formats_once_for_all({DescriptionKind::kTrain, train, line, embedded.names}, "train");
}

TEST(FormatEveryDescription, OfTheGeneratorProvesItselfAndHoldsOnASecondRun) {
  // The shortest route the generator allows, and a long one.
  for (const std::int32_t metres : {test_support::kShortestRoute, 100'000}) {
    const auto g = test_support::generate_scenario(metres);
    const ScenarioNames names{g.base_name, g.train_number};
    const std::string what = std::to_string(metres) + " m";
    expect_formats_once_for_all({DescriptionKind::kLine, g.line, g.train, names}, what);
    expect_formats_once_for_all({DescriptionKind::kTrain, g.train, g.line, names}, what);
  }
}

TEST(FormatEveryDescription, OfRandomPairsProvesItselfAndHoldsOnASecondRun) {
  const ScenarioNames names{"Casuale", "77"};
  // Fixed seeds make the 200 random pairs the same on every run.
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    test_support::SeededChoices choices(seed);
    const test_support::RandomPair pair = test_support::random_pair(choices);
    const std::string what = "seed " + std::to_string(seed);
    expect_formats_once_for_all({DescriptionKind::kLine, pair.line, pair.train, names}, what);
    expect_formats_once_for_all({DescriptionKind::kTrain, pair.train, pair.line, names}, what);
  }
}

// The decompiler writes what the formatter lays out: its descriptions need no formatting.
TEST(FormatEveryDescription, DecompiledLeavesNothingToFormat) {
  const auto g = test_support::generate_scenario(test_support::kShortestRoute);
  const ScenarioNames names{g.base_name, g.train_number};
  MemoryDescription line("line", g.line);
  MemoryDescription train("train", g.train);
  const Scenario s = memorizza_percorso({line, train, names, 1});
  ASSERT_FALSE(s.errors.failed()) << s.errors.explanation;
  const EncodedBuild build = encode_build(s, names.base_name, names.train_number);
  std::vector<std::uint8_t> geometry;
  for (const auto part : build.geometry) geometry.insert(geometry.end(), part.begin(), part.end());
  const Decompiled d =
      decompile({build.header, build.cells, std::span<const std::uint8_t>(geometry)});
  ASSERT_TRUE(d.proven());
  EXPECT_EQ(format_description({DescriptionKind::kLine, d.line, d.train, d.names}).outcome,
            Outcome::kUnchanged);
  EXPECT_EQ(format_description({DescriptionKind::kTrain, d.train, d.line, d.names}).outcome,
            Outcome::kUnchanged);
}

}  // namespace
}  // namespace tracciato
