#include "compile/decompile/slowdown_rows.h"

#include <cstdlib>
#include <map>
#include <optional>

namespace tracciato {

namespace {

constexpr std::int64_t kWarningCells = 24;             // 1200 m before the start
constexpr std::int64_t kLastStartWithoutWarning = 31;  // 1500 m
constexpr std::int64_t kFirstAdvanceCell = 25;
constexpr std::int64_t kAdvanceCells = 4;
constexpr std::int64_t kNoEnd = -1;

bool warned(std::int64_t a) {
  return a > kLastStartWithoutWarning;
}

// The cells a row places, the warning and advance cells after start and end.
std::vector<std::int64_t> row_cells(const SlowdownRow& r) {
  std::vector<std::int64_t> cells = {r.start, r.end};
  if (!warned(r.start)) return cells;
  cells.push_back(r.start - kWarningCells);
  for (std::int64_t k = 0; k < kAdvanceCells && r.advance; ++k) {
    cells.push_back(r.start - kFirstAdvanceCell - k);
  }
  return cells;
}

// Slowdowns from their cells. A start shows the row's values; a station's marker written
// after the row may have taken any of its cells, keeping the values the marker does not
// write, and then the start is found from its warning or its end. An end may stand before
// its start: any end holding a start's values serves it, since only the cells count.
class Planner {
 public:
  explicit Planner(const CompiledInput& in) : in_(in) {}

  SlowdownPlan plan() {
    find_starts();
    claim_own_warnings();
    claim_ends_ahead();
    claim_ends_left();
    start_under_markers();
    SlowdownPlan out;
    for (auto& [a, r] : starts_) {
      if (r.end == kNoEnd) r.end = r.start;
      r.advance = has_advance(a);
      for (const std::int64_t c : row_cells(r)) {
        if (type(c) == cell_type::kStationMarker) out.under_markers.insert(c);
      }
      out.rows.push_back(r);
    }
    return out;
  }

 private:
  const TrackCell& at(std::int64_t i) const { return in_.cells[static_cast<std::size_t>(i)]; }
  bool within(std::int64_t i) const { return i >= 0 && i <= in_.last_index(); }
  std::uint8_t type(std::int64_t i) const { return within(i) ? at(i).cell_type : 0; }
  // A station's marker that may have taken a slowdown's cell: one that took a signal's
  // kept its timer.
  bool marker(std::int64_t i) const {
    return type(i) == cell_type::kStationMarker && at(i).cell_timer == 0;
  }
  // Whether end cell `i` holds the values of `r`, whose speed no cell may show.
  bool holds_values(std::int64_t i, const SlowdownRow& r) const {
    return (at(i).cell_value == r.speed || unknown_speed_.contains(r.start)) &&
           at(i).cell_value_2 == r.d_v && at(i).cell_value_3 == r.f_tt;
  }
  void claim(SlowdownRow& r, std::int64_t e) {
    r.end = e;
    r.speed = at(e).cell_value;
  }

  // Starts shown, and those a marker took whose warning or first advance cell is left.
  void find_starts() {
    for (std::int64_t i = 0; i <= in_.last_index(); ++i) {
      const TrackCell& c = at(i);
      if (c.cell_type == cell_type::kSlowdownStart) {
        starts_[i] = {i, kNoEnd, c.cell_value, c.cell_value_3, false, c.cell_value_2};
      } else if (c.cell_type == cell_type::kSlowdownEnd) {
        ends_.insert(i);
      }
    }
    for (std::int64_t a = kFirstAdvanceCell; a <= in_.last_index(); ++a) {
      const std::int64_t w = a - kWarningCells;
      const std::int64_t b = a - kFirstAdvanceCell;
      const bool warning = type(w) == cell_type::kSlowdownWarning;
      const bool advance = type(b) == cell_type::kSlowdownAdvance && at(b).cell_value == 1;
      if (!marker(a) || (!warning && !advance)) continue;
      // With its warning taken too, only its end may show the speed.
      if (!warning) unknown_speed_.insert(a);
      const std::int16_t speed = warning ? at(w).cell_value : 0;
      starts_[a] = {a, kNoEnd, speed, at(a).cell_value_3, false, at(a).cell_value_2};
    }
  }

