/*
 * Draws the route's profile as an SVG of horizontal lanes, along with helpers that the printed
 * pages share. Lane contents are drawn in route metres inside a group that scales x to the plot.
 * Lane texts, tick values and the axis sit outside that group, in pixels. Each lane's value range
 * comes from the content, such as speed rounded to 20 km/h or gradient to 5 per mille. profile_end
 * sets the metre the axis stops at, which both the screen profile and the print spans use.
 */
#include "commands/report/report_profile.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "commands/report/polyline_simplify.h"
#include "commands/report/report_curves.h"
#include "commands/report/report_marks.h"
#include "commands/report/report_numbers.h"
#include "compile/row_checks.h"

namespace tracciato {

namespace {

// The plot's width in px, which maps the profile's metres in both the screen view and the print
// pages.
constexpr double kPlotWidth = kPlotRight - kPlotLeft;

// Each lane's band, in px from the top.
struct Band {
  // lane is the data-lane value, and name is the text that draw_lane_names shows.
  const char* lane;
  const char* name;
  double top;
  double bottom;
};
// Texts stand in rows of their own, apart from the marks: the station names above the
// platforms, the curves' above and below their lane, the signals' and signboards' above
// theirs.
constexpr Band kStations{"stations", "stations", 14, 44};
constexpr Band kSpeed{"speed", "speed km/h", 54, 174};
constexpr Band kGradient{"gradient", "gradient \u2030", 188, 250};
constexpr Band kElevation{"elevation", "elevation m", 264, 320};
constexpr Band kCurves{"curves", "curves", 338, 370};
constexpr Band kSignals{"signals", "signals", 400, 428};
constexpr Band kSignboards{"signboards", "signboards", 446, 470};
constexpr Band kMountains{"mountains", "mountains", 476, 490};
// Marks that cross every lane run from the top down to this y.
constexpr double kAxisTop = 506;
constexpr std::array<Band, 8> kBands = {kStations, kSpeed,   kGradient,   kElevation,
                                        kCurves,   kSignals, kSignboards, kMountains};

constexpr double kTextHeight = 11;
constexpr double kDetail = 64;            // the zoom the elevation is drawn for
constexpr double kDetailTolerance = 0.2;  // px at that zoom
constexpr double kCharWidth = 6;          // px per character at the lane texts' size, generous
constexpr double kNameCharWidth = 7.2;    // px per character of the station names, bold

struct ValueScale {
  double low, high, top, bottom;
  // This maps low to bottom and high to top, linearly. For example, with the speed lane at 0 to
  // 160 km/h, 80 km/h maps to 174 − 0.5 × 120 = 114.
  double operator()(double v) const { return bottom - (v - low) / (high - low) * (bottom - top); }
};

// The speed lane from 0 to the fastest speed rounded up to 20 km/h, read every 20 or
// 40 km/h.
ValueScale speed_scale(const ReportContent& c) {
  // Starting at 20 keeps the lane at least 0 to 20. A top speed of 125 rounds up to 140.
  int top = 20;
  for (const Stretch& s : c.speed) top = std::max(top, s.value);
  const int high = (top + 19) / 20 * 20;
  return {0, static_cast<double>(high), kSpeed.top, kSpeed.bottom};
}

std::vector<double> speed_values(const ValueScale& y) {
  std::vector<double> values;
  // The step is 40 above 100 km/h, so a scale to 140 is read at 0, 40, 80 and 120, and a scale to
  // 100 is read every 20.
  const int step = y.high > 100 ? 40 : 20;
  for (int v = 0; v <= static_cast<int>(y.high); v += step) values.push_back(v);
  return values;
}

// The gradient lane over the steepest gradients rounded out to 5 per mille, read at both
// ends and at 0.
ValueScale gradient_scale(const ReportContent& c) {
  int low = 0;
  int high = 0;
  for (const Stretch& s : c.gradient) {
    low = std::min(low, s.value);
    high = std::max(high, s.value);
  }
  // Low and high start at 0, so 0 is always in range. For example, −12 and 7 give −15 to 10, and
  // an all-level route gives 0 to 5.
  return {std::floor(low / 5.0) * 5, std::max(std::ceil(high / 5.0) * 5, low + 5.0), kGradient.top,
          kGradient.bottom};
}

std::vector<double> gradient_values(const ValueScale& y) {
  std::vector<double> values = {y.low};
  // The zero line is read only when it lies strictly inside the range.
  if (y.low < 0 && y.high > 0) values.push_back(0);
  values.push_back(y.high);
  return values;
}

// The elevation lane from the lowest to the highest point, in whole metres.
ValueScale elevation_scale(const ReportContent& c) {
  double low = 0;
  double high = 0;
  for (const Elevation& e : c.elevation) {
    low = std::min(low, e.metres);
    high = std::max(high, e.metres);
  }
  // Starting from 0 keeps the start's level in range, and the top is at least 1 m above the floor.
  return {std::floor(low), std::max(std::ceil(high), std::floor(low) + 1), kElevation.top,
          kElevation.bottom};
}

// A mark of the profile: countable by data-kind, styled by its lane.
std::vector<Attribute> profile_mark(const char* kind, std::int32_t position) {
  return {{"data-kind", kind}, {"data-position", std::to_string(position)}};
}

// A mark standing `height` px up from `bottom` at route metres `at`: "M950,428v-26".
std::string upright(std::int32_t at, double bottom, double height) {
  // x is in route metres because the path sits inside the scaled zoom group.
  return "M" + std::to_string(at) + "," + number(bottom) + "v" + number(-height);
}

// "5 R500", "1 R10,000": the class and the radius in metres; the radius alone for an
// unknown class.
std::string curve_label(const CurveMark& k) {
  // A nonzero class takes the radius from curve_radius. Otherwise the radius is the rounded
  // inverse of the curvature.
  if (k.curve_class != 0) {
    return std::to_string(k.curve_class) + " R" + grouped(curve_radius(k.curve_class));
  }
  return "R" + grouped(std::lround(1 / std::abs(k.curvature)));
}

class Profile {
 public:
  Profile(SvgWriter& svg, const ReportContent& c)
      : svg_(svg), c_(c), end_(profile_end(c)), scale_(kPlotWidth / std::max(end_, 1)) {}

