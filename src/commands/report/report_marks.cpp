/*
 * Builds the attribute lists and tooltip texts that the plan and the profile share for their
 * marks, writing every number through the report's number formats. Titles join a route position in
 * metres with its line kilometre where the LineKilometres give one. Signal texts spell each side's
 * values in the names of the signal row's fields, leaving out a side or a value that is zero.
 */
#include "commands/report/report_marks.h"

#include <cmath>

#include "commands/report/report_curves.h"
#include "commands/report/report_numbers.h"
#include "compile/row_checks.h"

namespace tracciato {

namespace {

std::string aspects(const std::array<int, 3>& a) {
  // Three aspects joined by commas with no spaces: {4, 1, 0} gives "4,1,0".
  return std::to_string(a[0]) + "," + std::to_string(a[1]) + "," + std::to_string(a[2]);
}

// The values as the signal's row names them: "sx 1 (4,1,0)", "dx 2 (3,1,0)".
std::string side(const char* name, int kind, const std::array<int, 3>& a) {
  return std::string(name) + " " + std::to_string(kind) + " (" + aspects(a) + ")";
}

}  // namespace

std::vector<Attribute> mark_attributes(const char* kind, std::int32_t position) {
  const std::string_view whole(kind);
  // first runs up to the first space, or is the whole kind when there is none, because find
  // returns npos and substr then takes everything.
  const std::string_view first = whole.substr(0, whole.find(' '));
  std::vector<Attribute> a = {{"data-kind", std::string(first)},
                              {"data-position", std::to_string(position)}};
  // The class goes first. Kind "finding warning-finding" gives class="finding warning-finding"
  // before data-kind="finding". A one-word kind such as "error" gets no class.
  if (first != whole) a.insert(a.begin(), {"class", std::string(whole)});
  return a;
}

std::string place_text(const LineKilometres& k, std::int64_t position) {
  const std::string km = kilometre_text(k, position);
  // kilometre_text is empty where no progressive governs the position, and the brackets are then
  // left out: "4,050 m".
  return metres(position) + (km.empty() ? "" : " (" + km + ")");
}

std::string slowdown_title(const SlowdownMark& s) {
  return "slowdown " + std::to_string(s.speed) + " km/h, " + metre_range(s.start, s.end);
}

std::string error_title(std::int32_t position) {
  return "error position, " + metres(position);
}

std::string station_title(const StationMark& s, const LineKilometres& k) {
  return s.name + ", " + place_text(k, s.position) + "; platform " +
         metre_range(s.platform_start, s.platform_end);
}

std::string signal_values(const SignalMark& s) {
  std::string text = side("sx", s.left, s.left_aspects);
  // A zero right kind leaves out the dx side, and a zero timer leaves out the tempo part. The
  // parts are separated by a spaced middle dot.
  if (s.right != 0) text += " \u00b7 " + side("dx", s.right, s.right_aspects);
  if (s.timer != 0) text += " \u00b7 tempo " + std::to_string(s.timer);
  return text;
}

std::string signal_title(const SignalMark& s, const LineKilometres& k) {
  std::string text = "signal at " + place_text(k, s.position) + ", cell " + grouped(s.cell) + ": " +
                     signal_values(s);
  if (s.ratio != 0) text += " \u00b7 rapp " + std::to_string(s.ratio);
  return text;
}

std::string signboard_title(const SignboardMark& b, const LineKilometres& k) {
  return "signboard " + b.text + ", " + place_text(k, b.position);
}

std::string curve_title(const CurveMark& c) {
  std::string text = std::string(c.left ? "left" : "right") + " curve";
  if (c.curve_class != 0) text += ", class " + std::to_string(c.curve_class);
  // With a class, the radius comes from curve_radius. Without one, it is the rounded reciprocal of
  // the curvature's magnitude: a curvature of 0.0025 gives 400 m.
  const int radius = c.curve_class != 0 ? curve_radius(c.curve_class)
                                        : static_cast<int>(std::lround(1 / std::abs(c.curvature)));
  return text + ", radius " + metres(radius) + ", " + metre_range(c.start, c.end);
}

std::size_t utf8_length(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) {
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so a character that takes
    // two or more bytes counts once.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace tracciato
