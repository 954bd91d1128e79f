#include "commands/report/report_timetable.h"

#include <array>
#include <cstdio>
#include <string>

#include "commands/report/report_marks.h"
#include "commands/report/report_numbers.h"
#include "compile/row_checks.h"

namespace tracciato {

std::string clock_time(std::int32_t seconds) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text.data();
}

std::string kind_words(int kind) {
  if (kind == 5 || kind == 6) return "platform behind";
  if (kind == 7 || kind == 8) return "platform both ways";
  if (kind >= 25) return "unmarked";
  return "";
}

namespace {

constexpr std::array<std::pair<const char*, const char*>, 3> kKindLegend = {{
    {"platform behind",
     "kinds 5 and 6: the platform runs back from the position and ends "
     "150 m past it; no approach marks"},
    {"platform both ways",
     "kinds 7 and 8: the platform runs its length both ways from the "
     "position"},
    {"unmarked", "kind 25 and above: no station marker and no approach marks in the track"},
}};

// A value kept on one line: its blanks turned into no-break spaces, so that a line breaks
// only between values ("6,000 m (km 56+000)" never as "6,000 m (km / 56+000)").
std::string unbroken(const std::string& value) {
  std::string text;
  for (const char c : value) text += c == ' ' ? std::string("\u00a0") : std::string(1, c);
  return text;
}

void cell(SvgWriter& html, const std::string& text, const char* css = nullptr) {
  if (css == nullptr) {
    html.element("td", {}, text);
  } else {
    html.element("td", {{"class", css}}, text);
  }
}

void kind_cell(SvgWriter& html, int kind) {
  const std::string words = kind_words(kind);
  if (words.empty()) {
    html.element("td", {{"class", "kind"}}, std::to_string(kind));
  } else {
    html.element("td", {{"class", "kind"}, {"title", "kind " + std::to_string(kind)}}, words);
  }
}

// The platform span in metres, and in the line's kilometres where they run; a platform
// that begins before the route's start says so.
std::string platform_text(const StationMark& s, const LineKilometres& k) {
  const std::string start =
      s.platform_start < 0 ? unbroken(metres(-std::int64_t{s.platform_start})) + " before the start"
                           : unbroken(metres(s.platform_start));
  std::string text = start + " \u2013 " + unbroken(metres(s.platform_end));
  const std::string from = kilometre_text(k, s.platform_start);
  const std::string to = kilometre_text(k, s.platform_end);
  if (!from.empty() && !to.empty()) {
    text += " (" + unbroken(from) + " \u2013 " + unbroken(to) + ")";
  }
  return text;
}

// The arrival, stop and departure cells. The first station's stop is the train's wait
// before it starts: no arrival there. The train ends at the last one: its time is the
// arrival, after the stop when there is one, and nothing departs.
std::array<std::string, 3> times(const StationMark& s, bool first, bool last) {
  const bool stops = s.stop > 0;
  const std::string stop = stops ? std::to_string(s.stop) + "\u00a0s" : "";
  if (last && !first) {
    return {s.departure == 0 && !stops ? "" : clock_time(s.departure - s.stop),
            stops ? stop + ", terminus" : "terminus", ""};
  }
  return {stops && !first ? clock_time(s.departure - s.stop) : "", stops ? stop : "passes",
          !stops && s.departure == 0 ? "" : clock_time(s.departure)};
}

void row(SvgWriter& html, const StationMark& s, const ReportContent& c, bool first, bool last) {
  html.open("tr", {{"class", "station-row"}});
  cell(html, std::to_string(s.record));
  cell(html, s.name, "name");
  kind_cell(html, s.kind);
  const std::string km = kilometre_text(c.kilometres, s.position);
  cell(html, unbroken(metres(s.position)) + (km.empty() ? "" : " (" + unbroken(km) + ")"));
  cell(html, platform_text(s, c.kilometres));
  for (const std::string& t : times(s, first, last)) cell(html, t);
  html.close();
}

}  // namespace

void write_timetable(SvgWriter& html, const ReportContent& c) {
  // The head row stands in a thead, which print repeats on every page the table takes.
  html.open("table", {{"id", "timetable"}});
  html.open("thead");
  html.open("tr");
  for (const char* heading :
       {"#", "station", "kind", "position", "platform", "arrival", "stop", "departure"}) {
    html.element("th", {}, heading);
  }
  html.close();
  html.close();
  html.open("tbody");
  for (std::size_t i = 0; i < c.stations.size(); ++i) {
    row(html, c.stations[i], c, i == 0, i + 1 == c.stations.size());
  }
  html.close();
  html.close();
  html.open("dl", {{"class", "kind-legend"}});
  for (const auto& [words, meaning] : kKindLegend) {
    html.element("dt", {}, words);
    html.element("dd", {}, meaning);
  }
  html.element("dt", {}, "a number");
  html.element("dd", {},
               "a kind the track gives no treatment of its own: approach marks and a "
               "station marker, the platform centred on the position");
  html.close();
}

}  // namespace tracciato
