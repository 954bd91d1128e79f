/*
 * Compiles a line description into the Scenario: header records, track cells (a gradient per cell,
 * signboard cells), an optional plan geometry, and mountains and indicator boards handed to their
 * recorders. compile writes the names, refuses UTF-16 text and skips to the "[generale]" row. It
 * then reads general rows until a bracketed header row, orders the progressives, reads the object
 * rows and fills the cells left over. The route length row must come first: it sizes the cells and
 * geometry, and object_rows throws without it. CheckHooks records errors and, when checking, gives
 * warnings and lets a row be skipped instead of ending the compile.
 */
#include "compile/line/line_compiler.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>

#include "base/rounding.h"
#include "compile/check_hooks.h"
#include "compile/field_diagnostics.h"
#include "compile/header_texts.h"
#include "compile/line/curve_classes.h"
#include "compile/line/mountain_recorder.h"
#include "compile/line/progressive_order.h"
#include "compile/line/speed_board_recorder.h"
#include "compile/railway_bounds.h"
#include "compile/row_checks.h"
#include "compile/row_kinds.h"
#include "model/error_codes.h"
#include "model/header_records.h"
#include "model/positions.h"
#include "textio/field_reader.h"
#include "textio/keyword.h"

namespace tracciato {

namespace {

// The longest route the route length row accepts; longer fails the compile.
constexpr std::int32_t kMaxRouteLength = 1'000'000;
// Added past the route length to give the track's span: a 10,000 m route gives a 17,000 m span.
constexpr std::int32_t kRouteMargin = 7000;
// The last point the plan geometry may reach; geometry_full fails a curve that draws past it.
constexpr std::int32_t kLastGeometryPoint = 1'000'000;
// Skip counts passed to read_keyword in the general section and the object section.
constexpr int kGeneralCommentSkips = 10;
constexpr int kObjectCommentSkips = 2;

// kNext reads on; kEndReading stops reading objects but still does the final fill; kAbandon stops
// the compile with no fill.
enum class Step { kNext, kEndReading, kAbandon };

class LineCompiler {
 public:
  // The byte order mark warning is given at construction, before any row is read.
  LineCompiler(Scenario& s, const CompileContext& context, std::string_view text,
               const std::string& path)
      : s_(s), text_(text), reader_(text), check_(context, s.errors, reader_, path) {
    check_.warn_byte_order_mark(text);
  }

  PhaseOutcome run() {
    // The whole compile runs inside the reader's locate_failures.
    return reader_.locate_failures([this] { return compile(); });
  }

 private:
  PhaseOutcome compile();
  // Field `k` of the row being read.
  SourceLocation here(std::size_t k) const { return check_.at(k); }
  // The row being read places an object: its position field is where it was written.
  void placing_row(RowId id) {
    // Field 1 is the position field; the origin keeps its line, columns and the row kind's name.
    const FieldSpan& at = reader_.row_field(1);
    s_.origins.begin_row({at.line, at.column, at.end_column, at.line_start, row_kind(id).name});
  }
  bool within_route(std::int32_t p) const {
    return tracciato::within_route(p, 100, s_.cells.last_index());
  }
  Step out_of_route(RowId row, std::int32_t p);
  // Orders the progressives; a decreasing one too far on to be stored fails at its row.
  void order_progressives();
  // After a code that ends the compile: go on past the row when checking.
  Step abandon_row() { return check_.skip_row() ? Step::kNext : Step::kAbandon; }
  void warn_about_curve(std::int32_t start, std::int32_t length, double curvature);
  // A kind beyond what the cells hold. A stretch that starts close after the previous one
  // is stored as kind 3 by design, and not told.
  void warn_about_mountain(std::int32_t start, std::int32_t kind);
  // Read back from the header record that route_length_row wrote.
  std::int32_t route_length() const { return train_values_record(s_.header).route_length; }

  bool lead_in();
  bool general_section();
  bool general_row(std::string_view field);
  bool route_length_row();
  void progressive_row(int record);
  bool signal_repetition_row(std::string_view field);
  // A repetition distance lies on the cell grid; otherwise `code` is recorded.
  bool repetition_on_grid(std::int32_t distance, std::int32_t code, std::size_t k);
  Step object_rows();
  Step object_row(std::string_view field);
  Step gradient_row();
  Step curve_row(std::string_view field);
  // True, with code 103 recorded, once the geometry table has passed its last point.
  bool geometry_full();
  Step mountain_row();
  Step board_row();
  Step signboard_row();
  void final_fill();
  // The previous gradient from the fill index on, up to `until` but at least one cell: a
  // row that does not come after the previous one still writes a cell.
  void fill_gradient(std::int64_t until);

