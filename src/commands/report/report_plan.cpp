/*
 * Draws the route's plan view as an SVG, places its labels and writes the plan's legend. PlanView
 * reads the geometry table at most kSamples times and rotates, scales and centres those points to
 * fit the drawing. It can also map any single route metre into the same screen space, so marks
 * land on the drawn line. The line and the slowdown spans are simplified before they are written.
 * Marks go in their own group after the line, and labels are placed against the simplified track
 * and drawn last, so both paint over the line. plan_labels builds the same view and track, so its
 * placements match draw_plan's.
 */
#include "commands/report/report_plan.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "commands/report/polyline_simplify.h"
#include "commands/report/report_marks.h"
#include "commands/report/report_numbers.h"
#include "compile/row_checks.h"

namespace tracciato {

namespace {

// The drawing is kWidth wide, and its height follows the line's shape between kMinHeight and
// kMaxHeight. kMargin is kept clear on every side.
constexpr double kWidth = 1000;
constexpr double kMaxHeight = 700;
constexpr double kMinHeight = 250;
constexpr double kMargin = 40;
// Each slowdown span is simplified to at most this many points.
constexpr std::size_t kSlowdownPoints = 200;
// Route metres between kilometre bars and their labels, so 10,000 gives every 10th kilometre.
constexpr std::int32_t kKilometreStep = 10000;
// The line is drawn through at most this many of its points: every metre of a short one,
// every 100 m of 1,000 km, which strays less than 4 m from the sharpest curve; marks
// stand at their own metre.
constexpr std::int32_t kSamples = 10000;

// Label boxes as the page's font draws them, a little generous.
constexpr double kStationFont = 11, kKilometreFont = 10;
// Label width per character, as a share of the font size.
constexpr double kCharWidth = 0.62;
// A label further than this from its point is joined to it by a leader line.
constexpr double kLeaderFrom = 8;

// The line's points in screen units, turned so that the line runs from left to right,
// read every `step` metres.
class PlanView {
 public:
  // The step is the ceiling of the point count over kSamples, and at least 1. For example, 25,000
  // points give a step of 3, and 1,000,001 points give 101.
  explicit PlanView(const GeometryTable& g)
      : g_(g), step_(std::max<std::int32_t>(1, (g.next_point() + kSamples - 1) / kSamples)) {
    const std::int32_t count = g.next_point();
    points_.reserve(static_cast<std::size_t>(count / step_) + 2);
    // Lateral to the right, the initial heading up the screen.
    for (std::int32_t m = 0; m < count; m += step_) points_.push_back(read(g, m));
    // This keeps the last computed metre even when the step skips it. With 20,000 points and a
    // step of 2, the loop ends at metre 19,998, so metre 19,999 is appended.
    if ((count - 1) % step_ != 0) points_.push_back(read(g, count - 1));
    // The rotation comes before fit(), because fit() boxes the rotated points.
    turn();
    fit();
  }

  const std::vector<Point>& points() const { return points_; }
  double height() const { return height_; }
  // The point of the line at a route position, clamped to the computed metres.
  Point at(std::int64_t position) const {
    // at() reads the exact metre rather than the nearest sample, then applies the same rotation,
    // scale and offset as the constructor. This puts marks on the drawn line.
    const auto m = std::clamp<std::int64_t>(position, 0, g_.next_point() - 1);
    const Point p = read(g_, static_cast<std::int32_t>(m));
    const Point turned{p.x * cos_ + p.y * sin_, -p.x * sin_ + p.y * cos_};
    return {turned.x * scale_ + dx_, turned.y * scale_ + dy_};
  }
  // The end index is held at no less than the start index, so a reversed or empty range still
  // yields the one sample nearest start.
  std::span<const Point> between(std::int64_t start, std::int64_t end) const {
    const std::size_t a = index(start);
    const std::size_t b = std::max(a, index(end));
    return std::span<const Point>(points_).subspan(a, b - a + 1);
  }

 private:
  // A missing coordinate reads as 0. The second coordinate is negated because screen y grows
  // downward.
  static Point read(const GeometryTable& g, std::int32_t m) {
    return {g.coordinate(m, 0).value_or(0), -g.coordinate(m, 1).value_or(0)};
  }

  std::size_t index(std::int64_t position) const {
    // This rounds to the nearest sample and clamps to the last one. With a step of 3, metre 4 maps
    // to index 1 (metre 3), and metre 5 maps to index 2 (metre 6).
    const auto i = (std::max<std::int64_t>(position, 0) + step_ / 2) / step_;
    return static_cast<std::size_t>(std::min<std::int64_t>(i, std::ssize(points_) - 1));
  }