  // An end written on its own row's warning cell leaves there the row's f_tt, which no
  // other row can put in a cell its warning holds.
  void claim_own_warnings() {
    for (auto& [a, r] : starts_) {
      const std::int64_t w = a - kWarningCells;
      const bool at_warning = warned(a) && r.f_tt != 0 && at(w).cell_value_3 == r.f_tt &&
                              (type(w) == cell_type::kSlowdownWarning || marker(w));
      if (at_warning) r.end = w;
    }
  }

  // Each start without an end takes the first end with its values before the next such
  // start.
  void claim_ends_ahead() {
    std::vector<SlowdownRow*> open;
    for (auto& [a, r] : starts_) {
      if (r.end == kNoEnd) open.push_back(&r);
    }
    for (std::size_t i = 0; i < open.size(); ++i) {
      SlowdownRow& r = *open[i];
      const std::int64_t stop = i + 1 < open.size() ? open[i + 1]->start : in_.last_index() + 1;
      for (auto e = ends_.upper_bound(r.start); e != ends_.end() && *e < stop; ++e) {
        if (!holds_values(*e, r)) continue;
        claim(r, *e);
        ends_.erase(e);
        break;
      }
    }
  }

  // The ends left go to the nearest start with their values that has none.
  void claim_ends_left() {
    for (auto e = ends_.begin(); e != ends_.end();) {
      SlowdownRow* best = nullptr;
      for (auto& [a, r] : starts_) {
        if (r.end != kNoEnd || !holds_values(*e, r)) continue;
        if (best == nullptr || std::abs(a - *e) < std::abs(best->start - *e)) best = &r;
      }
      if (best == nullptr) {
        ++e;
        continue;
      }
      claim(*best, *e);
      e = ends_.erase(e);
    }
  }

  // An end no start claims had its start taken by a marker that kept its values: one
  // without a warning, or whose warning a marker took too.
  void start_under_markers() {
    for (const std::int64_t e : ends_) {
      const TrackCell& c = at(e);
      const SlowdownRow wanted{0, e, c.cell_value, c.cell_value_3, false, c.cell_value_2};
      std::optional<std::int64_t> best;
      for (std::int64_t m = 0; m <= in_.last_index(); ++m) {
        if (m == e || !marker(m) || starts_.contains(m)) continue;
        const TrackCell& held = at(m);
        if (held.cell_value_2 != wanted.d_v || held.cell_value_3 != wanted.f_tt ||
            held.cell_value_4 != 0) {
          continue;
        }
        if (warned(m) && !marker(m - kWarningCells)) continue;
        if (!best || std::abs(m - e) < std::abs(*best - e)) best = m;
      }
      if (!best) continue;
      SlowdownRow r = wanted;
      r.start = *best;
      starts_[*best] = r;
    }
  }

  // Advance cells before the warning, those a marker took among them.
  bool has_advance(std::int64_t a) const {
    if (!warned(a)) return false;
    bool shown = false;
    for (std::int64_t k = 0; k < kAdvanceCells; ++k) {
      const std::int64_t c = a - kFirstAdvanceCell - k;
      const bool advance = type(c) == cell_type::kSlowdownAdvance;
      if (!advance && !marker(c)) return false;
      shown = shown || advance;
    }
    return shown;
  }

  const CompiledInput& in_;
  std::map<std::int64_t, SlowdownRow> starts_;
  std::set<std::int64_t> ends_;           // not yet claimed
  std::set<std::int64_t> unknown_speed_;  // starts
};

}  // namespace

SlowdownPlan plan_slowdowns(const CompiledInput& in) {
  return Planner(in).plan();
}

}  // namespace tracciato