  Scenario& s_;
  std::string_view text_;
  FieldReader reader_;
  CheckHooks check_;
  // The next cell the gradient fill writes; each fill starts here.
  std::int32_t gradient_fill_index_ = 0;
  // The gradient in force, written into cells until the next gradient row, or the final fill.
  std::int32_t previous_gradient_ = 0;
  // What the checker compares rows with.
  bool signal_repetition_seen_ = false;
  // Once set, later curves are still read but no longer drawn.
  bool geometry_exhausted_ = false;
  // The last positions of each kind, used for the out-of-order warnings.
  std::optional<std::int32_t> last_gradient_, last_curve_, last_mountain_;
  // The furthest end of any curve so far, used for the overlap warning.
  std::int64_t previous_curve_end_ = 0;
};

PhaseOutcome LineCompiler::compile() {
  // The names go into the header before any row, so they are there whatever stops the compile.
  identity_record(s_.header).base_name = s_.base_name;
  signalling_record(s_.header).train_number = s_.train_number;
  // Each step stops the compile when it fails, so the later steps never see a broken header.
  if (check_.refuse_utf16(text_) || !lead_in() || !general_section()) return PhaseOutcome::kStop;
  // Progressives are ordered after the whole general section and before any object row.
  order_progressives();
  if (object_rows() == Step::kAbandon) return PhaseOutcome::kStop;
  // Reached on kNext and kEndReading alike, so a compile whose reading ended early still fills its
  // cells.
  final_fill();
  return PhaseOutcome::kContinue;
}

bool LineCompiler::lead_in() {
  for (;;) {
    const std::string_view field = reader_.read_text();
    // At the end of the text with no header found: a misspelt header, if the check finds one, is
    // pointed at with a hint; otherwise the whole file is.
    if (reader_.at_end()) {
      const auto misspelt = check_.misspelt_general(text_);
      s_.errors.record(error_code::kNoGeneralSection,
                       misspelt ? "the file has no \"[generale]\": the reader skips everything "
                                  "before one, and this header is not it"
                                : "the file ends before a row containing \"[generale]\"",
                       misspelt ? *misspelt : check_.whole_file());
      if (misspelt) s_.errors.hint = "did you mean \"[generale]\"?";
      check_.report();
      return false;
    }
    // Matched in any case; every field before it is skipped.
    if (contains_any_case(field, "[generale]")) return true;
  }
}

bool LineCompiler::general_section() {
  for (;;) {
    const auto keyword = check_.read_keyword(kGeneralCommentSkips, false, Section::kLineGeneral);
    // Running out of rows ends the section without error.
    if (!keyword) return true;
    const std::string_view field = *keyword;
    check_.begin_row(field, Section::kLineGeneral);
    // The row goes through general_row first, even when it proves to be the next section's header.
    if (!check_.row([&] { return general_row(field); }, true)) return false;
    // A row with both brackets that does not open with '-' is the next header and ends the
    // section, with a warning when no signal-repetition row came before.
    const bool header_like = contains_exact(field, "[") && contains_exact(field, "]");
    if (header_like && field.front() != '-') {
      if (check_.warns()) check_.warn_header(field, Section::kLineGeneral);
      if (!signal_repetition_seen_) {
        check_.warn(0, "the general section ends here without a signal-repetition row");
      }
      return true;
    }
    // The unknown-keyword warning only comes when checking and when no row kind matched.
    if (check_.warns() && check_.kind() == nullptr) {
      check_.unknown_keyword(field);
    }
  }
}

bool LineCompiler::general_row(std::string_view field) {
  // Each test stands alone, so a row goes through every handler whose name it matches.
  if (names(RowId::kRouteLength, field) && !route_length_row()) return false;
  if (names(RowId::kProgressiveTre, field)) progressive_row(header_index::kProgressiveTre);
  if (names(RowId::kProgressiveDue, field)) progressive_row(header_index::kProgressiveDue);
  if (names(RowId::kProgressiveUno, field)) progressive_row(header_index::kProgressiveUno);
  const auto identity = identity_record(s_.header);
  if (names(RowId::kBackgroundUno, field)) identity.background_one = reader_.read_number();
  if (names(RowId::kBackgroundDue, field)) identity.background_two = reader_.read_number();
  if (names(RowId::kBackgroundTre, field)) identity.background_three = reader_.read_number();
  if (names(RowId::kSignalRepetition, field)) {
    signal_repetition_seen_ = true;
    // A failed repetition row stops the compile unless the check skips the row.
    return signal_repetition_row(field) || check_.skip_row();
  }
  return true;
}

bool LineCompiler::route_length_row() {
  const std::int32_t length = reader_.read_number();
  // The length is stored before it is tested, so the header holds it even on failure.
  train_values_record(s_.header).route_length = length;
  if (length > kMaxRouteLength) {
    s_.errors.record(
        error_code::kRouteTooLong,
        "the route length of " + metres(length) + " is longer than a route may be, 1,000,000 m",
        here(1));
    check_.report();
    return false;
  }
  s_.route_length_row = {length, here(1)};
  // Cells cover route_span / kCellLength rounded; geometry is reset, then built only when s_.j is
  // non-zero, so a second route length row starts both afresh.
  s_.route_span = length + kRouteMargin;
  s_.cells.allocate(round_to<std::int64_t>(static_cast<double>(s_.route_span) / kCellLength, "P"));
  s_.geometry.reset();
  if (s_.j != 0) s_.geometry.emplace(s_.route_span);
  return true;
}

void LineCompiler::progressive_row(int record) {
  const ProgressiveView progressive(s_.header.at(record));
  // Counted before reading, so `first` and `first + 1` locate the start and kilometric fields.
  const std::size_t first = reader_.row_fields_read();
  progressive.start = reader_.read_number();
  progressive.kilometric_value = reader_.read_number();
  progressive.direction_flag = reader_.read_number();
  // Errors about it come after the progressives are reordered: keep the row as written.
  s_.progressive_rows.push_back({progressive.start, progressive.kilometric_value,
                                 progressive.direction_flag, check_.at(first),
                                 check_.at(first + 1)});
}

void LineCompiler::order_progressives() {
  try {
    // An ordering failure is located only for a decreasing progressive (direction 1) whose
    // kilometre is too large once shifted; any other failure is rethrown as it came.
    progressive_ordina(s_.header);
  } catch (const UnexpectedFailure&) {
    for (const ProgressiveSource& row : s_.progressive_rows) {
      if (row.direction != 1 ||
          row.kilometre <= std::numeric_limits<std::int32_t>::max() - kDecreasingValueShift) {
        continue;
      }
      s_.errors.record(error_code::kUnexpectedFailure,
                       field_phrase(row_kind(RowId::kProgressiveUno), 2) + ", " +
                           metres(row.kilometre) +
                           ", is too large for a decreasing progressive: the compile stores its "
                           "kilometre 100 m further on, and the field holds at most "
                           "2,147,483,647 m",
                       row.kilometre_at);
      throw recorded_failure(s_.errors);
    }
    throw;
  }
}

bool LineCompiler::signal_repetition_row(std::string_view field) {
  const auto signalling = signalling_record(s_.header);
  // Both distances are stored before the grid tests, which stop at the first distance off grid.
  signalling.first_repetition_distance = reader_.read_number();
  signalling.second_repetition_distance = reader_.read_number();
  if (!repetition_on_grid(signalling.first_repetition_distance, error_code::kRepetitionFirstOffGrid,
                          1) ||
      !repetition_on_grid(signalling.second_repetition_distance,
                          error_code::kRepetitionSecondOffGrid, 2)) {
    return false;
  }
  // '4' is looked for before '9'; a second distance of 0 sets the code count to 0 whatever the
  // keyword says.
  if (contains_exact(field, "4")) {
    signalling.code_count = 4;
  } else if (contains_exact(field, "9")) {
    signalling.code_count = 9;
  } else {
    s_.errors.record(error_code::kRepetitionCodeCount,
                     R"(the signal-repetition keyword ")" + std::string(field) +
                         R"(" names neither 4 nor 9 codes)",
                     here(0));
    s_.errors.hint = R"(write "ripetizione segnali 4 codici" or "ripetizione segnali 9 codici")";
    return false;
  }
  if (signalling.second_repetition_distance == 0) signalling.code_count = 0;
  return true;
}

