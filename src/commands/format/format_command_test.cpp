/*
 * Runs the format command as a program in a temporary folder holding a hand-laid line and train
 * pair. The tests check the in-place rewrite to the expected columns and the closing "formatted"
 * line on standard error. They check --check listing on standard output with status 1, --quiet,
 * and a train with no partner. A table of failures gives status 2 or 3. The last test compiles
 * generated descriptions before and after formatting and requires the same bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testing/descriptions.h"
#include "testing/files.h"

namespace tracciato {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::run_tracciato;
using test_support::write_file;

// A pair laid out by hand: fields packed, a tab before a keyword, a comment.
const std::string kLine =
    test_support::crlf({"[generale]", "lunghezza percorso,10000",
                        "ripetizione segnali 4 codici,0,0", "[curve]", "-- pendenze della linea --",
                        "pendenza,0,5", "\tcartello_indicatore ,  1700,  (Ponte)", "[fine]"});
// Blanks around numbers and after PROVA; the formatted form realigns the numbers but keeps the
// text's trailing blanks.
const std::string kTrain =
    test_support::train_description({"velocita,0,120", "velocita,  6000 ,80",
                                     "stazione,5000,2,200,0,0,0,1,1,0,2,1,1,60,14,10,0,PROVA  "});

// Numbers right-aligned in columns, the tab and the blank before the comma gone from
// cartello_indicatore, the comment line untouched.
const std::string kFormattedLine = test_support::crlf(
    {"[generale]", "lunghezza percorso,     10000", "ripetizione segnali 4 codici,    0,    0",
     "[curve]", "-- pendenze della linea --", "pendenza,      0,    5",
     "cartello_indicatore,   1700,  (Ponte)", "[fine]"});
const std::string kFormattedTrain = test_support::train_description(
    {"velocita,       0,   120", "velocita,    6000,    80",
     "stazione,    5000,  2,  200,  0, 0, 0,  1,1,0,  2,1,1,   60,  14,10, 0,PROVA  "});

class FormatCommand : public ::testing::Test {
 protected:
  // The names follow NAME_linea.txt and NAME_NUMBER-.txt, so each file finds the other beside it
  // as its partner.
  void SetUp() override {
    write_file(dir / "Prova_linea.txt", kLine);
    write_file(dir / "Prova_1-.txt", kTrain);
  }

  // Prepends the command word and runs in the temporary folder.
  test_support::ProgramRun format(std::vector<test_support::Arg> args) {
    args.insert(args.begin(), "format");
    return run_tracciato(args, dir.path());
  }

  test_support::TempDir dir;
};

TEST_F(FormatCommand, RewritesEachFileInPlaceAndNamesThem) {
  const auto run = format({"Prova_1-.txt", "Prova_linea.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The closing line names the files in the order given.
  EXPECT_EQ(run.err, "formatted Prova_1-.txt, Prova_linea.txt\n");
  EXPECT_EQ(read_file(dir / "Prova_linea.txt"), kFormattedLine);
  EXPECT_EQ(read_file(dir / "Prova_1-.txt"), kFormattedTrain);
}

TEST_F(FormatCommand, TellsTheFilesAlreadyFormatted) {
  write_file(dir / "Prova_linea.txt", kFormattedLine);
  // An unchanged file is told in parentheses, --quiet drops the line, and a run with nothing to
  // change says so.
  EXPECT_EQ(format({"Prova_1-.txt", "Prova_linea.txt"}).err,
            "formatted Prova_1-.txt (Prova_linea.txt already formatted)\n");
  const auto again = format({"Prova_1-.txt", "Prova_linea.txt", "--quiet"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err, "");
  EXPECT_EQ(format({"Prova_1-.txt"}).err, "nothing to format: every file is laid out already\n");
}

TEST_F(FormatCommand, CheckListsTheFilesThatWouldChangeAndWritesNothing) {
  write_file(dir / "Prova_linea.txt", kFormattedLine);
  const auto run = format({"--check", "Prova_linea.txt", "Prova_1-.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Prova_1-.txt\n");
  EXPECT_EQ(run.err, "");
  // --check leaves even the file it lists unchanged.
  EXPECT_EQ(read_file(dir / "Prova_1-.txt"), kTrain);
}

TEST_F(FormatCommand, CheckOfFormattedFilesListsNothing) {
  write_file(dir / "Prova_linea.txt", kFormattedLine);
  write_file(dir / "Prova_1-.txt", kFormattedTrain);
  const auto run = format({"Prova_linea.txt", "Prova_1-.txt", "--check"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST_F(FormatCommand, FormatsADescriptionWhosePartnerIsNotThere) {
  fs::remove(dir / "Prova_linea.txt");
  // A train whose line is missing is still formatted, with status 0.
  EXPECT_EQ(format({"Prova_1-.txt"}).status, 0);
  EXPECT_EQ(read_file(dir / "Prova_1-.txt"), kFormattedTrain);
}

struct ProblemCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string err;
};

// Lets gtest name a failing case by its name rather than printing its fields.
void PrintTo(const ProblemCase& c, std::ostream* os) {
  *os << c.name;
}

// Status 3 where a file cannot be read, 2 for usage and unrecognised names. The last case shows
// that one missing file does not stop the others from being formatted.
const ProblemCase kProblemCases[] = {
    {"AMissingFile",
     {"Nessuno_1-.txt"},
     3,
     "tracciato: cannot read Nessuno_1-.txt: it does not exist\n"},
    {"AFolder",
     {"Cartella_linea.txt"},
     3,
     "tracciato: cannot read Cartella_linea.txt: it is a directory\n"},
    {"ANameOfNoDescription",
     {"note.txt"},
     2,
     "tracciato: cannot tell whether note.txt is a line (NAME_linea.txt) or a train "
     "(NAME_NUMBER-.txt)\n"},
    {"StandardInput",
     {"-"},
     2,
     "usage: tracciato format: format rewrites files in place: - names no file (tracciato "
     "--help for more)\n"},
    {"NoFile",
     {"--check"},
     2,
     "usage: tracciato format: format takes one FILE or more (tracciato --help for more)\n"},
    {"AMissingFileBesideOneToFormat",
     {"Nessuno_1-.txt", "Prova_1-.txt"},
     3,
     "tracciato: cannot read Nessuno_1-.txt: it does not exist\nformatted Prova_1-.txt\n"},
};

class FormatCommandProblem : public FormatCommand,
                             public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(FormatCommandProblem, IsToldWithTheStatusTheHelpGives) {
  fs::create_directory(dir / "Cartella_linea.txt");
  // note.txt holds a train's text, but its name marks no description, so it must come out
  // untouched.
  write_file(dir / "note.txt", kTrain);
  std::vector<test_support::Arg> args(GetParam().args.begin(), GetParam().args.end());
  const auto run = format(args);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err, GetParam().err);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(read_file(dir / "note.txt"), kTrain);
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, FormatCommandProblem, ::testing::ValuesIn(kProblemCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatCommand, LeavesAReadOnlyFileAsItWas) {
  // Removing every write bit must make formatting fail with status 3 and leave the bytes as they
  // were.
  fs::permissions(dir / "Prova_1-.txt",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const auto run = format({"Prova_1-.txt"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "tracciato: cannot write Prova_1-.txt: it is read-only\n");
  EXPECT_EQ(read_file(dir / "Prova_1-.txt"), kTrain);
}

// The generator's descriptions, formatted, compile to the bytes they compiled to before,
// and a second run finds nothing to change.
TEST(FormatCommandOnGenerated, KeepsTheCompiledBytesAndLeavesNothingToChange) {
  test_support::TempDir dir;
  const auto generated =
      test_support::run_program(TRACCIATO_GENERATE_EXE, {std::to_string(20'000), "."}, dir.path());
  ASSERT_EQ(generated.status, 0) << generated.err;
  std::istringstream paths(generated.out);
  std::string line;
  std::string train;
  // The generator prints the line path, then the train path.
  std::getline(paths, line);
  std::getline(paths, train);
  fs::create_directory(dir / "before");
  fs::create_directory(dir / "after");
  ASSERT_EQ(run_tracciato({"compile", line, train, "--out", "before"}, dir.path()).status, 0);
  const auto formatted = run_tracciato({"format", line, train}, dir.path());
  ASSERT_EQ(formatted.status, 0) << formatted.err;
  ASSERT_EQ(run_tracciato({"compile", line, train, "--out", "after"}, dir.path()).status, 0);
  // Every file compiled before formatting must match, byte for byte, the one compiled after.
  for (const auto& entry : fs::directory_iterator(dir / "before")) {
    EXPECT_EQ(read_file(entry.path()), read_file(dir / "after" / entry.path().filename()))
        << entry.path().filename();
  }
  // A second run with --check finds nothing to change.
  const auto check = run_tracciato({"format", "--check", line, train}, dir.path());
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out, "");
}

}  // namespace
}  // namespace tracciato
