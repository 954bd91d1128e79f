/*
 * Writes the profile's speed limit, gradient and kilometre stretches as compact JSON for the
 * page's script. The kilometre runs come from sampling the line's kilometres on the cell grid.
 */
#include "commands/report/report_values.h"

#include <string>

namespace tracciato {

namespace {

// Gives 0 when either kilometre is absent, 1 when b is above a, and otherwise -1, so an equal pair
// counts as falling.
int direction_between(std::optional<std::int64_t> a, std::optional<std::int64_t> b) {
  if (!a || !b) return 0;
  return *b > *a ? 1 : -1;
}

// "[start,value,start,value,...]", each start written as the metres from the one before
// (the first from 0): a few digits where the route's metres take seven.
std::string pairs(const std::vector<Stretch>& stretches) {
  std::string text = "[";
  std::int32_t before = 0;
  for (const Stretch& s : stretches) {
    // The text is still just the bracket only before the first entry, so every later entry gets a
    // comma first.
    if (text.size() > 1) text += ',';
    // With the test's limits starting at 0, 300 and 600, the starts are written as 0, 300 and 300.
    text += std::to_string(s.start - before) + "," + std::to_string(s.value);
    before = s.start;
  }
  return text + "]";
}

std::string runs_text(const std::vector<KilometreRun>& runs) {
  std::string text = "[";
  for (const KilometreRun& r : runs) {
    if (text.size() > 1) text += ',';
    text +=
        std::to_string(r.start) + "," + std::to_string(r.value) + "," + std::to_string(r.direction);
  }
  return text + "]";
}

}  // namespace

std::vector<KilometreRun> kilometre_runs(const LineKilometres& k, std::int32_t end) {
  std::vector<KilometreRun> runs;
  // Samples every kCellLength metres up to and including end. Each sample either continues the
  // last run or opens a new one.
  for (std::int32_t m = 0; m <= end; m += kCellLength) {
    const auto here = k.kilometre_at(m);
    const int direction = direction_between(here, k.kilometre_at(m + 1));
    if (!runs.empty()) {
      const KilometreRun& last = runs.back();
      // A sample with a kilometre continues the run when the run's value plus its direction times
      // the metres since its start lands on it. A sample without one continues only a run with no
      // kilometre.
      const bool on =
          here ? last.direction != 0 &&
                     last.value + std::int64_t{last.direction} * (m - last.start) == *here
               : last.direction == 0;
      if (on && last.direction == direction) continue;
    }
    // Where there is no kilometre, the run stores 0 as both its value and its direction.
    runs.push_back({m, here.value_or(0), here ? direction : 0});
  }
  return runs;
}

void write_profile_values(SvgWriter& html, const ReportContent& c, std::int32_t end) {
  html.open("script", {{"type", "application/json"}, {"id", "profile-values"}});
  // limitEnd and gradientEnd are the ends of the last stretch, or 0 when the list is empty.
  html.raw("{\"end\":" + std::to_string(end) + ",\"limit\":" + pairs(c.limit) +
           ",\"limitEnd\":" + std::to_string(c.limit.empty() ? 0 : c.limit.back().end) +
           ",\"gradient\":" + pairs(c.gradient) +
           ",\"gradientEnd\":" + std::to_string(c.gradient.empty() ? 0 : c.gradient.back().end) +
           ",\"km\":" + runs_text(kilometre_runs(c.kilometres, end)) + "}");
  html.close();
}

}  // namespace tracciato