bool LineCompiler::repetition_on_grid(std::int32_t distance, std::int32_t code, std::size_t k) {
  if (on_cell_grid(distance)) return true;
  s_.errors.record(code,
                   std::string("the ") + (k == 1 ? "first" : "second") +
                       " distance of the signal-repetition row, " + metres(distance) +
                       ", is not a multiple of 50 m",
                   here(k));
  return false;
}

Step LineCompiler::object_rows() {
  // Reset before object rows; signboards take header records counting down from kFirstSignboard.
  s_.mountains.mountain_count = 0;
  s_.signboard_record = header_index::kFirstSignboard;
  if (!s_.cells.allocated()) throw UnexpectedFailure("the route length row is missing");
  // The geometry is seeded before any curve adds to it.
  if (s_.geometry) s_.geometry->seed();
  for (;;) {
    const auto keyword = check_.read_keyword(kObjectCommentSkips, true, Section::kLineObjects);
    if (!keyword) return Step::kNext;
    const std::string_view field = *keyword;
    check_.begin_row(field, Section::kLineObjects);
    const Step step = check_.row([&] { return object_row(field); }, Step::kNext);
    // kEndReading leaves the loop as a normal end, so compile still runs the final fill.
    if (step == Step::kEndReading) return Step::kNext;
    if (step == Step::kAbandon) return step;
    if (check_.warns() && check_.kind() == nullptr) {
      check_.unknown_keyword(field);
    }
  }
}

