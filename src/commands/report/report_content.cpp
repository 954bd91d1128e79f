/*
 * Turns a compiled or partly compiled Scenario into a ReportContent: route metres, UTF-8 texts and
 * runs of equal values ready to draw. read_content takes train and signalling values and station
 * records from the header and curves from the geometry when present. It then walks the track cells
 * for signals, slowdowns and signboards and builds the speed, gradient and mountain runs from
 * them. read_objects must run before read_profiles, because the dipped speed limit is built from
 * the slowdowns it collects. After a failed compile the unwritten tail of each profile is dropped
 * and any recorded error position kept.
 */
#include "commands/report/report_content.h"

#include <algorithm>
#include <array>
#include <functional>

#include "base/cp1252.h"
#include "commands/report/report_curves.h"
#include "model/header_records.h"
#include "model/positions.h"

namespace tracciato {

namespace {

// Stations fill records 1 upward, below the lowest signboard text.
std::vector<StationMark> read_stations(const Scenario& s) {
  // The last non-empty record below signboard_record decides how many stations there are; empty
  // records before it are read as stations too, and with none non-empty last stays 0 and no
  // station is read.
  int last = 0;
  for (int i = header_index::kFirstStation; i < s.signboard_record; ++i) {
    if (s.header.at(i) != HeaderRecord{}) last = i;
  }
  std::vector<StationMark> stations;
  for (int i = header_index::kFirstStation; i <= last; ++i) {
    const StationView station(s.header.at(i));
    stations.push_back({i, cp1252_to_utf8(station.name), station.kind, station.position,
                        station.platform_start, station.platform_end, station.stop_duration,
                        station.departure_time});
  }
  return stations;
}

// The slowdown's end cell is the first one after its start, as the code pass finds it.
std::int64_t slowdown_end(const std::vector<TrackCell>& cells, std::size_t start) {
  // Stops at the next slowdown start, so one slowdown never takes another's end; returning start
  // itself marks a slowdown without an end cell, which dipped_until widens to one cell.
  for (std::size_t i = start + 1; i < cells.size(); ++i) {
    if (cells[i].cell_type == cell_type::kSlowdownEnd) return static_cast<std::int64_t>(i);
    if (cells[i].cell_type == cell_type::kSlowdownStart) break;
  }
  return static_cast<std::int64_t>(start);
}

// The cell packs rapp x 10 + sx x 3 + dx, and each aspect pair as s x 10 + d.
SignalMark signal_of(const TrackCell& cell, std::int32_t position, int index) {
  // Example: cell_value_4 = 7 gives sides 7, left 7 / 3 = 2, right 7 % 3 = 1 and ratio 0; an
  // aspect pair of 32 gives left 3 and right 2.
  const int sides = cell.cell_value_4 % 10;
  const std::array<int, 3> pairs = {cell.cell_value, cell.cell_value_2, cell.cell_value_3};
  SignalMark s{position, index, sides / 3,      sides % 3, cell.cell_value_4 / 10,
               {},       {},    cell.cell_timer};
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    s.left_aspects[k] = pairs[k] / 10;
    s.right_aspects[k] = pairs[k] % 10;
  }
  return s;
}

void read_objects(const Scenario& s, ReportContent& c) {
  const std::vector<TrackCell>& cells = s.cells.cells();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const TrackCell& cell = cells[i];
    const auto position = static_cast<std::int32_t>(point_position(static_cast<std::int64_t>(i)));
    if (cell.cell_type == cell_type::kSignal) {
      c.signals.push_back(signal_of(cell, position, static_cast<int>(i)));
    } else if (cell.cell_type == cell_type::kSlowdownStart) {
      c.slowdowns.push_back({position,
                             static_cast<std::int32_t>(point_position(slowdown_end(cells, i))),
                             cell.cell_value});
    } else if (cell.cell_type == cell_type::kSignboard) {
      // A signboard cell holds a header record index; an index outside the header gives an empty
      // text rather than a read out of range.
      const bool known = cell.cell_value >= 0 && cell.cell_value < ScenarioHeader::kRecords;
      const std::string text = known ? SignboardView(s.header.at(cell.cell_value)).text : "";
      c.signboards.push_back({position, cp1252_to_utf8(text)});
    }
  }
}

// Runs of equal values over cells [0, end), each cell standing for its own 50 m.
std::vector<Stretch> runs(const std::vector<TrackCell>& cells, std::size_t end,
                          const std::function<int(const TrackCell&)>& value) {
  std::vector<Stretch> stretches;
  for (std::size_t i = 0; i < end; ++i) {
    const int v = value(cells[i]);
    // Cell i spans [i * kCellLength, (i + 1) * kCellLength); a new value opens a stretch and an
    // equal one extends the last. Example with 50 m cells valued 60, 60, 100: {0, 100, 60} and
    // {100, 150, 100}.
    const auto start = static_cast<std::int32_t>(i) * kCellLength;
    if (stretches.empty() || stretches.back().value != v) {
      stretches.push_back({start, start + kCellLength, v});
    } else {
      stretches.back().end = start + kCellLength;
    }
  }
  return stretches;
}

// After a failed compile the cells past the error keep their zeros: a speed of 0 and a
// stored gradient of 0 (-100 per mille) that no profile wrote.
void drop_unwritten(std::vector<Stretch>& stretches, int unwritten) {
  // Only the last stretch can be the unwritten tail, so only it is checked and removed.
  if (!stretches.empty() && stretches.back().value == unwritten) stretches.pop_back();
}