  void draw() {
    // The data attributes and plot edges written on the root record the profile's range and plot
    // bounds. The cursor line starts hidden at x 0.
    svg_.open("svg", {{"id", "profile"},
                      {"class", "view"},
                      {"xmlns", "http://www.w3.org/2000/svg"},
                      {"viewBox", "0 0 " + number(kProfileWidth) + " " + number(kProfileHeight)},
                      {"width", number(kProfileWidth)},
                      {"height", number(kProfileHeight)},
                      {"data-from", "0"},
                      {"data-to", std::to_string(end_)},
                      {"data-end", std::to_string(end_)},
                      {"data-left", number(kPlotLeft)},
                      {"data-right", number(kPlotRight)}});
    svg_.open("defs");
    svg_.open("clipPath", {{"id", "plot-clip"}});
    svg_.leaf("rect", {{"x", number(kPlotLeft)},
                       {"y", "0"},
                       {"width", number(kPlotWidth)},
                       {"height", number(kProfileHeight)}});
    svg_.close();
    svg_.close();
    svg_.leaf("rect", {{"class", "backdrop"}, {"width", "100%"}, {"height", "100%"}});
    draw_lane_names(svg_);
    svg_.open("g", {{"clip-path", "url(#plot-clip)"}});
    // Only this group is scaled from metres to px. Stroke widths are left as set, as the lane
    // groups give them.
    svg_.open("g", {{"class", "zoom"}, {"transform", transform()}});
    svg_.open("g", {{"id", "profile-data"}});
    lanes();
    marks();
    svg_.close();
    svg_.close();
    // Texts sit outside the zoom group so their glyphs are not stretched, but inside the clip.
    draw_lane_texts(svg_, lane_texts(c_), 0, end_, true);
    svg_.close();
    draw_lane_values(svg_, c_);
    draw_axis(svg_, c_, 0, end_);
    svg_.leaf("line", {{"class", "cursor"},
                       {"x1", "0"},
                       {"x2", "0"},
                       {"y1", "0"},
                       {"y2", number(kAxisTop)},
                       {"visibility", "hidden"}});
    svg_.close();
  }

 private:
  std::string transform() const {
    return "translate(" + number(kPlotLeft) + ",0) scale(" + precise(scale_) + ",1)";
  }