Step LineCompiler::object_row(std::string_view field) {
  // Each handler runs only while the previous one returned kNext; curve rows are read only when
  // there is a geometry.
  Step step = Step::kNext;
  if (names(RowId::kGradient, field)) step = gradient_row();
  if (step == Step::kNext && names(RowId::kCurve, field) && s_.geometry) step = curve_row(field);
  if (step == Step::kNext && names(RowId::kMountain, field)) step = mountain_row();
  if (step == Step::kNext && names(RowId::kSpeedBoard, field)) step = board_row();
  if (step == Step::kNext && names(RowId::kSignboard, field)) step = signboard_row();
  return step;
}

Step LineCompiler::out_of_route(RowId row, std::int32_t p) {
  record_beyond_route(s_, row_kind(row), p, here(1));
  // Outside the route: the check skips the row; a compile stops reading objects but still fills
  // its cells.
  return check_.skip_row() ? Step::kNext : Step::kEndReading;
}

Step LineCompiler::gradient_row() {
  const std::int32_t p = reader_.read_number();
  const std::int32_t g = reader_.read_number();
  if (!within_route(p)) return out_of_route(RowId::kGradient, p);
  check_.warn_out_of_order("gradient", p, last_gradient_);
  check_.warn_off_grid("the gradient row", p);
  check_.warn_stored(RowId::kGradient, 2, g);
  // Widened to 64 bits so abs cannot overflow on the smallest int32.
  if (check_.warns() && std::abs(std::int64_t{g}) > railway_bounds::kSteepestGradient) {
    check_.warn(2,
                "the gradient of " + std::to_string(g) + " per mille at " + route_place(s_, p) +
                    " is steeper than 60 per mille, beyond any railway on adhesion alone",
                p);
  }
  // Cells from the fill index up to run_cell(p) take the previous gradient, then `g` takes over;
  // when run_cell(p) is 0 nothing is filled.
  const std::int64_t n = run_cell(p);
  if (n > 0) fill_gradient(n);
  previous_gradient_ = g;
  return Step::kNext;
}

