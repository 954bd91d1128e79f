#include "compile/decompile/compiled_input.h"

#include <algorithm>

#include "compile/decompile/slowdown_rows.h"
#include "format/dump_decoder.h"

namespace tracciato {

CompiledInput read_compiled(const CompiledSet& set) {
  CompiledInput in;
  RecordReader records(set.header);
  DecodedRecord record;
  while (records.next(record)) in.header.at(record.index) = std::move(record.record);
  const CellReader cells(set.cells);
  if (const auto damage = cells.damage()) throw *damage;
  in.cells.reserve(cells.count());
  for (std::size_t i = 0; i < cells.count(); ++i) in.cells.push_back(cells.at(i));
  in.slowdown_markers = plan_slowdowns(in).under_markers;
  return in;
}

namespace {

// Beyond this, a signal's sides give the marks of lesser sides again.
constexpr std::int64_t kLargestSides = 640;

// The lowest record a signboard's cell points at; 81 when none does.
int lowest_pointed_record(const std::vector<TrackCell>& cells) {
  int lowest = header_index::kFirstSignboard + 1;
  for (const TrackCell& c : cells) {
    if (c.cell_type == cell_type::kSignboard && c.cell_value >= 0) {
      lowest = std::min<int>(lowest, c.cell_value);
    }
  }
  return lowest;
}

}  // namespace

bool CompiledInput::signal_under_marker(std::int64_t i) const {
  const TrackCell& c = cells[static_cast<std::size_t>(i)];
  if (c.cell_type != cell_type::kStationMarker || slowdown_markers.contains(i)) return false;
  if (c.cell_timer != 0) return true;
  if (i < 8) return false;
  // Sides q with the packed value's last digit whose marks q x 10 + k stand 100 to 400 m
  // before it, where no later row wrote others; a packed value of 0 or more is taken as
  // rapp x 10 + q with rapp not below 0.
  const std::int64_t largest = c.cell_value_4 >= 0
                                   ? std::min<std::int64_t>(c.cell_value_4 + 1, kLargestSides)
                                   : kLargestSides;
  for (std::int64_t q = (c.cell_value_4 % 10 + 10) % 10; q < largest; q += 10) {
    int shown = 0;
    bool others = true;
    for (std::int64_t k = 1; k <= 4; ++k) {
      const std::uint8_t held = cells[static_cast<std::size_t>(i - 2 * k)].cell_approach_mark;
      const bool own = held == static_cast<std::uint8_t>((q * 10 + k) & 0xFF);
      // A mark that wraps to 0 shows nothing.
      shown += own && held != 0 ? 1 : 0;
      others = others && (own || held != 0);
    }
    if (shown > 0 && others) return true;
  }
  return false;
}

int CompiledInput::last_station_record() const {
  const int below = lowest_pointed_record(cells);
  int n = 0;
  while (n + 1 < below && header.at(n + 1) != HeaderRecord{}) ++n;
  return n;
}

int CompiledInput::lowest_signboard_record() const {
  const int pointed = lowest_pointed_record(cells);
  // A signboard whose cell a station's marker took keeps its text above the stations'.
  for (int r = last_station_record() + 2; r < pointed; ++r) {
    if (header.at(r) != HeaderRecord{}) return r;
  }
  return pointed;
}

}  // namespace tracciato