  // Children inherit the stroke, fill and width unless they set their own.
  void open_lane(const Band& b, const char* stroke, const char* fill, const char* width = "1.5") {
    svg_.open("g", {{"class", "lane"},
                    {"data-lane", b.lane},
                    {"stroke", stroke},
                    {"fill", fill},
                    {"stroke-width", width}});
  }

  void line(std::vector<Attribute> a, double x1, double y1, double x2, double y2) {
    a.insert(a.end(),
             {{"x1", number(x1)}, {"y1", number(y1)}, {"x2", number(x2)}, {"y2", number(y2)}});
    svg_.leaf("line", a);
  }

  void rect(std::vector<Attribute> a, double x, double y, double w, double h) {
    a.insert(a.end(),
             {{"x", number(x)}, {"y", number(y)}, {"width", number(w)}, {"height", number(h)}});
    svg_.leaf("rect", a);
  }

  // One step per stretch, each from the one before: "M x,y h dx v dy h dx ...". The heights
  // are rounded before they are subtracted, so that the steps add up to the rounded heights.
  void steps(const char* css, const std::vector<Stretch>& stretches, const ValueScale& y) {
    // Each horizontal runs from the previous stretch's end, so starts after the first are not
    // used. For example, speed values 80 then 60 on a 0–160 scale round to 1140 and 1290 tenths,
    // so the step is written "v15".
    if (stretches.empty()) return;
    const auto tenths = [&y](int value) { return std::lround(y(value) * 10); };
    long height = tenths(stretches.front().value);
    std::int32_t x = stretches.front().start;
    std::string d = "M" + std::to_string(x) + "," + number(static_cast<double>(height) / 10);
    for (std::size_t i = 0; i < stretches.size(); ++i) {
      d += "h" + std::to_string(stretches[i].end - x);
      x = stretches[i].end;
      if (i + 1 == stretches.size()) break;
      const long next = tenths(stretches[i + 1].value);
      d += "v" + number(static_cast<double>(next - height) / 10);
      height = next;
    }
    svg_.leaf("path", {{"class", css}, {"d", d}, {"fill", "none"}});
  }

  void lanes() {
    stations();
    speed();
    gradient();
    elevation();
    curves();
    signals();
    signboards();
    mountains();
  }

  void stations() {
    open_lane(kStations, "#000", "#cfd8e3", "1");
    for (const StationMark& s : c_.stations) {
      // A platform is at least 1 m wide, so a zero-length one still shows.
      rect({{"class", "platform"}}, s.platform_start, kStations.bottom - 8,
           std::max(s.platform_end - s.platform_start, 1), 8);
      std::vector<Attribute> a = profile_mark("station", s.position);
      a.insert(a.end(), {{"x1", std::to_string(s.position)},
                         {"y1", number(kStations.bottom - 14)},
                         {"x2", std::to_string(s.position)},
                         {"y2", number(kAxisTop)},
                         {"stroke", "#9aa"},
                         {"stroke-dasharray", "2 3"}});
      // The station line runs from just above the platforms down to the axis, across the lanes
      // below.
      svg_.open("line", a);
      svg_.element("title", {}, station_title(s, c_.kilometres));
      svg_.close();
    }
    svg_.close();
  }

  void speed() {
    const ValueScale y = speed_scale(c_);
    open_lane(kSpeed, "#0550ae", "none");
    for (const double v : speed_values(y)) grid(v, y);
    steps("speed-limit", c_.limit, y);
    // The bands' paint once for all of them.
    svg_.open("g", {{"fill", "#0097a7"}, {"stroke", "none"}, {"fill-opacity", "0.25"}});
    for (const SlowdownMark& s : c_.slowdowns) {
      std::vector<Attribute> a = profile_mark("slowdown", s.start);
      a.push_back({"data-speed", std::to_string(s.speed)});
      svg_.open("g", a);
      svg_.element("title", {}, slowdown_title(s));
      // Each band is at least kCellLength long.
      rect({}, s.start, kSpeed.top, std::max(s.end - s.start, kCellLength),
           kSpeed.bottom - kSpeed.top);
      svg_.close();
    }
    svg_.close();
    svg_.close();
  }

