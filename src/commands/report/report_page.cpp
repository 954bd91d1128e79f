/*
 * Assembles the whole report page. read_content gathers the scenario's content, the findings'
 * marks are added to it, and head and body write through one SvgWriter straight on to the stream.
 * The body keeps a fixed order: title, summary, an optional source line, the compile failure,
 * findings, plan, profile, printed profile, timetable, and the inline script last. The plan,
 * profile and printed profile each fall back to a sentence, or are skipped, when the compile
 * stopped before their data. The content security policy in the head lets only the inline style
 * and script run.
 */
#include "commands/report/report_page.h"

#include <ostream>
#include <sstream>

#include "base/cp1252.h"
#include "cli/diagnostic.h"
#include "commands/report/report_assets.h"
#include "commands/report/report_content.h"
#include "commands/report/report_findings.h"
#include "commands/report/report_numbers.h"
#include "commands/report/report_plan.h"
#include "commands/report/report_print.h"
#include "commands/report/report_profile.h"
#include "commands/report/report_timetable.h"
#include "commands/report/report_values.h"
#include "commands/report/svg_writer.h"
#include "compile/row_checks.h"

namespace tracciato {

namespace {

// Nothing but the inline style and script may run or load.
constexpr const char* kPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'";

std::string summary(const ReportContent& c) {
  // Container sizes are cast to signed 64-bit to match counted's count parameter.
  const auto n = [](const auto& v) { return static_cast<std::int64_t>(v.size()); };
  // Each count takes its noun in the number it needs, as in "1 station, 0 signals".
  return "Route " + metres(c.route_length) + "; " + counted(n(c.stations), "station", "stations") +
         ", " + counted(n(c.signals), "signal", "signals") + ", " +
         counted(n(c.slowdowns), "slowdown", "slowdowns") + ", " +
         counted(n(c.signboards), "signboard", "signboards") + ", " +
         counted(n(c.mountains), "mountain stretch", "mountain stretches") +
         ". Train: " + counted(c.cars, "car", "cars") + ", braked mass " +
         std::to_string(c.braked_mass) + " %, start at " + clock_time(c.start_clock) + ".";
}

std::string title_of(const ReportContent& c) {
  return c.base_name + ", train " + c.train_number;
}

void head(SvgWriter& html, const ReportContent& c) {
  // The doctype is written raw. Texts given to element are escaped, as the page test on markup
  // characters checks.
  html.raw("<!DOCTYPE html>\n");
  html.open("html", {{"lang", "en"}});
  html.open("head");
  html.leaf("meta", {{"charset", "utf-8"}});
  html.leaf("meta", {{"http-equiv", "Content-Security-Policy"}, {"content", kPolicy}});
  html.element("title", {}, c.base_name + " " + c.train_number + ": scenario report");
  html.open("style");
  // The stylesheet is written raw so that its characters reach the page unchanged.
  html.raw(kReportStyle);
  html.close();
  // This closes head. The html element stays open until write_report_page closes it after the
  // body.
  html.close();
}

void failure(SvgWriter& html, const ErrorState& errors) {
  html.open("section", {{"class", "failure"}, {"id", "failure"}});
  html.element("h2", {}, "The compile failed");
  // The error's standard message goes first, then the formatted diagnostic with its file and line.
  html.element("pre", {}, error_message(errors.error_code) + "\n" + format_diagnostic(errors));
  html.element("p", {},
               errors.position_recorded
                   ? "The error position is marked in red on the plan and the profile, which "
                     "show the scenario as far as the compile got."
                   : "The plan and the profile show the scenario as far as the compile got.");
  html.close();
}

void toolbar(SvgWriter& html, const char* view) {
  html.open("div", {{"class", "toolbar"}, {"data-view", view}});
  html.element("button", {{"class", "zoom-in"}, {"type", "button"}, {"title", "zoom in"}}, "+");
  html.element("button", {{"class", "zoom-out"}, {"type", "button"}, {"title", "zoom out"}},
               "\u2212");
  html.element("button", {{"class", "zoom-reset"}, {"type", "button"}, {"title", "whole route"}},
               "whole route");
  html.element("span", {{"class", "hint"}}, "wheel to zoom, drag to pan");
  html.close();
}

void plan(SvgWriter& html, const Scenario& s, const ReportContent& c) {
  html.element("h2", {}, "Plan");
  // No geometry, or no coordinate at (1, 1), means the compile never got to the line's geometry,
  // so nothing can be drawn.
  if (!s.geometry || !s.geometry->coordinate(1, 1)) {
    html.element("p", {}, "No plan: the compile stopped before the line's geometry.");
    return;
  }
  toolbar(html, "plan");
  html.open("div", {{"class", "frame"}});
  draw_plan(html, *s.geometry, c);
  html.close();
  write_plan_legend(html);
}

void profile(SvgWriter& html, const ReportContent& c) {
  html.element("h2", {{"class", "screen-only"}}, "Profile");
  // A cells_end of zero or less means no route length was read. body skips the printed profile on
  // the same test.
  if (c.cells_end <= 0) {
    html.element("p", {}, "No profile: the compile stopped before the route length.");
    return;
  }
  // The screen legend carries class "legend screen-only" and id "legend". Printed pages carry
  // their own legend.
  write_profile_legend(html, "legend screen-only", "legend");
  toolbar(html, "profile");
  html.element("div", {{"id", "readout"}}, "Point at the profile to read it.");
  html.open("div", {{"class", "frame screen-only"}});
  draw_profile(html, c);
  html.close();
  write_profile_values(html, c, profile_end(c));
}

void body(SvgWriter& html, const Scenario& s, const ReportContent& c, const FindingList& f,
          std::string_view drawn_from) {
  html.open("body");
  html.element("h1", {}, title_of(c));
  html.element("p", {{"id", "summary"}}, summary(c));
  if (!drawn_from.empty()) html.element("p", {{"id", "drawn-from"}}, drawn_from);
  if (s.errors.failed()) failure(html, s.errors);
  write_findings(html, f, c.kilometres);
  plan(html, s, c);
  profile(html, c);
  // The printed pages get the same title, which each page's header repeats.
  if (c.cells_end > 0) write_print_profile(html, c, title_of(c));
  html.element("h2", {{"id", "timetable-title"}}, "Timetable");
  write_timetable(html, c);
  // The script comes last in the body, so every element it works on has already been parsed when
  // it runs.
  html.open("script");
  html.raw(kReportScript);
  html.close();
  html.close();
}

}  // namespace

void write_report_page(std::ostream& out, const Scenario& s, const FindingList& findings,
                       std::string_view drawn_from) {
  ReportContent c = read_content(s);
  // Marks are set after read_content, so that the plan and the profile draw every finding that has
  // a position.
  c.findings = finding_marks(findings);
  SvgWriter html(out);
  head(html, c);
  body(html, s, c, findings, drawn_from);
  // This closes the html element opened in head; only after that is finish called on the writer.
  html.close();
  html.finish();
}

std::string report_page(const Scenario& s, const FindingList& findings,
                        std::string_view drawn_from) {
  std::ostringstream out;
  write_report_page(out, s, findings, drawn_from);
  // Moving out of the ostringstream takes its buffer without copying it (C++20).
  return std::move(out).str();
}

}  // namespace tracciato
