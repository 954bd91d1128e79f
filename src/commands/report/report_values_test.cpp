#include "commands/report/report_values.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/report/report_profile.h"

namespace tracciato {
namespace {

// 800 m of route: a speed limit of 90, 125 and 60 km/h, a gradient of 3 then -2 per mille.
ReportContent three_limits() {
  ReportContent c;
  c.route_length = 800;
  c.cells_end = 800;
  c.limit = {{0, 300, 90}, {300, 600, 125}, {600, 800, 60}};
  c.speed = c.limit;
  c.gradient = {{0, 500, 3}, {500, 800, -2}};
  return c;
}

TEST(ProfileValues, WriteEachStartAsTheMetresFromTheOneBefore) {
  SvgWriter html;
  write_profile_values(html, three_limits(), 800);
  EXPECT_EQ(html.finish(),
            R"(<script type="application/json" id="profile-values">{"end":800,)"
            R"("limit":[0,90,300,125,300,60],"limitEnd":800,"gradient":[0,3,500,-2],)"
            R"("gradientEnd":800,"km":[0,0,0]}</script>)");
}

// The speed lane runs from 0 to 140 km/h over 120 px: 90, 125 and 60 km/h stand at 96.86,
// 66.86 and 122.57 px, drawn at 96.9, 66.9 and 122.6; each step is the difference of the
// rounded heights, so that the steps land on them.
TEST(ProfileValues, DrawTheSpeedAsStepsFromOneRoundedHeightToTheNext) {
  SvgWriter svg;
  draw_profile(svg, three_limits());
  const std::string page = svg.finish();
  const std::string start = R"(<path class="speed-limit" d=")";
  const std::size_t at = page.find(start);
  ASSERT_NE(at, std::string::npos) << page;
  const std::size_t from = at + start.size();
  EXPECT_EQ(page.substr(from, page.find('"', from) - from), "M0,96.9h300v-30h300v55.7h200");
}

}  // namespace
}  // namespace tracciato