  void grid(double v, const ValueScale& y) {
    // The zero value gets a darker line than the other grid values.
    line({{"stroke", v == 0 ? "#999" : "#e4e4e4"}, {"stroke-width", "1"}}, 0, y(v), end_, y(v));
  }

  void gradient() {
    const ValueScale y = gradient_scale(c_);
    open_lane(kGradient, "#4a8a22", "none");
    for (const double v : gradient_values(y)) grid(v, y);
    steps("gradient", c_.gradient, y);
    svg_.close();
  }

  void elevation() {
    const ValueScale y = elevation_scale(c_);
    open_lane(kElevation, "#8b5a2b", "none");
    grid(y.low, y);
    grid(y.high, y);
    // Simplified as it shows when zoomed kDetail times: a point of a long route's line that
    // no zoom can tell from its neighbours' is left out.
    std::vector<Point> drawn;
    drawn.reserve(c_.elevation.size());
    for (const Elevation& e : c_.elevation)
      drawn.push_back({e.position * scale_ * kDetail, y(e.metres)});
    std::string points;
    // Passing the full point count as the limit leaves only the tolerance to drop points.
    for (const std::size_t i : simplify_polyline(drawn, drawn.size(), kDetailTolerance)) {
      if (!points.empty()) points += ' ';
      points += std::to_string(c_.elevation[i].position) + "," + number(drawn[i].y);
    }
    svg_.leaf("polyline", {{"class", "elevation"}, {"points", points}});
    svg_.close();
  }

  void curves() {
    const double middle = (kCurves.top + kCurves.bottom) / 2;
    open_lane(kCurves, "none", "#7a4bc2");
    line({{"stroke", "#bbb"}, {"stroke-width", "1"}}, 0, middle, end_, middle);
    for (const CurveMark& k : c_.curves) {
      // Right-hand curves above the middle, left-hand below; sharper ones reach further.
      const double reach = 4 + 2 * std::max(k.curve_class, 1);
      std::vector<Attribute> a = profile_mark("curve", k.start);
      a.insert(a.end(), {{"x", std::to_string(k.start)},
                         {"y", number(k.left ? middle : middle - reach)},
                         {"width", std::to_string(k.end - k.start)},
                         {"height", number(reach)}});
      svg_.open("rect", a);
      svg_.element("title", {}, curve_title(k));
      svg_.close();
    }
    svg_.close();
  }

  void signals() {
    open_lane(kSignals, "#1a7f37", "none", "2");
    for (const SignalMark& s : c_.signals) {
      std::vector<Attribute> a = profile_mark("signal", s.position);
      // The left-hand kind sets the height and colour, the right-hand one the dashes (none
      // for a signal without one).
      const double height = s.left == 2 ? 26 : s.left == 1 ? 18 : 10;
      // The class caps both kinds at 3. Left is also held at 0 or more, and right is added only
      // when above 0.
      std::string css = "left-" + std::to_string(std::clamp(s.left, 0, 3));
      if (s.right > 0) css += " right-" + std::to_string(std::min(s.right, 3));
      a.push_back({"class", css});
      a.push_back({"d", upright(s.position, kSignals.bottom, height)});
      svg_.open("path", a);
      svg_.element("title", {}, signal_title(s, c_.kilometres));
      svg_.close();
    }
    svg_.close();
  }

  void signboards() {
    open_lane(kSignboards, "#a060c0", "none", "2");
    for (const SignboardMark& b : c_.signboards) {
      std::vector<Attribute> a = profile_mark("signboard", b.position);
      a.push_back({"d", upright(b.position, kSignboards.bottom, 10)});
      svg_.open("path", a);
      svg_.element("title", {}, signboard_title(b, c_.kilometres));
      svg_.close();
    }
    svg_.close();
  }

  void mountains() {
    open_lane(kMountains, "none", "#8b5a2b");
    for (const Stretch& m : c_.mountains) {
      std::vector<Attribute> a = profile_mark("mountain", m.start);
      a.push_back({"data-mountain", std::to_string(m.value)});
      a.insert(a.end(), {{"x", std::to_string(m.start)},
                         {"y", number(kMountains.top)},
                         {"width", std::to_string(m.end - m.start)},
                         {"height", number(kMountains.bottom - kMountains.top)}});
      svg_.open("rect", a);
      svg_.element("title", {},
                   "mountain stretch, kind " + std::to_string(m.value) + ", " + metres(m.start) +
                       " to " + metres(m.end));
      svg_.close();
    }
    svg_.close();
  }