Step LineCompiler::curve_row(std::string_view field) {
  const std::int32_t start = reader_.read_number();
  const std::int32_t length = reader_.read_number();
  if (!within_route(start)) return out_of_route(RowId::kCurve, start);
  double curvature = 0;
  // The first class digit found in the keyword picks the curvature; an 's' in any case then
  // reverses its sign.
  for (std::size_t c = 0; c < kCurveCurvatures.size() && curvature == 0; ++c) {
    if (field.find(static_cast<char>('1' + c)) != std::string_view::npos) {
      curvature = kCurveCurvatures[c];
    }
  }
  if (curvature == 0) {
    s_.errors.record(
        error_code::kCurveClass,
        "the curve keyword \"" + std::string(field) + "\" carries no class digit 1 to 6", here(0));
    s_.errors.hint = "the digit gives the radius: curvad1 (10,000 m) to curvad6 (about 333 m)";
    return abandon_row();
  }
  if (contains_any_case(field, "s")) curvature = curvature * -1;
  // After the geometry is full, curves are still checked for their class but not drawn.
  if (geometry_exhausted_) return Step::kNext;
  warn_about_curve(start, length, curvature);
  GeometryTable& g = *s_.geometry;
  // In 64 bits, so start plus length cannot overflow.
  const std::int64_t end = std::int64_t{start} + length;
  // Straight up to the curve's start, then the curve itself.
  while (g.next_point() <= start) {
    g.add_straight();
    if (geometry_full()) return abandon_row();
  }
  try {
    while (g.next_point() <= end) {
      g.add_curve(curvature);
      if (geometry_full()) return abandon_row();
    }
  } catch (const UnexpectedFailure&) {
    // A failure in a curve that ends within the span is rethrown unchanged; one running past the
    // span is located at its length field first.
    if (end <= s_.route_span) throw;
    s_.errors.record(error_code::kUnexpectedFailure,
                     "the curve row from " + metres(start) + " runs " + metres(length) + " to " +
                         metres(end) + ", past the end of the track at " + metres(s_.route_span) +
                         ", where the plan of the line ends",
                     here(2));
    note_route_length(s_);
    throw recorded_failure(s_.errors);
  }
  return Step::kNext;
}

bool LineCompiler::geometry_full() {
  // Recorded under kCurveClass and flagged, so later curves stop drawing.
  if (s_.geometry->next_point() <= kLastGeometryPoint) return false;
  s_.errors.record(error_code::kCurveClass,
                   "the plan of the line runs past 1,000,000 m, the last point the plan "
                   "geometry holds",
                   here(2));
  geometry_exhausted_ = true;
  return true;
}

Step LineCompiler::mountain_row() {
  std::int32_t start = reader_.read_number();
  std::int32_t end = reader_.read_number();
  std::int32_t kind = reader_.read_number();
  if (!within_route(start)) return out_of_route(RowId::kMountain, start);
  check_.warn_out_of_order("mountain", start, last_mountain_);
  check_.warn_off_grid("the mountain stretch's start", start);
  check_.warn_off_grid("the mountain stretch's end", end);
  if (check_.warns()) warn_about_mountain(start, kind);
  // A stretch that ends before it starts is only warned about; memo_montagna still gets it.
  if (end < start) {
    check_.warn(2,
                "the mountain stretch from " + route_place(s_, start) + " ends at " + metres(end) +
                    ", before it starts: it covers no cell",
                start);
  }
  memo_montagna(s_, start, end, kind);
  return Step::kNext;
}

Step LineCompiler::board_row() {
  SpeedBoard b;
  // All nine fields are read in order before the position is tested.
  for (std::int32_t* v :
       {&b.position, &b.left_speed_a, &b.left_speed_b, &b.left_speed_c, &b.left_stripes,
        &b.right_speed_a, &b.right_speed_b, &b.right_speed_c, &b.right_stripes}) {
    *v = reader_.read_number();
  }
  if (!within_route(b.position)) return out_of_route(RowId::kSpeedBoard, b.position);
  check_.warn_off_grid("the indicator board", b.position);
  if (check_.warns()) {
    const std::array values = {b.left_speed_a,  b.left_speed_b,  b.left_speed_c,  b.left_stripes,
                               b.right_speed_a, b.right_speed_b, b.right_speed_c, b.right_stripes};
    for (std::size_t k = 0; k < values.size(); ++k) {
      check_.warn_stored(RowId::kSpeedBoard, k + 2, values[k]);
    }
    check_.warn_in_tail(RowId::kSpeedBoard, b.position, route_length());
  }
  placing_row(RowId::kSpeedBoard);
  memo_indicatori_v_max(s_, b);
  // A failure the recorder made is tied to this row's position and field 1.
  if (s_.errors.failed()) {
    s_.errors.attach_row(b.position, here(1));
    return abandon_row();
  }
  return Step::kNext;
}

