/*
 * Turns the checker's findings into the report's Findings section and into marks for the drawings.
 * finding_marks keeps only the findings that have a position, each paired with the first line of
 * its rendered diagnostic, and the page adds these to the content the plan and profile draw.
 * write_findings writes the totals, then an ordered list with severity, reported and position
 * attributes, then a line counting the findings the list did not keep. report_retention sets how
 * many findings a list built for the report keeps.
 */
#include "commands/report/report_findings.h"

#include "cli/diagnostic.h"
#include "commands/report/report_marks.h"
#include "commands/report/report_numbers.h"

namespace tracciato {

namespace {

std::string first_line(const std::string& text) {
  // With no newline, find returns npos and substr keeps the whole text; "a\nb" gives "a".
  return text.substr(0, text.find('\n'));
}

}  // namespace

Retention report_retention() {
  // No limit per mistake and at most 1000 findings kept; those past the limit are only counted,
  // and write_findings reports them under the list.
  return {.per_mistake = std::nullopt, .findings = 1000};
}

std::vector<FindingMark> finding_marks(const FindingList& findings) {
  std::vector<FindingMark> marks;
  for (const Finding& f : findings.findings()) {
    // Findings without a position are still listed by write_findings but get no mark in the
    // drawings.
    if (f.position) marks.push_back({*f.position, f.error, first_line(render_diagnostic(f))});
  }
  return marks;
}

void write_findings(SvgWriter& html, const FindingList& findings, const LineKilometres& k) {
  html.element("h2", {}, "Findings");
  // The totals come from errors() and warnings(), which also count findings the list did not keep.
  // The sentence about marks is added only when some findings are listed.
  html.element("p", {{"class", "findings-count"}},
               counted(findings.errors(), "error", "errors") + ", " +
                   counted(findings.warnings(), "warning", "warnings") +
                   (findings.findings().empty() ? "."
                                                : "; those at a place are marked on the "
                                                  "plan and the profile."));
  html.open("ol", {{"id", "findings"}});
  for (const Finding& f : findings.findings()) {
    std::vector<Attribute> a = {{"data-severity", f.error ? "error" : "warning"}};
    if (f.reported) a.push_back({"class", "reported"});
    if (f.position) a.push_back({"data-position", std::to_string(*f.position)});
    html.open("li", a);
    if (f.position) html.element("span", {{"class", "where"}}, place_text(k, *f.position));
    html.element("pre", {}, render_diagnostic(f));
    html.close();
  }
  html.close();
  // Findings the retention dropped are in neither the list nor the marks, so only their number is
  // given, split by severity.
  const int errors = findings.errors_not_kept();
  const int warnings = findings.warnings_not_kept();
  if (errors + warnings == 0) return;
  html.element("p", {{"class", "findings-count"}},
               "And " + counted(errors + warnings, "more finding", "more findings") + " (" +
                   counted(errors, "error", "errors") + ", " +
                   counted(warnings, "warning", "warnings") +
                   ") not listed or marked: tracciato check lists every one.");
}

}  // namespace tracciato