  // A rotation only, never a mirror: right-hand curves stay right-hand curves.
  void turn() {
    const Point first = points_.front();
    const Point last = points_.back();
    // The chord from the first point to the last is rotated onto the x axis, so the last point
    // lies straight right of the first. A closed loop gives atan2(0, 0) = 0, so it is left
    // unturned.
    const double angle = std::atan2(last.y - first.y, last.x - first.x);
    cos_ = std::cos(angle);
    sin_ = std::sin(angle);
    for (Point& p : points_) p = {p.x * cos_ + p.y * sin_, -p.x * sin_ + p.y * cos_};
  }

  void fit() {
    auto [min_x, max_x] = std::minmax_element(points_.begin(), points_.end(),
                                              [](Point a, Point b) { return a.x < b.x; });
    auto [min_y, max_y] = std::minmax_element(points_.begin(), points_.end(),
                                              [](Point a, Point b) { return a.y < b.y; });
    const double left = min_x->x;
    const double top = min_y->y;
    // Widths and heights are held at 1 or more, so a straight line or a single point does not
    // divide by zero.
    const double w = std::max(max_x->x - left, 1.0);
    const double h = std::max(max_y->y - top, 1.0);
    const double room = kWidth - 2 * kMargin;
    // Whichever axis is tighter sets the scale. For example, a box of 10,000 by 2,000 gives
    // min(920/10,000, 620/2,000) = 0.092, so the drawn height is 184 and the page height is 264.
    scale_ = std::min(room / w, (kMaxHeight - 2 * kMargin) / h);
    height_ = std::max(h * scale_ + 2 * kMargin, kMinHeight);
    dx_ = kMargin + (room - w * scale_) / 2 - left * scale_;
    // The line is centred vertically in whatever height the minimum added. A box of 10,000 by 500
    // draws 46 tall on a page of 250, so its top sits at 40 + 62 = 102.
    dy_ = kMargin + (height_ - 2 * kMargin - h * scale_) / 2 - top * scale_;
    for (Point& p : points_) p = {p.x * scale_ + dx_, p.y * scale_ + dy_};
  }

