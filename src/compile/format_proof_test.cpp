/*
 * Tests format_description and the proof behind it on one line description and one train
 * description built here. A formatted train or line must compile, with its partner, to the same
 * bytes as the text it came from. Formatting a formatted text must leave it unchanged. A pair that
 * fails must still be formatted when its findings stay the same. Descriptions alone, with no
 * partner, must be formatted too. Each fault case swaps the layout step for one that edits the
 * laid-out text, and expects a refusal whose text begins with a given message, with the original
 * train kept.
 */
#include "compile/format_proof.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile/format_description.h"
#include "compile/output_files.h"
#include "testing/descriptions.h"

namespace tracciato {
namespace {

using Outcome = Formatted::Outcome;

// One base name and train number serve every compile and encode here; the first fault case expects
// a refusal naming Prova_1.dat, built from these two.
const ScenarioNames kNames{"Prova", "1"};

// A line with general rows (route length, one progressive, a 4-code signal repetition) and one row
// of each object kind the line compiler reads: curve, two gradients, mountain, indicator board and
// a signboard whose text starts with blanks.
std::string prova_line() {
  return test_support::line_description_with(
      {"lunghezza percorso,10000", "progressiva chilometrica uno,0,135000,0",
       "ripetizione segnali 4 codici,0,0"},
      {"curvad5,300,100", "pendenza,0,5", "pendenza,2000,-3", "montagna,1100,1550,12",
       "indicatori_vmax,900,60,80,80,0,,,,0", "cartello_indicatore,1700,  (Ponte)"});
}

// The default station position, 5000, gives a pair that compiles; "5010" gives the failing pair
// the existing comment below calls error 8.
std::string prova_train(const std::string& station_at = "5000") {
  return test_support::train_description(
      {"numero vetture,4", "percentuale massa frenata,105", "sabbia,100", "orologio,14,9,45",
       "aderenza,0,100", "velocita,0,120", "velocita,6000,80",
       "stazione," + station_at + ",2,200,0,0,0,1,1,0,2,1,1,60,14,10,0,PROVA",
       "rallentamento,7000,50,200,1,1,0", "segnale,3000,1,4,1,0,0,1,3,1,0,0",
       "abbattimento,8500,250"});
}

// A train subject carries the line as its partner, so the proof can compile the two together.
FormatSubject train_subject(const std::string& train, const std::string& line) {
  return {DescriptionKind::kTrain, train, line, kNames};
}

// Compiles the pair, expecting no failure, then joins header, cells and each geometry part in that
// order, so comparing two results compares the whole output.
std::vector<std::uint8_t> compiled_bytes(const std::string& line, const std::string& train) {
  const Scenario s = test_support::compile(line, train, 1, kNames.base_name, kNames.train_number);
  EXPECT_FALSE(s.errors.failed()) << s.errors.explanation;
  const EncodedBuild build = encode_build(s, kNames.base_name, kNames.train_number);
  std::vector<std::uint8_t> bytes = build.header;
  bytes.insert(bytes.end(), build.cells.begin(), build.cells.end());
  for (const auto part : build.geometry) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// The formatted train must differ from the input and still compile to the same bytes.
TEST(FormatDescription, GivesATrainThatCompilesToTheSameBytes) {
  const std::string line = prova_line();
  const Formatted f = format_description(train_subject(prova_train(), line));
  ASSERT_EQ(f.outcome, Outcome::kFormatted) << f.refusal;
  // Without this check the byte comparison could pass on a formatter that returned its input
  // untouched.
  EXPECT_NE(f.text, prova_train());
  EXPECT_EQ(compiled_bytes(line, f.text), compiled_bytes(line, prova_train()));
}

TEST(FormatDescription, GivesALineThatCompilesToTheSameBytes) {
  // Here the line is the subject and the train its partner, the reverse of train_subject.
  const Formatted f =
      format_description({DescriptionKind::kLine, prova_line(), prova_train(), kNames});
  ASSERT_EQ(f.outcome, Outcome::kFormatted) << f.refusal;
  EXPECT_EQ(compiled_bytes(f.text, prova_train()), compiled_bytes(prova_line(), prova_train()));
}

// A second pass over formatted text must report kUnchanged and give back the same text.
TEST(FormatDescription, LeavesAFormattedTextUnchanged) {
  const std::string line = prova_line();
  const std::string once = format_description(train_subject(prova_train(), line)).text;
  const Formatted again = format_description(train_subject(once, line));
  EXPECT_EQ(again.outcome, Outcome::kUnchanged);
  EXPECT_EQ(again.text, once);
}

// With the station at 5010 both texts stop at the same error, row and field, so the proof accepts
// the formatting.
TEST(FormatDescription, FormatsAPairThatFailsWhenItsFindingsStayTheSame) {
  // Error 8: a station off the 50 m grid.
  const std::string train = prova_train("5010");
  const Formatted f = format_description(train_subject(train, prova_line()));
  EXPECT_EQ(f.outcome, Outcome::kFormatted) << f.refusal;
}

// One description formatted with no partner; `name` becomes the test's name.
struct AloneCase {
  const char* name;
  DescriptionKind kind;
  std::string text;
};

// Lets gtest print the case by its name instead of dumping its fields.
void PrintTo(const AloneCase& c, std::ostream* os) {
  *os << c.name;
}

class FormatAlone : public ::testing::TestWithParam<AloneCase> {};

TEST_P(FormatAlone, ProvesWhatRunsOfTheDescriptionAlone) {
  // No partner and empty names: the proof may compile only what runs of the description alone.
  const Formatted f = format_description({GetParam().kind, GetParam().text, std::nullopt, {}});
  EXPECT_EQ(f.outcome, Outcome::kFormatted) << f.refusal;
}

// The last case uses CRLF row ends and ends in rows that open with '-', after the route length
// row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatAlone,
    ::testing::Values(AloneCase{"ALineWithoutItsTrain", DescriptionKind::kLine, prova_line()},
                      AloneCase{"ATrainWithoutItsLine", DescriptionKind::kTrain, prova_train()},
                      AloneCase{"ATrainThatFailsWithoutItsLine", DescriptionKind::kTrain,
                                prova_train("5010")},
                      AloneCase{"ALineThatEndsInCommentFields", DescriptionKind::kLine,
                                "[generale]\r\nlunghezza percorso,1000\r\n-a\r\n-b"}),
    [](const auto& info) { return std::string(info.param.name); });

// Layouts that err, as a formatter with a fault would: the proof must refuse each.
std::string lay_out_changing(std::string_view text, DescriptionKind kind, LineRange range,
                             std::string_view from, std::string_view to) {
  // Lays the rows out as the formatter would, then replaces the first occurrence of `from`; `from`
  // must occur in the laid-out text, or replace throws std::out_of_range.
  std::string out = lay_out_rows(text, kind, range);
  out.replace(out.find(from), from.size(), to);
  return out;
}

// `refusal` is compared as a prefix of the refusal given, since the full text goes on with
// details.
struct FaultCase {
  const char* name;
  std::string train;  // with prova_line()
  LayOut fault;
  std::string refusal;
};

const FaultCase kFaultCases[] = {
    {"ANumberChangedInACompilingPair", prova_train(),
     [](std::string_view t, DescriptionKind k, LineRange r) {
       // A padded 80 in the laid-out train becomes 85: the pair still compiles, but to other
       // bytes.
       return lay_out_changing(t, k, r, "    80", "    85");
     },
     "the formatted text compiles to another Prova_1.dat"},
    {"ACompilingPairBroken", prova_train(),
     [](std::string_view t, DescriptionKind k, LineRange r) {
       // Moving the station from 5000 to 5010 turns a compiling pair into one that stops at error
       // 8.
       return lay_out_changing(t, k, r, "    5000", "    5010");
     },
     "the formatted text does not compile: error 8: "},
    {"AFailingPairMended", prova_train("5010"),
     [](std::string_view t, DescriptionKind k, LineRange r) {
       // The reverse: a failing pair that the fault makes compile must be refused as well.
       return lay_out_changing(t, k, r, "    5010", "    5000");
     },
     "the formatted text compiles where the text does not"},
    {"AnErrorAddedToAFailingPair", prova_train("5010"),
     [](std::string_view t, DescriptionKind k, LineRange r) {
       // A padded 120 becomes 2000, so the formatted text stops at an earlier row and field than
       // the text does; the refusal names both stopping points.
       return lay_out_changing(t, k, r, "   120", "  2000");
     },
     "the compile stops at error 8 at line 9, field 1 where the formatted text stops at "
     "error 25 at line 7, field 2"},
    {"AWarningAddedToAFailingPair", prova_train("5010"),
     [](std::string_view t, DescriptionKind k, LineRange r) {
       return lay_out_changing(t, k, r, "   120", "   400");
     },
     "the formatted text gives a warning at line 7, field 2 that the text did not"},
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class FormatWithAFault : public ::testing::TestWithParam<FaultCase> {};

// The fault goes in as the layout step; a refusal must keep the original train text as the result.
TEST_P(FormatWithAFault, IsRefusedAndTheTextKept) {
  const FaultCase& c = GetParam();
  const Formatted f = format_description(train_subject(c.train, prova_line()), {}, c.fault);
  EXPECT_EQ(f.outcome, Outcome::kRefused);
  // Compares only the expected prefix; the streamed full refusal shows what came back on failure.
  EXPECT_EQ(f.refusal.substr(0, c.refusal.size()), c.refusal) << f.refusal;
  EXPECT_EQ(f.text, c.train);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatWithAFault, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tracciato
