#include <array>
#include <string>
#include <vector>

#include "commands/report/report_numbers.h"
#include "commands/report/report_profile.h"

namespace tracciato {

namespace {

constexpr double kAxis = 506;
constexpr int kMostTicks = 10;

// The finest of the round steps that keeps the ticks of [from, to] at kMostTicks at most.
std::int32_t tick_step(std::int32_t span) {
  constexpr std::array<std::int32_t, 13> kSteps = {50,    100,   200,   500,    1000,   2000,  5000,
                                                   10000, 20000, 50000, 100000, 200000, 500000};
  for (const std::int32_t step : kSteps) {
    if (span / step <= kMostTicks) return step;
  }
  return kSteps.back();
}

// A row of labels at the height `y`, unless it has none.
void label_row(SvgWriter& svg, const char* css, double y, const std::string& labels) {
  if (labels.empty()) return;
  svg.open("g", {{"class", css}, {"transform", "translate(0," + number(y) + ")"}});
  svg.raw(labels);
  svg.close();
}

}  // namespace

void draw_axis(SvgWriter& svg, const ReportContent& c, std::int32_t from, std::int32_t to) {
  const double scale = (kPlotRight - kPlotLeft) / std::max(to - from, 1);
  const std::int32_t step = tick_step(to - from);
  // Written once a printed page: the ticks as one path, each row of labels a group
  // holding its height, each label its x alone.
  std::string ticks;
  SvgWriter route;
  SvgWriter line;
  for (std::int32_t m = (from + step - 1) / step * step; m <= to; m += step) {
    const double at = kPlotLeft + (m - from) * scale;
    const std::string x = number(at);
    ticks += "M" + x + "," + number(kAxis) + "v5";
    // Near the right edge a label ends at its tick rather than straddling it.
    std::vector<Attribute> a = {{"x", x}};
    if (at > kPlotRight - 40) a.insert(a.begin(), {"class", "at-end"});
    route.element("text", a, route_km(m));
    const std::string km = kilometre_text(c.kilometres, m);
    if (!km.empty()) line.element("text", a, km);
  }
  svg.open("g", {{"class", "axis-x"}});
  svg.leaf("line", {{"class", "axis"},
                    {"x1", number(kPlotLeft)},
                    {"y1", number(kAxis)},
                    {"x2", number(kPlotRight)},
                    {"y2", number(kAxis)}});
  if (!ticks.empty()) svg.leaf("path", {{"class", "tick-mark"}, {"d", ticks}});
  label_row(svg, "km-label", kAxis + 17, route.finish());
  label_row(svg, "line-km", kAxis + 31, line.finish());
  svg.close();
}

}  // namespace tracciato
