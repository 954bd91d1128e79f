/*
 * Checks that signal_values and signal_title read in the names of the signal row's fields, and
 * that station_title says when a platform starts before the route. Each parameterised case pairs a
 * SignalMark with the label expected of it. The case's name becomes the test's name.
 */
#include "commands/report/report_marks.h"

#include <gtest/gtest.h>

#include <string>

namespace tracciato {
namespace {

struct SignalCase {
  const char* name;
  SignalMark signal;
  const char* label;
};

class SignalLabels : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalLabels, ReadInTheNamesOfTheSignalRowsFields) {
  EXPECT_EQ(signal_values(GetParam().signal), GetParam().label);
}

// The first case leaves its right side and timer at zero, so only the sx part appears. The others
// add the dx side and then the tempo.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignalLabels,
    ::testing::Values(
        SignalCase{"LeftSideOnly", {2500, 51, 1, 0, 0, {4, 1, 0}, {}, 0}, "sx 1 (4,1,0)"},
        SignalCase{"BothSides",
                   {9000, 181, 1, 1, 0, {4, 1, 0}, {3, 1, 0}, 0},
                   "sx 1 (4,1,0) \u00b7 dx 1 (3,1,0)"},
        SignalCase{"WithItsTime",
                   {9000, 181, 2, 1, 0, {3, 2, 1}, {2, 1, 0}, 235},
                   "sx 2 (3,2,1) \u00b7 dx 1 (2,1,0) \u00b7 tempo 235"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SignalTitle, NamesEveryValueOfTheRowAndWhereTheSignalStands) {
  const SignalMark s{104300, 2087, 2, 1, 0, {4, 1, 0}, {3, 1, 0}, 235};
  // An empty LineKilometres governs no position, so the place has no bracketed kilometres. The
  // cell 2087 is grouped as "2,087".
  EXPECT_EQ(signal_title(s, LineKilometres({})),
            "signal at 104,300 m, cell 2,087: sx 2 (4,1,0) \u00b7 dx 1 (3,1,0) \u00b7 tempo 235");
}

TEST(StationTitle, SaysThatAPlatformBeginsBeforeTheRoutesStart) {
  StationMark s;
  s.name = "ORIGINE";
  s.platform_start = -300;
  s.platform_end = 300;
  // The negative platform start takes metre_range's before-the-start form for both ends. The
  // position left at its default reads "0 m".
  EXPECT_EQ(station_title(s, LineKilometres({})),
            "ORIGINE, 0 m; platform 300 m before the start to 300 m");
}

}  // namespace
}  // namespace tracciato
