/*
 * Checks that diagnostics_by_path stops each file's list at kMostDiagnosticsPerFile and sums the
 * rest in one closing diagnostic, per file and not across files. Since ClosedFiles opens nothing,
 * columns come from the lines the findings quote.
 */
#include "commands/lsp/diagnostics.h"

#include <gtest/gtest.h>

namespace tracciato::lsp {
namespace {

using nlohmann::json;

// No file open: columns come from the lines the findings quote.
class ClosedFiles final : public EditorView {
 public:
  std::string uri(const std::string& path) const override { return "file://" + path; }
  std::optional<std::string_view> line(const std::string& /*path*/, int /*line*/) const override {
    return std::nullopt;
  }
};

// A file with 1,500 findings keeps its first 1,000, and the 1,001st counts the other 500. They are
// all errors, so its severity is 1, and its range repeats that of the 1,000th.
TEST(Diagnostics, PastTheBoundAFilesFindingsAreCountedInOneLastDiagnostic) {
  FindingList findings;
  const std::size_t beyond = 500;
  for (std::size_t i = 0; i < kMostDiagnosticsPerFile + beyond; ++i)
    findings.file_problem("/s/A_linea.txt", "problem " + std::to_string(i));
  // A second file with a single finding shows that the bound is counted per file.
  findings.file_problem("/s/A-1-.txt", "the only one");
  auto by_path = diagnostics_by_path(findings, ClosedFiles());
  const json& many = by_path["/s/A_linea.txt"];
  ASSERT_EQ(many.size(), kMostDiagnosticsPerFile + 1);
  EXPECT_EQ(many[kMostDiagnosticsPerFile - 1]["message"],
            "problem " + std::to_string(kMostDiagnosticsPerFile - 1));
  EXPECT_EQ(many.back()["message"],
            "and 500 more findings (500 errors, 0 warnings) after the first 1000 are not shown "
            "here (tracciato check --format json lists every one)");
  EXPECT_EQ(many.back()["severity"], 1);
  EXPECT_EQ(many.back()["range"], many[kMostDiagnosticsPerFile - 1]["range"]);
  EXPECT_EQ(by_path["/s/A-1-.txt"].size(), 1U);
}

}  // namespace
}  // namespace tracciato::lsp
