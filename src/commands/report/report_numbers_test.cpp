/*
 * Compares each number format with the one form the report writes. Each case's text is formatted
 * when the test values are built, before any test body runs, and each test only compares strings.
 * The cases cover grouping, singular and plural counts, metre ranges after, across and wholly
 * before the route's start, line kilometres on both sides of zero, and route kilometres with and
 * without metres. The case's name becomes the test's name.
 */
#include "commands/report/report_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace tracciato {
namespace {

struct NumberCase {
  const char* name;
  std::string text;
  const char* expected;
};

class ReportNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReportNumbers, ReadInOneForm) {
  EXPECT_EQ(GetParam().text, GetParam().expected);
}

// "RouteKilometresToTheMetre": 12350 leaves 350, which reads ".35" once its trailing zero goes.
// "ThousandRouteKilometres": 1000000 has no remainder and groups its 1000 kilometres.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportNumbers,
    ::testing::Values(NumberCase{"ThousandsSeparated", grouped(136000), "136,000"},
                      NumberCase{"SmallNumbersAlone", grouped(950), "950"},
                      NumberCase{"OneCountIsSingular", counted(1, "signal", "signals"), "1 signal"},
                      NumberCase{"NoneIsPlural", counted(0, "signal", "signals"), "0 signals"},
                      NumberCase{"ManyGrouped", counted(1200, "signal", "signals"),
                                 "1,200 signals"},
                      NumberCase{"RangeOfMetres", metre_range(63800, 64300), "63,800 to 64,300 m"},
                      NumberCase{"RangeFromBeforeTheStart", metre_range(-300, 1300),
                                 "300 m before the start to 1,300 m"},
                      NumberCase{"RangeWhollyBeforeTheStart", metre_range(-1500, -300),
                                 "1,500 m before the start to 300 m before the start"},
                      NumberCase{"LineKilometre", line_kilometre(135618), "km 135+618"},
                      NumberCase{"BeforeTheLinesZero", line_kilometre(-150), "150 m before km 0"},
                      NumberCase{"WholeRouteKilometres", route_km(12000), "12 km"},
                      NumberCase{"RouteKilometresToTheMetre", route_km(12350), "12.35 km"},
                      NumberCase{"ThousandRouteKilometres", route_km(1000000), "1,000 km"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tracciato
