/*
 * Tests format_files and read_description_file in a temporary directory that holds one line and
 * one train of the same name. A formatter that changes one speed shows that a refused file stays
 * byte-identical and is reported only on `err`. The remaining tests check which partner file is
 * found beside a description, and which names it passes on.
 */
#include "commands/format/format_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "testing/descriptions.h"
#include "testing/files.h"

namespace tracciato {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

const std::string kLine = test_support::line_description({"pendenza,0,5"});
const std::string kTrain = test_support::train_description({"velocita,0,120", "velocita,6000,80"});

// A formatter whose layout writes one speed wrong: the proof must stop it.
Formatted faulty(const FormatSubject& subject) {
  // Swaps the laid-out speed 80 for 85, so the formatted text compiles differently from the
  // original and the formatter refuses it.
  return format_description(subject, {}, [](std::string_view t, DescriptionKind k, LineRange r) {
    std::string out = lay_out_rows(t, k, r);
    out.replace(out.find("    80"), 6, "    85");
    return out;
  });
}

class FormatFiles : public ::testing::Test {
 protected:
  // Each test starts with a matching line and train, so each file has a partner beside it.
  void SetUp() override {
    write_file(dir / "Prova_linea.txt", kLine);
    write_file(dir / "Prova_1-.txt", kTrain);
  }
  // Paths are built the way the code shows them, so that expected messages and partner paths
  // compare equal.
  std::string path(const std::string& name) const { return shown_path(dir / name); }

  test_support::TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(FormatFiles, LeaveAFileTheProofRefusesAsItWasAndTellIt) {
  const ExitStatus status = format_files({path("Prova_1-.txt")}, {.formatter = faulty}, out, err);
  EXPECT_EQ(status, ExitStatus::kError);
  EXPECT_EQ(err.str(), "tracciato: " + path("Prova_1-.txt") +
                           " is not formatted: the formatted text compiles to another "
                           "Prova_1.dat\n");
  // The refused train must keep its exact original text.
  EXPECT_EQ(read_file(dir / "Prova_1-.txt"), kTrain);
}

TEST_F(FormatFiles, ListNoFileTheProofRefusesUnderCheck) {
  const ExitStatus status =
      format_files({path("Prova_1-.txt")}, {.check = true, .formatter = faulty}, out, err);
  EXPECT_EQ(status, ExitStatus::kError);
  // Under `check`, a refusal goes to `err` and is not listed on `out`.
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find(" is not formatted: "), std::string::npos) << err.str();
}

TEST_F(FormatFiles, ReadATrainWithTheLineBesideIt) {
  const Result<DescriptionFile> file = read_description_file(path("Prova_1-.txt"));
  ASSERT_TRUE(file) << file.failure().what();
  EXPECT_EQ(file->kind, DescriptionKind::kTrain);
  EXPECT_EQ(file->partner_path, path("Prova_linea.txt"));
  EXPECT_EQ(file->partner, kLine);
  // The train number comes from the train's own name, "Prova_1-".
  EXPECT_EQ(file->names.train_number, "1");
}

TEST_F(FormatFiles, ReadALineWithTheTrainBesideItChangedLast) {
  write_file(dir / "Prova_2-.txt", kTrain);
  // Prova_1 is made an hour newer than Prova_2, so the line should pick Prova_1 as its partner and
  // take train number "1" from it.
  fs::last_write_time(dir / "Prova_1-.txt",
                      fs::last_write_time(dir / "Prova_2-.txt") + std::chrono::hours(1));
  const Result<DescriptionFile> file = read_description_file(path("Prova_linea.txt"));
  ASSERT_TRUE(file) << file.failure().what();
  EXPECT_EQ(file->kind, DescriptionKind::kLine);
  EXPECT_EQ(file->partner_path, path("Prova_1-.txt"));
  EXPECT_EQ(file->names.train_number, "1");
}

TEST_F(FormatFiles, ReadADescriptionAloneWhenNoPartnerIsBesideIt) {
  // Without the line file, the train is still read successfully, just with no partner path and no
  // partner text.
  fs::remove(dir / "Prova_linea.txt");
  const Result<DescriptionFile> file = read_description_file(path("Prova_1-.txt"));
  ASSERT_TRUE(file) << file.failure().what();
  EXPECT_FALSE(file->partner_path.has_value());
  EXPECT_FALSE(file->partner.has_value());
}

}  // namespace
}  // namespace tracciato