Step LineCompiler::signboard_row() {
  const std::int32_t p = reader_.read_number();
  // The text is read and warned about before the position test, so an out-of-route signboard still
  // gets its text warnings.
  const std::string_view line_buffer = reader_.read_text();
  check_.warn_utf8(2, "the signboard text", line_buffer);
  check_.warn_text_cut(2, line_buffer);
  if (!within_route(p)) return out_of_route(RowId::kSignboard, p);
  check_.warn_off_grid("the signboard", p);
  check_.warn_in_tail(RowId::kSignboard, p, route_length());
  const std::int64_t i = point_cell(p);
  TrackCell* const cell = claim_cell(
      s_, i, error_code::kSignboardCellTaken,
      [&] { return "the signboard at " + route_place(s_, p); }, p, [&] { return here(1); });
  // claim_cell gives null, having recorded kSignboardCellTaken, when the cell is taken already.
  if (cell == nullptr) return abandon_row();
  if (s_.signboard_record == 0) {
    check_.warn(2,
                "this signboard's text lands in header record 0, below the records "
                "signboards and stations share: the line has more than 80 signboards");
  }
  const SignboardView signboard(s_.header.at(s_.signboard_record));
  cell->cell_type = cell_type::kSignboard;
  // The cell points back at its header record by that record's index.
  cell->cell_value = low16(s_.signboard_record);
  signboard.text = std::string(line_buffer);
  store_header_text(s_, check_.context(), line_buffer, "the signboard text", here(2));
  // Records count down, so the next signboard takes the record below.
  --s_.signboard_record;
  placing_row(RowId::kSignboard);
  s_.origins.placed(i);
  return Step::kNext;
}

void LineCompiler::warn_about_curve(std::int32_t start, std::int32_t length, double curvature) {
  if (!check_.warns()) return;
  // Curvature times length is the turn in radians: 0.01 over 700 m is 7 rad, about 401 degrees.
  const double degrees = std::abs(curvature) * length * 180 / std::numbers::pi;
  if (degrees > railway_bounds::kWidestTurn) {
    check_.warn(2,
                "the curve at " + route_place(s_, start) + " turns " +
                    std::to_string(static_cast<int>(degrees)) + " degrees in " + metres(length) +
                    ", more than a full circle",
                start);
  }
  check_.warn_out_of_order("curve", start, last_curve_);
  check_.warn_off_grid("the curve", start);
  const std::int64_t end = std::int64_t{start} + length;
  // A curve that ends behind the drawn line is dropped; otherwise one starting before the furthest
  // earlier end overlaps it.
  if (end < s_.geometry->next_point()) {
    check_.warn(1,
                "the curve from " + metres(start) + " to " + metres(end) +
                    " lies behind the line already drawn and is dropped",
                start);
  } else if (start < previous_curve_end_) {
    check_.warn(1,
                "the curve at " + metres(start) + " overlaps the previous one, which ends at " +
                    metres(previous_curve_end_),
                start);
  }
  previous_curve_end_ = std::max(previous_curve_end_, end);
}

void LineCompiler::warn_about_mountain(std::int32_t start, std::int32_t kind) {
  // A kind above 10 is stored as kind - 10: 12 becomes 2, while 300 becomes 290, which low8
  // changes, so it warns.
  const std::int64_t stored = kind > 10 ? std::int64_t{kind} - 10 : kind;
  if (stored == low8(stored)) return;
  check_.warn(3,
              "the mountain kind " + std::to_string(kind) + " is stored as " +
                  std::to_string(low8(stored)) +
                  ": the cells hold kinds 0 to 255 (above 10: kind - 10, with a marker every "
                  "fourth cell)",
              start);
}

void LineCompiler::fill_gradient(std::int64_t until) {
  do {
    // Each cell stores the gradient plus 100 in 8 bits: -3 becomes 97, 5 becomes 105.
    s_.cells.at(gradient_fill_index_).cell_gradient = low8(std::int64_t{previous_gradient_} + 100);
    ++gradient_fill_index_;
  } while (gradient_fill_index_ < until);
}

void LineCompiler::final_fill() {
  // The gradient runs up to two cells before the last, and the plan is drawn straight to 2 m short
  // of the span.
  fill_gradient(std::int64_t{s_.cells.last_index()} - 2);
  if (!s_.geometry) return;
  GeometryTable& g = *s_.geometry;
  while (g.next_point() <= s_.route_span - 2) g.add_straight();
}

}  // namespace

PhaseOutcome compile_line(Scenario& scenario, std::string_view text, const std::string& path,
                          const CompileContext& context) {
  // The line's text goes before the train is read: its objects' rows keep their lines.
  const ObjectOrigins::Reading reading(scenario.origins, path, text, true);
  return LineCompiler(scenario, context, text, path).run();
}

}  // namespace tracciato
