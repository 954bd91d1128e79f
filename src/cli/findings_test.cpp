/*
 * Tests check_descriptions on an in-memory pair under each CheckRun mode, comparing its findings
 * with those of kAlways. It also tests that FindingList::clear resets what was told while keeping
 * the stream and the bounds. Two pairs of signboards that share a cell make the compile fail,
 * while the rows of kWarnedRows alone compile with a warning.
 */
#include "cli/findings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/descriptions.h"

namespace tracciato {
namespace {

using test_support::line_description;
using test_support::train_description;

const std::string kTrain = train_description({"velocita,       0,    30"});
// A steep gradient the compile takes with a warning.
const std::vector<std::string> kWarnedRows = {"pendenza,  0,  0", "pendenza,  3000,  70"};

// Starts from the warned gradient rows, so the failing line also carries warnings.
std::string failing_line() {
  std::vector<std::string> rows = kWarnedRows;
  // Two signboards that each share a cell with the one before: two errors.
  for (const char* row :
       {"cartello_indicatore,  1000,   (A)", "cartello_indicatore,  1010,   (B)",
        "cartello_indicatore,  3000,   (C)", "cartello_indicatore,  3010,   (D)"}) {
    rows.emplace_back(row);
  }
  return line_description(rows);
}

struct Told {
  Scenario scenario;
  FindingList list;
};

// Checks both descriptions under the names Prova and 1, filling the returned list; the scenario is
// the one check_descriptions gives for the run mode.
Told told(const std::string& line_text, CheckRun run) {
  MemoryDescription line("linea.txt", line_text);
  MemoryDescription train("treno.txt", kTrain);
  Told t;
  t.scenario = check_descriptions({line, train, {"Prova", "1"}, 1}, t.list, run);
  return t;
}

// The messages in order, so that two lists can be compared finding for finding.
std::vector<std::string> messages(const FindingList& list) {
  std::vector<std::string> all;
  for (const Finding& f : list.findings()) all.push_back(f.message);
  return all;
}

TEST(CheckDescriptions, AReportOfAFailedCompileListsTheChecksFindingsAndDrawsTheCompilesScenario) {
  const Told check = told(failing_line(), CheckRun::kAlways);
  const Told report = told(failing_line(), CheckRun::kWhenCompileFails);
  // The compile's warnings, told before it failed, are not told twice.
  EXPECT_EQ(messages(report.list), messages(check.list));
  // One error for each of the two signboard pairs.
  EXPECT_EQ(report.list.errors(), 2);
  EXPECT_GT(report.list.warnings(), 0);
  const auto& found = report.list.findings();
  // Exactly one finding is marked as the error the compile reports.
  EXPECT_EQ(std::count_if(found.begin(), found.end(), [](const Finding& f) { return f.reported; }),
            1);
  // The compile stopped at its code; the checking run told it and went on.
  EXPECT_TRUE(report.scenario.errors.failed());
  EXPECT_FALSE(check.scenario.errors.failed());
}

TEST(CheckDescriptions, AnEditorOfAFailedCompileListsTheChecksFindingsAndItsScenario) {
  const Told check = told(failing_line(), CheckRun::kAlways);
  // This mode gives the checking run's scenario, which did not fail, unlike kWhenCompileFails.
  const Told editor = told(failing_line(), CheckRun::kWhenCompileFailsGivingTheCheck);
  EXPECT_EQ(messages(editor.list), messages(check.list));
  // The scenario the checking run went on to build past the compile's code.
  EXPECT_FALSE(editor.scenario.errors.failed());
}

TEST(CheckDescriptions, AReportOfAPairThatCompilesListsTheWarningsTheCheckGives) {
  const Told check = told(line_description(kWarnedRows), CheckRun::kAlways);
  const Told report = told(line_description(kWarnedRows), CheckRun::kWhenCompileFails);
  // Prints the compile's explanation if this pair does fail.
  ASSERT_FALSE(report.scenario.errors.failed()) << report.scenario.errors.explanation;
  EXPECT_EQ(report.list.errors(), 0);
  EXPECT_GT(report.list.warnings(), 0);
  EXPECT_EQ(messages(report.list), messages(check.list));
}

TEST(FindingList, ClearForgetsWhatWasToldButKeepsTheStreamAndTheBounds) {
  // Only one finding may be kept.
  FindingList list({.per_mistake = std::nullopt, .findings = 1});
  int streamed = 0;
  list.stream_to([&streamed](const Finding&) { ++streamed; });
  const auto warn = [&list](int line) {
    list.warning({{"linea.txt", line, 0, 0, {}}, std::nullopt, "warning", {}});
  };
  warn(1);
  list.clear();
  warn(2);
  // warn(3) is past the one-finding bound, so it is counted as not kept.
  warn(3);
  // The stream saw all three warnings, the one before clear included, while the counts and the
  // kept finding start again from clear.
  EXPECT_EQ(streamed, 3);
  EXPECT_EQ(list.warnings(), 2);
  ASSERT_EQ(list.findings().size(), 1u);
  EXPECT_EQ(list.findings().front().where.line, 2);
  EXPECT_EQ(list.warnings_not_kept(), 1);
}

}  // namespace
}  // namespace tracciato
