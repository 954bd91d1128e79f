/*
 * Drives memorizza_percorso from start to finish over descriptions on disk and in memory, and
 * checks which code the scenario ends with, where it is located and which description files are
 * left behind. TemporaryDescriptions writes both files into a temporary folder before each build,
 * so the tests can see which files the pipeline's discard calls removed. BuildPrecedence cases
 * compile through test_support::compile and check the code, the position, the location and the
 * notes. UnreadableDescriptions and CompileModes are table-driven, and each case is named by its
 * own name field.
 */
#include "compile/pipeline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testing/descriptions.h"
#include "testing/files.h"

namespace tracciato {
namespace {

using test_support::compile;
using test_support::crlf;
using test_support::line_description;
using test_support::train_description;

// A single speed row, used wherever the train description must not be what causes a code.
const std::string kGoodTrain = train_description({"velocita,       0,    30"});

// The program's own temporary descriptions on disk, as the default run leaves them.
class TemporaryDescriptions : public ::testing::Test {
 protected:
  // When write_line is false, the line file is left unwritten so the build meets a missing line
  // description. The train file is always written.
  Scenario build(const std::string& line_text, const std::string& train_text,
                 bool write_line = true) {
    if (write_line) test_support::write_file(line_file(), line_text);
    test_support::write_file(train_file(), train_text);
    FileDescription line(line_file(), true);
    FileDescription train(train_file(), true);
    return memorizza_percorso({line, train, {"Prova", "1"}, 1});
  }
  std::filesystem::path line_file() const { return dir_ / "Prova_linea.txt"; }
  std::filesystem::path train_file() const { return dir_ / "Prova_1-.txt"; }
  bool line_left() const { return std::filesystem::exists(line_file()); }
  bool train_left() const { return std::filesystem::exists(train_file()); }

