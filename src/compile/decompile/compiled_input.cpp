#include "compile/decompile/compiled_input.h"

#include <algorithm>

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
  return in;
}

namespace {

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