  // This holds a reference, so the view must not outlive the table.
  const GeometryTable& g_;
  std::int32_t step_;
  double cos_ = 1, sin_ = 0, scale_ = 1, dx_ = 0, dy_ = 0;
  double height_ = 0;
  std::vector<Point> points_;
};

// Indices from simplify_polyline are mapped back to their points, in the order they are returned.
std::vector<Point> simplified(std::span<const Point> points, std::size_t max_points) {
  std::vector<Point> kept;
  for (const std::size_t i : simplify_polyline(points, max_points, kPlanTolerance)) {
    kept.push_back(points[i]);
  }
  return kept;
}

// A mark the script moves as the plan zooms: a group translated to the mark's point.
void open_mark(SvgWriter& svg, const char* kind, std::int32_t position, Point p,
               std::vector<Attribute> extra = {}) {
  // Extra attributes follow the transform. The caller must close the group that this opens.
  std::vector<Attribute> a = mark_attributes(kind, position);
  a.push_back({"transform", "translate(" + number(p.x) + "," + number(p.y) + ")"});
  a.insert(a.end(), extra.begin(), extra.end());
  svg.open("g", a);
}

// The squares of signals and signboards, drawn once and used by every mark.
void square_marks(SvgWriter& svg) {
  svg.open("defs");
  // Each square is centred on the origin, so a `use` inside a translated mark group centres on the
  // mark's point.
  for (const auto& [id, half] : {std::pair{"plan-signal", 2.5}, {"plan-signboard", 2.0}}) {
    svg.leaf("rect", {{"id", id},
                      {"x", number(-half)},
                      {"y", number(-half)},
                      {"width", number(2 * half)},
                      {"height", number(2 * half)}});
  }
  svg.close();
}

// Every 10th kilometre as a short bar across the line, square to it there.
void draw_kilometres(SvgWriter& svg, const PlanView& view, const ReportContent& c) {
  // The bars run from 0 to route_length inclusive. For example, 25,000 m gives bars at 0, 10,000
  // and 20,000.
  for (std::int32_t k = 0; k <= c.route_length; k += kKilometreStep) {
    const Point at = view.at(k);
    const Point before = view.at(k - 50);
    const Point after = view.at(k + 50);
    // The direction comes from points 50 m either side, which are clamped at the ends. The floor
    // of 1e-9 avoids dividing by zero where both points coincide.
    const double length = std::max(std::hypot(after.x - before.x, after.y - before.y), 1e-9);
    // (-dy, dx) is the normal to the direction, scaled to 5, so each bar is 10 units long and
    // centred on the line.
    const double nx = -(after.y - before.y) / length * 5;
    const double ny = (after.x - before.x) / length * 5;
    open_mark(svg, "km", k, at);
    svg.element("title", {}, place_text(c.kilometres, k));
    svg.leaf("line",
             {{"x1", number(-nx)}, {"y1", number(-ny)}, {"x2", number(nx)}, {"y2", number(ny)}});
    svg.close();
  }
}

// A circle is drawn at each slowdown's start. Its length is drawn separately, by draw_spans.
void draw_slowdowns(SvgWriter& svg, const PlanView& view, const ReportContent& c) {
  for (const SlowdownMark& s : c.slowdowns) {
    open_mark(svg, "slowdown", s.start, view.at(s.start),
              {{"data-speed", std::to_string(s.speed)}});
    svg.element("title", {}, slowdown_title(s));
    svg.leaf("circle", {{"r", "3.5"}});
    svg.close();
  }
}

// This is drawn from the sampled line between the slowdown's ends, so each span follows the line's
// bends with at most kSlowdownPoints points.
void draw_spans(SvgWriter& svg, const PlanView& view, const ReportContent& c) {
  for (const SlowdownMark& s : c.slowdowns) {
    svg.leaf("polyline",
             {{"class", "slowdown-span"},
              {"points", points_text(simplified(view.between(s.start, s.end), kSlowdownPoints))}});
  }
}

// Later elements paint over earlier ones, so stations sit above slowdowns, which sit above signals
// and signboards.
void draw_marks(SvgWriter& svg, const PlanView& view, const ReportContent& c) {
  for (const SignboardMark& b : c.signboards) {
    open_mark(svg, "signboard", b.position, view.at(b.position));
    svg.element("title", {}, signboard_title(b, c.kilometres));
    svg.leaf("use", {{"href", "#plan-signboard"}});
    svg.close();
  }
  for (const SignalMark& s : c.signals) {
    open_mark(svg, "signal", s.position, view.at(s.position),
              {{"data-signal", std::to_string(s.left)}});
    svg.element("title", {}, "signal, " + place_text(c.kilometres, s.position));
    svg.leaf("use", {{"href", "#plan-signal"}});
    svg.close();
  }
  draw_slowdowns(svg, view, c);
  for (const StationMark& s : c.stations) {
    open_mark(svg, "station", s.position, view.at(s.position));
    svg.element("title", {}, station_title(s, c.kilometres));
    svg.leaf("circle", {{"r", "4.5"}});
    svg.close();
  }
}

// Findings are crosses 12 units wide. The error position gets a 16-unit cross, drawn last.
void draw_findings(SvgWriter& svg, const PlanView& view, const ReportContent& c) {
  for (const FindingMark& f : c.findings) {
    open_mark(svg, f.error ? "finding error-finding" : "finding warning-finding", f.position,
              view.at(f.position), {{"data-severity", f.error ? "error" : "warning"}});
    svg.element("title", {}, f.text);
    svg.leaf("path", {{"d", "M-6,-6 l12,12 m0,-12 l-12,12"}});
    svg.close();
  }
  if (!c.error_position) return;
  open_mark(svg, "error", *c.error_position, view.at(*c.error_position));
  svg.element("title", {}, error_title(*c.error_position));
  svg.leaf("path", {{"d", "M-8,-8 l16,16 m0,-16 l-16,16"}});
  svg.close();
}

// Station labels keep their station_rank, which is 0 to 3, while kilometre labels all take rank 5.
// draw_labels uses that split to choose each text's class.
std::vector<PlanLabel> label_requests(const PlanView& view, const ReportContent& c) {
  std::vector<PlanLabel> labels;
  const auto add = [&labels](std::string text, Point at, double font, int rank, int rings) {
    // The box is estimated from the character count. For example, "Roma" at font 11 is 4 × 11 ×
    // 0.62 = 27.28 wide and 13.75 tall.
    const double width = static_cast<double>(utf8_length(text)) * font * kCharWidth;
    labels.push_back({std::move(text), {at.x, at.y, width, font * 1.25, rank, rings}, {}});
  };
  // A station's name may stand further out, joined to its point; a kilometre's only beside
  // its mark.
  for (std::size_t i = 0; i < c.stations.size(); ++i) {
    const StationMark& s = c.stations[i];
    add(s.name, view.at(s.position), kStationFont, station_rank(s, i, c.stations.size()), 5);
  }
  for (std::int32_t k = 0; k <= c.route_length; k += kKilometreStep) {
    add(route_km(k), view.at(k), kKilometreFont, 5, 1);
  }
  return labels;
}

std::vector<PlanLabel> placed(const PlanView& view, const ReportContent& c,
                              std::span<const Point> track) {
  std::vector<PlanLabel> labels = label_requests(view, c);
  std::vector<LabelRequest> requests;
  requests.reserve(labels.size());
  for (const PlanLabel& l : labels) requests.push_back(l.request);
  // Labels are placed within the whole drawing, with the simplified track passed to place_labels
  // along with the requests.
  const std::vector<LabelPlace> places =
      place_labels(requests, {0, 0, kWidth, view.height()}, 2, track);
  // Places pair with labels by index, in request order.
  for (std::size_t i = 0; i < labels.size(); ++i) labels[i].place = places[i];
  return labels;
}

// Each label's leader line, from its point to the nearest edge of its box, one per label
// in the labels' order; hidden where the label is, or where it stands beside its point.
void draw_leaders(SvgWriter& svg, const std::vector<PlanLabel>& labels) {
  svg.open("g", {{"class", "leaders"}});
  for (const PlanLabel& l : labels) {
    const Point from{l.request.anchor_x, l.request.anchor_y};
    const Point to = nearest_on(box_of(l.request, l.place), from);
    std::vector<Attribute> a = {
        {"x1", number(from.x)}, {"y1", number(from.y)}, {"x2", number(to.x)}, {"y2", number(to.y)}};
    if (!l.place.shown || std::hypot(to.x - from.x, to.y - from.y) < kLeaderFrom) {
      a.push_back({"visibility", "hidden"});
    }
    svg.leaf("line", a);
  }
  svg.close();
}

void draw_labels(SvgWriter& svg, const std::vector<PlanLabel>& labels) {
  draw_leaders(svg, labels);
  svg.open("g", {{"class", "labels"}});
  for (const PlanLabel& l : labels) {
    const LabelRequest& r = l.request;
    // Kilometre labels are the only ones with rank 5, so any lower rank marks a station name.
    std::vector<Attribute> a = {{"class", r.rank < 5 ? "label station-name" : "label km-label"},
                                {"data-x", number(r.anchor_x)},
                                {"data-y", number(r.anchor_y)},
                                {"data-rank", std::to_string(r.rank)},
                                {"x", number(l.place.left)},
                                {"y", number(l.place.top + r.height * 0.8)}};
    if (!l.place.shown) a.push_back({"visibility", "hidden"});
    svg.element("text", a, l.text);
  }
  svg.close();
}

}  // namespace

int station_rank(const StationMark& s, std::size_t index, std::size_t count) {
  // The first and last stations always rank 0, whatever their kind. A kind of 25 or more gives 3.
  // Otherwise a positive stop gives 1 and no stop gives 2. For example, the middle one of three
  // stations with kind 10 and stop 0 ranks 2.
  if (index == 0 || index + 1 == count) return 0;
  if (s.kind >= 25) return 3;
  return s.stop > 0 ? 1 : 2;
}

std::vector<PlanLabel> plan_labels(const GeometryTable& geometry, const ReportContent& c) {
  // The same view and track as draw_plan, so the placements agree with the drawn plan.
  const PlanView view(geometry);
  return placed(view, c, simplified(view.points(), kPlanPoints));
}

void write_plan_legend(SvgWriter& html) {
  html.open("div", {{"class", "legend plan-legend"}, {"id", "plan-legend"}});
  for (const auto& [kind, text] : {std::pair{"line", "the line, turned to run from left to right"},
                                   {"station", "station"},
                                   {"signal", "signal"},
                                   {"signboard", "signboard"},
                                   {"slowdown", "slowdown, over its length"},
                                   {"km", "every 10th route kilometre"},
                                   {"error", "error"},
                                   {"warning", "warning"}}) {
    html.open("span", {{"data-legend", kind}});
    // Each swatch's class is "swatch plan-" followed by the kind, so the style sheet can match the
    // mark it stands for.
    html.element("i", {{"class", std::string("swatch plan-") + kind}}, "");
    html.text(text);
    html.close();
  }
  html.close();
}

// Nesting order: the shared squares, the backdrop, and the world group (the line and the slowdown
// spans) come first. The marks group and then the leaders and labels follow, so they paint over
// the line.
void draw_plan(SvgWriter& svg, const GeometryTable& geometry, const ReportContent& c) {
  const PlanView view(geometry);
  svg.open("svg", {{"id", "plan"},
                   {"class", "view"},
                   {"xmlns", "http://www.w3.org/2000/svg"},
                   {"viewBox", "0 0 " + number(kWidth) + " " + number(view.height())},
                   {"width", number(kWidth)},
                   {"height", number(view.height())}});
  square_marks(svg);
  svg.leaf("rect", {{"class", "backdrop"}, {"width", "100%"}, {"height", "100%"}});
  svg.open("g", {{"class", "world"}});
  // This one simplified track is both drawn and passed to label placement.
  const std::vector<Point> track = simplified(view.points(), kPlanPoints);
  svg.leaf("polyline", {{"class", "line"}, {"points", points_text(track)}});
  draw_spans(svg, view, c);
  svg.close();
  svg.open("g", {{"class", "marks"}});
  draw_kilometres(svg, view, c);
  draw_marks(svg, view, c);
  draw_findings(svg, view, c);
  svg.close();
  draw_labels(svg, placed(view, c, track));
  svg.close();
}

}  // namespace tracciato
