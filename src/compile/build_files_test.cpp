/*
 * Runs build_files end to end in a temporary directory. A check request that fails writes nothing,
 * and a compile with warnings writes three files. A counting sink shows what findings reached the
 * request's listener.
 */
#include "compile/build_files.h"

#include <gtest/gtest.h>

#include "testing/descriptions.h"
#include "testing/files.h"

namespace tracciato {
namespace {

using test_support::line_description;
using test_support::train_description;

// A sink that only counts the errors and warnings it is told of, so the tests can compare the
// counts.
class Counted final : public FindingSink {
 public:
  void error(const ErrorState& /*recorded*/) override { ++errors; }
  void warning(const Warning& /*warning*/) override { ++warnings; }
  int errors = 0;
  int warnings = 0;
};

const std::string kTrain = train_description({"velocita,       0,    30"});

// Files are made under a compile's own rules alone: a request to check, whose run would
// go on past its codes, builds as a compile with warnings.
TEST(BuildFiles, ACheckRequestStopsAtTheCompilesCodeAndWritesNothing) {
  test_support::TempDir dir;
  // Unlike the next test's line, this one adds two signboards 10 m apart, and with them the
  // compile fails.
  MemoryDescription line("linea.txt", line_description({"pendenza,  0,  0", "pendenza,  3000,  70",
                                                        "cartello_indicatore,  1000,   (A)",
                                                        "cartello_indicatore,  1010,   (B)"}));
  MemoryDescription train("treno.txt", kTrain);
  Counted heard;
  const BuildOutcome outcome =
      build_files({line, train, {"Prova", "1"}, 1, CompileMode::kCheck, &heard}, dir.path());
  EXPECT_TRUE(outcome.errors.failed());
  EXPECT_TRUE(outcome.written.empty());
  EXPECT_TRUE(test_support::file_names(dir.path()).empty());
  // The failure reaches the caller only through outcome.errors. The sink is told of no error,
  // though it did hear warnings.
  EXPECT_EQ(heard.errors, 0);
  EXPECT_GT(heard.warnings, 0);
}

TEST(BuildFiles, ACompileWithWarningsWritesTheFilesAndTellsTheWarnings) {
  test_support::TempDir dir;
  MemoryDescription line("linea.txt",
                         line_description({"pendenza,  0,  0", "pendenza,  3000,  70"}));
  MemoryDescription train("treno.txt", kTrain);
  Counted heard;
  const BuildOutcome outcome = build_files(
      {line, train, {"Prova", "1"}, 1, CompileMode::kCompileWithWarnings, &heard}, dir.path());
  ASSERT_FALSE(outcome.errors.failed()) << outcome.errors.explanation;
  // Three files are expected both in the outcome and in the directory.
  EXPECT_EQ(outcome.written.size(), 3u);
  EXPECT_EQ(test_support::file_names(dir.path()).size(), 3u);
  EXPECT_GT(heard.warnings, 0);
}

}  // namespace
}  // namespace tracciato