void read_profiles(const Scenario& s, ReportContent& c) {
  const std::vector<TrackCell>& cells = s.cells.cells();
  // The last three cells are never filled by the profiles.
  const std::size_t filled = cells.size() > 3 ? cells.size() - 3 : 0;
  // Speeds are stored in steps of 5 km/h and gradients with 100 added, which the lambdas undo: a
  // stored speed of 12 reads 60 km/h, a stored gradient of 95 reads -5 per mille. Three cells or
  // fewer leave both profiles empty.
  c.speed = runs(cells, filled, [](const TrackCell& t) { return t.cell_speed * 5; });
  c.gradient = runs(cells, filled, [](const TrackCell& t) { return t.cell_gradient - 100; });
  if (s.errors.failed()) {
    drop_unwritten(c.speed, 0);
    drop_unwritten(c.gradient, -100);
  }
  for (const Stretch& m :
       runs(cells, cells.size(), [](const TrackCell& t) { return int{t.cell_mountain}; })) {
    // Mountain runs cover all cells, the last three included; only runs of a non-zero kind are
    // kept.
    if (m.value != 0) c.mountains.push_back(m);
  }
  // The limit is built from c.slowdowns, so read_objects must already have filled them.
  c.limit = dip_slowdowns(c.speed, c.slowdowns);
  c.elevation = integrate_gradients(c.gradient);
}

}  // namespace

// Each stretch adds its gradient in per mille times its length in metres over 1000; {0, 1000, 10}
// then {1000, 3000, -4} give 0 at 0, 10 at 1000 and 2 at 3000. Only each stretch's end gets a
// point, so the stretches are taken to follow one another without gaps.
std::vector<Elevation> integrate_gradients(const std::vector<Stretch>& gradient) {
  std::vector<Elevation> points;
  if (gradient.empty()) return points;
  double height = 0;
  points.push_back({gradient.front().start, 0});
  for (const Stretch& g : gradient) {
    height += g.value * static_cast<double>(g.end - g.start) / 1000;
    points.push_back({g.end, height});
  }
  return points;
}

namespace {

// A slowdown without an end cell still slows one cell.
std::int32_t dipped_until(const SlowdownMark& d) {
  // Example: {300, 300, 50} dips until 350 with 50 m cells.
  return std::max(d.end, d.start + kCellLength);
}

}  // namespace

std::vector<Stretch> dip_slowdowns(const std::vector<Stretch>& speed,
                                   const std::vector<SlowdownMark>& slowdowns) {
  std::vector<Stretch> limit;
  // Spans that are empty or reversed are skipped, and a span that continues the last piece with
  // the same value extends it, so cuts at a stretch's edges leave no zero-length pieces.
  auto add = [&limit](std::int32_t start, std::int32_t end, int value) {
    if (start >= end) return;
    if (!limit.empty() && limit.back().value == value && limit.back().end == start) {
      limit.back().end = end;
    } else {
      limit.push_back({start, end, value});
    }
  };
  // Slowdowns come in route order: those that end before a stretch starts are done with.
  std::size_t first = 0;
  for (const Stretch& s : speed) {
    // first only moves forward, skipping slowdowns whose dip ends at or before this stretch's
    // start; one that reaches past the stretch stays and is applied again to the next.
    std::int32_t at = s.start;
    while (first < slowdowns.size() && dipped_until(slowdowns[first]) <= s.start) ++first;
    for (std::size_t k = first; k < slowdowns.size() && slowdowns[k].start < s.end; ++k) {
      const SlowdownMark& d = slowdowns[k];
      const std::int32_t end = dipped_until(d);
      // A slowdown already passed, or no slower than the line, leaves the stretch as it is: 30
      // km/h over a 20 km/h stretch keeps 20.
      if (end <= at || d.speed >= s.value) continue;
      // The line speed runs to the slowdown's start, then the slowdown's speed to its end clipped
      // to the stretch; at moves on, so whatever is left of the stretch is added after the loop.
      add(at, std::max(at, d.start), s.value);
      at = std::max(at, d.start);
      add(at, std::min(end, s.end), d.speed);
      at = std::min(end, s.end);
    }
    add(at, s.end, s.value);
  }
  return limit;
}

ReportContent read_content(const Scenario& s) {
  ReportContent c;
  c.base_name = cp1252_to_utf8(s.base_name);
  c.train_number = cp1252_to_utf8(s.train_number);
  const auto train = train_values_record(s.header);
  const auto settings = signalling_record(s.header);
  c.route_length = train.route_length;
  c.cars = train.car_count;
  c.braked_mass = train.braked_mass_percentage;
  // The start clock in seconds after midnight: 8 h 15 min 30 s gives 29730.
  c.start_clock =
      (settings.clock_hours * 60 + settings.clock_minutes) * 60 + settings.clock_seconds;
  // cells_end is the cell count times kCellLength, 0 when there are no cells.
  c.cells_end = static_cast<std::int32_t>(s.cells.size()) * kCellLength;
  c.kilometres = LineKilometres::from_header(s.header);
  c.stations = read_stations(s);
  // Without geometry curves stays empty.
  if (s.geometry) c.curves = read_curves(*s.geometry);
  read_objects(s, c);
  read_profiles(s, c);
  // error_position is set only when the compile failed and recorded a position, and stays empty
  // otherwise.
  if (s.errors.failed() && s.errors.position_recorded) c.error_position = s.errors.error_position;
  return c;
}

}  // namespace tracciato