  test_support::TempDir dir_;
};

// On success, the line step discards the line file after compiling it, and the train step discards
// the train file.
TEST_F(TemporaryDescriptions, SuccessLeavesNeither) {
  EXPECT_EQ(build(line_description({}), kGoodTrain).errors.error_code, 0);
  EXPECT_FALSE(line_left());
  EXPECT_FALSE(train_left());
}

// Code 101 is recorded before any step runs, so nothing is discarded.
TEST_F(TemporaryDescriptions, MissingLineDescriptionDeletesNothing) {
  const Scenario s = build("", kGoodTrain, false);
  EXPECT_EQ(s.errors.error_code, 101);
  EXPECT_TRUE(train_left());
}

// The line compile returns with code 102 and the line file is still discarded, but the train step
// never runs.
TEST_F(TemporaryDescriptions, LineErrorLeavesTheTrainDescription) {
  EXPECT_EQ(build(crlf({"nothing here", "[fine]"}), kGoodTrain).errors.error_code, 102);
  EXPECT_FALSE(line_left());
  EXPECT_TRUE(train_left());
}

// An empty line text fails unexpectedly (code 25). In a compile, the step's handler then discards
// both descriptions.
TEST_F(TemporaryDescriptions, UnexpectedFailureRemovesBoth) {
  EXPECT_EQ(build("", kGoodTrain).errors.error_code, 25);
  EXPECT_FALSE(line_left());
  EXPECT_FALSE(train_left());
}

// The train compile records code 8 and returns normally, so the train step still discards the
// train file. The line step had already discarded the line file.
TEST_F(TemporaryDescriptions, TrainErrorRemovesBoth) {
  const Scenario s = build(line_description({}),
                           train_description({"stazione,  75,  2,  200,  0, 0, 0,  1,1,0,  2,1,1,"
                                              "    0,  14,10, 0, X"}));
  EXPECT_EQ(s.errors.error_code, 8);
  EXPECT_FALSE(line_left());
  EXPECT_FALSE(train_left());
}

// The gradient at 999999 m records code 15, but the line phase continues, so the speeds are still
// laid out. The 50 at 0 m shows as 10 in cell 5, and the 80 from 1000 m shows as 16 in cell 25
// (1250 m).
TEST(BuildPrecedence, LineRangeFailureStillCompilesTheTrain) {
  const Scenario s = compile(line_description({"pendenza,  999999,  2"}),
                             train_description({"velocita,  0,  50", "velocita,  1000,  80"}));
  EXPECT_EQ(s.errors.error_code, 15);
  EXPECT_EQ(s.errors.error_position, 999999);
  EXPECT_EQ(s.cells.at(5).cell_speed, 10);
  EXPECT_EQ(s.cells.at(25).cell_speed, 16);
  EXPECT_EQ(s.errors.where.path, "linea.txt");
  EXPECT_EQ(s.errors.where.line, 5);
}

// With code 15 pending, the train compile stops at its first signal and takes 1000 as its error
// position. Cell 21 carries that signal, and cell 41, for 2000 m, is never written.
TEST(BuildPrecedence, LineRangeFailureEndsTheTrainAtItsFirstSignal) {
  const Scenario s = compile(line_description({"pendenza,  999999,  2"}),
                             train_description({"segnale,  1000,  1, 4, 1, 0, 0, 0, 0,0,0, 0",
                                                "segnale,  2000,  1, 4, 1, 0, 0, 0, 0,0,0, 0"}));
  EXPECT_EQ(s.errors.error_code, 15);
  EXPECT_EQ(s.errors.error_position, 1000);
  EXPECT_EQ(s.cells.at(21).cell_type, 1);  // the recorder ran before the test
  EXPECT_EQ(s.cells.at(41).cell_type, 0);
  EXPECT_EQ(s.errors.where.path, "linea.txt");
  EXPECT_EQ(s.errors.where.line, 5);
  ASSERT_EQ(s.errors.notes.size(), 3u);
  // The route length row sets where the track ends.
  EXPECT_EQ(s.errors.notes[0].at.path, "linea.txt");
  EXPECT_EQ(s.errors.notes[0].at.line, 2);
  EXPECT_EQ(s.errors.notes[2].text,
            "the compile stopped at this row, which now gives the error position 1000 m");
  EXPECT_EQ(s.errors.notes[2].at.path, "treno.txt");
  EXPECT_EQ(s.errors.notes[2].at.line, 2);
}

TEST(BuildPrecedence, ProgressiveCheckReplacesEarlierCodes) {
  const std::string line = test_support::line_description_with(
      {"lunghezza percorso,  10000", "progressiva chilometrica uno,  0,  10025,  0"},
      {"pendenza,  999999,  2"});
  const Scenario s = compile(line, kGoodTrain);
  EXPECT_EQ(s.errors.error_code, 2);
  // At the progressive row's kilometre, the field off the grid.
  EXPECT_EQ(s.errors.where.path, "linea.txt");
  EXPECT_EQ(s.errors.where.line, 3);
  EXPECT_EQ(s.errors.where.column, 36);
}

// The error position is 81 * 50 = 4050 m. Column 18 is where "4000" begins, after the 14
// characters of "rallentamento," and three blanks.
TEST(BuildPrecedence, CodePassErrorsPointAtTheSlowdownRow) {
  // The near band of the slowdown start (cell 81) is filled with boards.
  const Scenario s =
      compile(line_description({"indicatori_vmax,  3650,  60,  0,  0,  0,  ,  ,  ,  0",
                                "indicatori_vmax,  3700,  60,  0,  0,  0,  ,  ,  ,  0",
                                "indicatori_vmax,  3750,  60,  0,  0,  0,  ,  ,  ,  0"}),
              train_description({"rallentamento,   4000,    50,  200, 1,  0,  0"}));
  EXPECT_EQ(s.errors.error_code, 12);
  EXPECT_EQ(s.errors.error_position, 81 * 50);
  EXPECT_EQ(s.errors.where.path, "treno.txt");
  EXPECT_EQ(s.errors.where.line, 2);
  EXPECT_EQ(s.errors.where.column, 18);
}

// A slowdown at 0 m falls in track cell 1, so the stamp step refuses with code 1250.
TEST(BuildPrecedence, ObjectsInTrackCellOneTripTheStamp) {
  const Scenario s = compile(line_description({}),
                             train_description({"rallentamento,   0,    50,  200, 1,  0,  0"}));
  EXPECT_EQ(s.errors.error_code, 1250);
}

// A route length of -6999 m leaves no room for track cell 1, and this is reported as code 25.
TEST(BuildPrecedence, ARouteTooShortForTrackCellOneIsAnUnexpectedFailure) {
  EXPECT_EQ(compile(line_description({}, -6999), train_description({}), 0).errors.error_code, 25);
}

TEST(BuildPrecedence, UnexpectedFailuresNameTheLine) {
  const Scenario s = compile(line_description({"pendenza,  50x,  2"}), kGoodTrain);
  EXPECT_EQ(s.errors.error_code, 25);
  EXPECT_EQ(s.errors.where.line, 5);
  EXPECT_EQ(s.errors.where.column, 12);
  EXPECT_EQ(s.errors.explanation,
            "the position of the gradient row, \"50x\", is not a whole number");
  const Scenario past_end = compile(line_description({}), crlf({"[generale]", "velocita, 0"}));
  EXPECT_EQ(past_end.errors.error_code, 25);
  EXPECT_EQ(past_end.errors.where.path, "treno.txt");
  EXPECT_EQ(past_end.errors.where.line, 2);
}

// "pendenza,  1000" is 15 characters long, so column 16 is the first column past it.
TEST(BuildPrecedence, ARowShortOfFieldsIsReportedAtItselfNotingWhereTheFieldWasRead) {
  // The first gradient row lacks its gradient and takes the next line's keyword for it.
  const Scenario s =
      compile(line_description({"pendenza,  1000", "pendenza,  2000,  3"}), kGoodTrain);
  EXPECT_EQ(s.errors.error_code, 25);
  EXPECT_EQ(s.errors.where.line, 5);
  EXPECT_EQ(s.errors.where.column, 16);  // past the row's text, where the gradient belongs
  EXPECT_EQ(s.errors.explanation,
            "the gradient row has 1 field on its line but takes 2: the gradient is missing, and "
            "the compile reads it from line 6, \"pendenza\", which is not a whole number");
  ASSERT_EQ(s.errors.notes.size(), 1u);
  EXPECT_EQ(s.errors.notes[0].at.line, 6);
  EXPECT_EQ(s.errors.notes[0].at.source, "pendenza,  2000,  3");
  EXPECT_EQ(s.errors.notes[0].text, "the compile reads the gradient of the gradient row from here");
  // A row that ends on its own line leaves no note on a later error.
  const Scenario whole =
      compile(line_description({"pendenza,  1000,  2", "pendenza,  2x0,  3"}), kGoodTrain);
  EXPECT_EQ(whole.errors.error_code, 25);
  EXPECT_TRUE(whole.errors.notes.empty());
}

// Unlike a missing line, a missing train is found only when load throws inside the train step, so
// it becomes code 25.
TEST(BuildPrecedence, MissingTrainDescriptionIsAnUnexpectedFailure) {
  test_support::TempDir dir;
  MemoryDescription line("linea.txt", line_description({}));
  FileDescription train(dir / "absent-.txt", false);
  const Scenario s = memorizza_percorso({line, train, {"Prova", "1"}, 1});
  EXPECT_EQ(s.errors.error_code, 25);
}

// A description that cannot be read, what the error says and the name it offers. Beside
// the files named stand Prova_linea.txt, Prova_1-.txt and a folder Cartella_linea.txt.
struct UnreadableCase {
  const char* name;
  const char* line;
  const char* train;
  // code and explanation are what the scenario's errors record. hint is empty when no file with a
  // name near the missing one stands beside it.
  std::int32_t code;
  std::string explanation;
  std::string hint;
};

class UnreadableDescriptions : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableDescriptions, SayWhyAndOfferTheNearestName) {
  const UnreadableCase& c = GetParam();
  test_support::TempDir dir;
  test_support::write_file(dir / "Prova_linea.txt", line_description({}));
  test_support::write_file(dir / "Prova_1-.txt", kGoodTrain);
  std::filesystem::create_directory(dir / "Cartella_linea.txt");
  FileDescription line(dir / c.line, false, c.line);
  FileDescription train(dir / c.train, false, c.train);
  const Scenario s = memorizza_percorso({line, train, {"Prova", "1"}, 1});
  EXPECT_EQ(s.errors.error_code, c.code);
  EXPECT_EQ(s.errors.explanation, c.explanation);
  EXPECT_EQ(s.errors.hint, c.hint);
}

// A missing line gets code 101 with no read problem added. A missing train goes through load,
// which appends the read problem after a colon.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableDescriptions,
    ::testing::Values(
        UnreadableCase{"MissingLine", "Prova_line.txt", "Prova_1-.txt", 101,
                       "the line description does not exist", "did you mean \"Prova_linea.txt\"?"},
        UnreadableCase{"MissingTrain", "Prova_linea.txt", "Prova_11-.txt", 25,
                       "the train description cannot be opened: it does not exist",
                       "did you mean \"Prova_1-.txt\"?"},
        UnreadableCase{"MissingTrainWithNothingNear", "Prova_linea.txt", "Altro_treno.txt", 25,
                       "the train description cannot be opened: it does not exist", ""},
        UnreadableCase{"LineThatIsAFolder", "Cartella_linea.txt", "Prova_1-.txt", 25,
                       "the line description cannot be read: it is a directory", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps what a compile tells, in order.
class Heard final : public FindingSink {
 public:
  // Keeps only the codes and the messages, in the order the context tells them.
  void error(const ErrorState& recorded) override { errors.push_back(recorded.error_code); }
  void warning(const Warning& warning) override { warnings.push_back(warning.message); }
  std::vector<std::int32_t> errors;
  std::vector<std::string> warnings;
};

// A steep gradient the compile takes with a warning, then two signboards that each share
// a cell with the one before: a compile stops at the first, a check tells both.
const std::string kWarnedThenFailingLine =
    line_description({"pendenza,  0,  0", "pendenza,  3000,  70",
                      "cartello_indicatore,  1000,   (A)", "cartello_indicatore,  1010,   (B)",
                      "cartello_indicatore,  3000,   (C)", "cartello_indicatore,  3010,   (D)"});

// errors_told counts the codes the sink heard; warnings_told is whether it heard any warning at
// all.
struct ModeCase {
  const char* name;
  CompileMode mode;
  bool sink_given;
  std::size_t errors_told;
  bool warnings_told;
  // Whether the scenario returned holds the plain compile's own code; a check has told it
  // and cleared it.
  bool keeps_the_compiles_code;
};

class CompileModes : public ::testing::TestWithParam<ModeCase> {};

// The plain compile's code and row line are the baseline. Each mode builds the same texts, and the
// test compares what the sink heard and whether that code remains.
TEST_P(CompileModes, TellTheSinkWhatTheModeSaysAndKeepTheCompilesRules) {
  const ModeCase& c = GetParam();
  const Scenario plain = compile(kWarnedThenFailingLine, kGoodTrain);
  ASSERT_TRUE(plain.errors.failed());
  MemoryDescription line("linea.txt", kWarnedThenFailingLine);
  MemoryDescription train("treno.txt", kGoodTrain);
  Heard heard;
  const Scenario s =
      memorizza_percorso({line, train, {"Prova", "1"}, 1, c.mode, c.sink_given ? &heard : nullptr});
  EXPECT_EQ(heard.errors.size(), c.errors_told);
  EXPECT_EQ(!heard.warnings.empty(), c.warnings_told);
  if (c.keeps_the_compiles_code) {
    EXPECT_EQ(s.errors.error_code, plain.errors.error_code);
    EXPECT_EQ(s.errors.where.line, plain.errors.where.line);
  } else {
    EXPECT_FALSE(s.errors.failed());
  }
}

// A check tells both signboard clashes (two codes) and returns with its code cleared. Without a
// sink, a check hears nothing and keeps the plain compile's code.
INSTANTIATE_TEST_SUITE_P(
    Modes, CompileModes,
    ::testing::Values(
        ModeCase{"APlainCompileTellsNothing", CompileMode::kCompile, true, 0, false, true},
        ModeCase{"ACompileWithWarningsTellsThemAndStopsAtItsFirstCode",
                 CompileMode::kCompileWithWarnings, true, 0, true, true},
        ModeCase{"ACheckTellsEveryCodeAndGoesOnPastIt", CompileMode::kCheck, true, 2, true, false},
        ModeCase{"ACheckWithoutASinkIsAPlainCompile", CompileMode::kCheck, false, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tracciato
