#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "compile/decompile/compiled_input.h"

namespace tracciato {

// One slowdown row by its cells: start, end (before the start, or the start itself,
// where no end cell is left apart), and the values its cells hold.
struct SlowdownRow {
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::int16_t speed = 0;
  std::int16_t f_tt = 0;
  bool advance = false;
  std::int16_t d_v = 0;
};

// The slowdown rows in route order of their starts, and the station markers that took a
// cell of theirs: those rows go before the stations, and nothing else stands there.
struct SlowdownPlan {
  std::vector<SlowdownRow> rows;
  std::set<std::int64_t> under_markers;
};
SlowdownPlan plan_slowdowns(const CompiledInput& in);

}  // namespace tracciato