  // Findings and the error position across every lane.
  void marks() {
    for (const FindingMark& f : c_.findings) {
      std::vector<Attribute> a = profile_mark("finding", f.position);
      a.push_back({"class", f.error ? "finding error-finding" : "finding warning-finding"});
      a.push_back({"data-severity", f.error ? "error" : "warning"});
      a.push_back({"stroke", f.error ? "#c00" : "#c80"});
      a.push_back({"stroke-width", "2"});
      // Findings outside the profile are drawn at its nearest end.
      const double x = std::clamp(f.position, 0, end_);
      a.insert(a.end(),
               {{"x1", number(x)}, {"y1", "0"}, {"x2", number(x)}, {"y2", number(kAxisTop)}});
      svg_.open("line", a);
      svg_.element("title", {}, f.text);
      svg_.close();
    }
    if (!c_.error_position) return;
    // A position beyond the route (error 15) is shown at the axis' end.
    const double x = std::clamp(*c_.error_position, 0, end_);
    std::vector<Attribute> a = profile_mark("error", *c_.error_position);
    a.insert(a.end(), {{"stroke", "#c00"}, {"stroke-width", "3"}});
    svg_.open("g", a);
    svg_.element("title", {}, error_title(*c_.error_position));
    line({}, x, 0, x, kAxisTop);
    svg_.close();
  }

