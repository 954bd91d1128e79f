#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "compile/decompile/geometry_bytes.h"
#include "model/scenario_header.h"
#include "model/track_cell_array.h"

namespace tracciato {

// The bytes of one compiled set, as read.
struct CompiledSet {
  std::span<const std::uint8_t> header;
  std::span<const std::uint8_t> cells;
  std::optional<GeometryBytes> geometry;  // absent: compiled without it
};

// The header and cells of a set, decoded. Throws DecodeError for a damaged file.
struct CompiledInput {
  ScenarioHeader header;
  std::vector<TrackCell> cells;
  // P, the last cell index.
  std::int64_t last_index() const { return static_cast<std::int64_t>(cells.size()) - 1; }
  // Records 1 to this one hold the stations: a station's record is never cleared, and
  // the one above the last station always is.
  int last_station_record() const;
  // Records 80 down to this one hold the signboards' texts, those whose cell a station's
  // marker took included; 81 when there are none.
  int lowest_signboard_record() const;
  // A station's marker in cell `i` took a signal's cell: its timer is left, or approach
  // marks 100 to 400 m before it that its other values give, where no slowdown's cell was.
  bool signal_under_marker(std::int64_t i) const;
  // The station markers that took a slowdown's cell: no board or signboard stood there.
  std::set<std::int64_t> slowdown_markers;
};
CompiledInput read_compiled(const CompiledSet& set);

// Why the decompiler could not give a row for something the set holds, by the place it
// stands, so that a difference found there can say why no description gives it.
struct Unexplained {
  std::map<std::int64_t, std::string> cells;                     // by cell index
  std::map<int, std::string> records;                            // by header record index
  std::optional<std::pair<std::int64_t, std::string>> geometry;  // the first metre
  void cell(std::int64_t i, std::string why) { cells.emplace(i, std::move(why)); }
  void record(int i, std::string why) { records.emplace(i, std::move(why)); }
};

}  // namespace tracciato
