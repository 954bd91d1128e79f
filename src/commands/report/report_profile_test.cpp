/*
 * Checks that lane_texts names curves by their class and radius, with commas between the
 * thousands.
 */
#include "commands/report/report_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tracciato {
namespace {

TEST(LaneTexts, NameACurveByItsClassAndItsRadiusWithThousandsSeparated) {
  ReportContent c;
  c.curves = {
      {200, 550, 1, false, 0}, {1000, 1250, 5, true, 0}, {2000, 2100, 0, false, 1 / 1234.0}};
  std::vector<std::string> labels;
  // Only the texts are compared, in the order lane_texts returns them, row by row.
  for (const LaneText& t : lane_texts(c)) labels.push_back(t.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"1 R10,000", "R1,234", "5 R500"}));
}

}  // namespace
}  // namespace tracciato