  SvgWriter& svg_;
  const ReportContent& c_;
  std::int32_t end_;
  double scale_;
};

}  // namespace

std::vector<LaneText> lane_texts(const ReportContent& c) {
  std::vector<LaneText> texts;
  for (const StationMark& s : c.stations) {
    // y is the row's top in px, and each text's row follows from its kind. A curve's text goes
    // below a left curve and above a right one.
    texts.push_back({s.position, kStations.top, s.name, "lane-text station-name"});
  }
  for (const SlowdownMark& s : c.slowdowns) {
    texts.push_back({s.start, kSpeed.top + 2, std::to_string(s.speed), "lane-text slowdown-text"});
  }
  for (const CurveMark& k : c.curves) {
    texts.push_back({k.start, k.left ? kCurves.bottom + 2 : kCurves.top - 14, curve_label(k),
                     "lane-text curve-text"});
  }
  for (const SignalMark& s : c.signals) {
    texts.push_back({s.position, kSignals.top - 14, signal_values(s), "lane-text signal-text"});
  }
  for (const SignboardMark& b : c.signboards) {
    texts.push_back({b.position, kSignboards.top - 14, b.text, "lane-text signboard-text"});
  }
  if (c.error_position) {
    // Error text is placed at row 0, at its clamped metre, but reads the unclamped position.
    texts.push_back({std::clamp(*c.error_position, 0, profile_end(c)), 0,
                     "error at " + metres(*c.error_position), "lane-text error-text"});
  }
  // By row, then along it: the order in which they are thinned.
  std::stable_sort(texts.begin(), texts.end(), [](const LaneText& a, const LaneText& b) {
    return a.y < b.y || (a.y == b.y && a.at < b.at);
  });
  return texts;
}

void draw_lane_texts(SvgWriter& svg, const std::vector<LaneText>& texts, std::int32_t from,
                     std::int32_t to, bool hidden_too) {
  // Texts must be sorted by row: a new group opens whenever y changes, so an out-of-order text
  // would split its row.
  const double scale = kPlotWidth / std::max(to - from, 1);
  svg.open("g", {{"class", "profile-texts"}});
  const LaneText* row = nullptr;
  double free_from = 0;
  for (const LaneText& t : texts) {
    if (t.at < from || t.at > to) continue;
    if (row == nullptr || t.y != row->y) {
      if (row != nullptr) svg.close();
      row = &t;
      free_from = 0;
      // A row of texts: its class and height once, each text's x alone.
      svg.open("g", {{"class", t.css},
                     {"transform", "translate(0," + number(t.y + kTextHeight - 2) + ")"}});
    }
    const double x = kPlotLeft + (t.at - from) * scale;
    // Thinning is greedy within a row: a text is shown only when it starts at or beyond the end of
    // the last shown text plus 8 px. For example, five characters at 6 px from x 100 free the row
    // from 138, so a text at 130 is thinned and one at 140 is shown.
    const bool shown = x >= free_from;
    const double char_width = std::string_view(t.css).find("station-name") != std::string_view::npos
                                  ? kNameCharWidth
                                  : kCharWidth;
    if (shown) free_from = x + static_cast<double>(utf8_length(t.text)) * char_width + 8;
    if (!shown && !hidden_too) continue;
    // The script moves the screen's texts by their metres; a printed page's stay put. A
    // text written without its x is one thinned away, hidden by the style sheet until the
    // script places it.
    std::vector<Attribute> a;
    // When hidden_too is false, only texts that fit are written, and none of them carry data-at.
    if (hidden_too) a.push_back({"data-at", std::to_string(t.at)});
    if (shown) a.push_back({"x", number(x)});
    svg.element("text", a, t.text);
  }
  if (row != nullptr) svg.close();
  svg.close();
}

std::int32_t profile_end(const ReportContent& c) {
  // A positive route_length is used, and otherwise cells_end. The end is then pushed out to the
  // furthest station, platform, signal, signboard or slowdown, and capped at cells_end (at least
  // 1). For example, a route of 20,000 m with a signal at 20,500 and cells_end at 21,000 ends at
  // 20,500.
  std::int32_t end = c.route_length > 0 ? c.route_length : c.cells_end;
  for (const StationMark& s : c.stations) end = std::max({end, s.position, s.platform_end});
  for (const SignalMark& s : c.signals) end = std::max(end, s.position);
  for (const SignboardMark& s : c.signboards) end = std::max(end, s.position);
  for (const SlowdownMark& s : c.slowdowns) end = std::max(end, s.end);
  return std::min(end, std::max(c.cells_end, 1));
}

void draw_lane_values(SvgWriter& svg, const ReportContent& c) {
  // Written once a printed page: short, the x and the class on the groups.
  svg.open("g", {{"class", "ticks"}, {"transform", "translate(" + number(kPlotLeft - 4) + ",3)"}});
  const auto ticks = [&svg](const ValueScale& y, const std::vector<double>& values,
                            const char* lane) {
    svg.open("g", {{"data-lane", lane}});
    for (const double v : values)
      svg.element("text", {{"y", number(y(v))}}, grouped(std::lround(v)));
    svg.close();
  };
  const ValueScale speed = speed_scale(c);
  ticks(speed, speed_values(speed), kSpeed.lane);
  const ValueScale gradient = gradient_scale(c);
  ticks(gradient, gradient_values(gradient), kGradient.lane);
  const ValueScale elevation = elevation_scale(c);
  // The elevation lane is read only at its ends.
  ticks(elevation, {elevation.low, elevation.high}, kElevation.lane);
  svg.close();
}

void write_profile_legend(SvgWriter& html, const char* css, const char* id) {
  // The id is written only when one is given.
  if (id == nullptr) {
    html.open("div", {{"class", css}});
  } else {
    html.open("div", {{"class", css}, {"id", id}});
  }
  for (const auto& [lane, text] :
       {std::pair{"speed", "speed limit, dipping at each slowdown (teal band)"},
        {"gradient", "gradient, per mille"},
        {"elevation", "elevation from the gradients, metres above the start"},
        {"curves", "curves: right above, left below; class and radius"},
        {"signals",
         "signals as their rows give them: sx (s1,s2,s3) \u00b7 dx (d1,d2,d3) \u00b7 tempo; "
         "height and colour by sx, dashes by dx"},
        {"signboards", "signboards with their text"},
        {"mountains", "mountain stretches"},
        {"stations", "stations with their platforms"}}) {
    html.element("span", {{"data-legend", lane}}, text);
  }
  html.close();
}

void draw_lane_names(SvgWriter& svg) {
  svg.open("g", {{"id", "lane-names"}, {"class", "lane-names"}});
  for (const Band& b : kBands) {
    svg.element("text",
                {{"class", "lane-name"}, {"x", "4"}, {"y", number((b.top + b.bottom) / 2 + 4)}},
                b.name);
  }
  svg.close();
}

void draw_profile(SvgWriter& svg, const ReportContent& c) {
  // A temporary Profile holds its references only for this one draw.
  Profile(svg, c).draw();
}

}  // namespace tracciato
