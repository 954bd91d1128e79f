/*
 * Splits the profile into fixed-length stretches and writes each one as a printable page. Every
 * page reuses, by reference, the lane names and the profile data that the screen profile draws
 * under the ids lane-names and profile-data. A page rescales that data so its stretch fills the
 * plot, clips it to the plot, and adds its own header, tick values, thinned lane texts, axis and
 * legend. Lane texts are computed once and filtered per page.
 */
#include "commands/report/report_print.h"

#include <algorithm>

#include "commands/report/report_numbers.h"
#include "commands/report/report_profile.h"

namespace tracciato {

std::vector<PrintSpan> print_spans(std::int32_t end) {
  std::vector<PrintSpan> spans;
  std::int32_t from = 0;
  // The do-while yields at least one span even when end is 0 or negative, giving {0, 0}. If
  // kPrintSpan were 10,000, an end of 25,000 would give {0, 10,000}, {10,000, 20,000} and {20,000,
  // 25,000}.
  do {
    const std::int32_t to = std::min(from + kPrintSpan, end);
    spans.push_back({from, std::max(to, from)});
    from = to;
  } while (from < end);
  return spans;
}

namespace {

// "km 0+000 – km 10+000", and the line's kilometres where they run there too.
std::string span_text(const ReportContent& c, const PrintSpan& s) {
  std::string text = railway_kilometre(s.from) + " \u2013 " + railway_kilometre(s.to);
  const std::string from = kilometre_text(c.kilometres, s.from);
  const std::string to = kilometre_text(c.kilometres, s.to);
  // Line kilometres are appended only when both ends have one.
  if (!from.empty() && !to.empty()) text += " of the route; line " + from + " \u2013 " + to;
  return text;
}

void page(SvgWriter& html, const ReportContent& c, const std::vector<LaneText>& texts,
          const std::string& title, const PrintSpan& s, std::size_t index) {
  html.open("section", {{"class", "print-page"},
                        {"data-from", std::to_string(s.from)},
                        {"data-to", std::to_string(s.to)}});
  html.element("div", {{"class", "print-header"}}, title + " \u00b7 " + span_text(c, s));
  html.open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                    {"viewBox", "0 0 " + number(kProfileWidth) + " " + number(kProfileHeight)}});
  // The pages share the first page's clip: each shows its lanes in the same place.
  if (index == 0) {
    html.open("clipPath", {{"id", "print-clip"}});
    html.leaf("rect", {{"x", number(kPlotLeft)},
                       {"y", "0"},
                       {"width", number(kPlotRight - kPlotLeft)},
                       {"height", number(kProfileHeight)}});
    html.close();
  }
  // This refers to the lane names that draw_lane_names writes under the lane-names id.
  html.leaf("use", {{"href", "#lane-names"}});
  draw_lane_values(html, c);
  // The stretch's metres map onto the plot's width, and the translate moves metre `from` to
  // kPlotLeft. A zero-length span is treated as 1 m long.
  const double scale = (kPlotRight - kPlotLeft) / std::max(s.to - s.from, 1);
  html.open("g", {{"clip-path", "url(#print-clip)"}});
  html.open("g", {{"transform", "translate(" + number(kPlotLeft - s.from * scale) + ",0) scale(" +
                                    precise(scale) + ",1)"}});
  html.leaf("use", {{"href", "#profile-data"}});
  html.close();
  // Print pages write only the texts that fit, with fixed x values.
  draw_lane_texts(html, texts, s.from, s.to, false);
  html.close();
  draw_axis(html, c, s.from, s.to);
  html.close();
  write_profile_legend(html, "print-legend");
  html.close();
}

}  // namespace

void write_print_profile(SvgWriter& html, const ReportContent& c, const std::string& title) {
  // Texts are built and sorted once, then each page keeps those within its own range.
  const std::vector<LaneText> texts = lane_texts(c);
  html.open("div", {{"id", "print-profile"}});
  const std::vector<PrintSpan> spans = print_spans(profile_end(c));
  for (std::size_t i = 0; i < spans.size(); ++i) page(html, c, texts, title, spans[i], i);
  html.close();
}

}  // namespace tracciato
