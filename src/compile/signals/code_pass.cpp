/*
 * Places code-marker cells in the track cell array around each slowdown, after the cells have been
 * filled. `run` scans the cells once: a slowdown warning cell sends `look_back` after the signals
 * up to 20 cells behind it. A slowdown start cell gets three approach bands of markers before it,
 * repeat markers inside it from `repeat_walk`, and a marker before the first signal after its end
 * from `end_search`, which starts at the end cell `repeat_walk` returns. Every step writes into
 * the same `cells_`, so markers placed earlier in the scan count as taken for later checks. Where
 * no cell fits, `fail` records an error at the slowdown's row, and the shown code goes on
 * scanning.
 */
#include "compile/signals/code_pass.h"

#include <array>
#include <cstdint>
#include <string>

#include "compile/row_checks.h"
#include "compile/signals/minimo.h"
#include "compile/train/slowdown_recorder.h"
#include "model/error_codes.h"
#include "model/positions.h"

namespace tracciato {

namespace {

// The value every new marker gets; `cap` also lowers existing markers to it.
constexpr std::int16_t kMarkerValue = 180;
constexpr int kLookBack = 20;
// `look_back` stops below this index, so `k - 2` never goes below cell 1.
constexpr std::int64_t kLowestSignal = 3;
// Only a slowdown whose start cell's value is below this gets repeat markers inside it.
constexpr std::int16_t kRepeatBelow = 110;
constexpr int kRepeatEvery = 8;
// `end_search` checks the end cell and the 12 cells after it, both bounds included.
constexpr int kEndSearch = 12;

// One approach band. The marker goes in the first free cell among start minus each offset, tried
// in order. The band is skipped when the start index is at or below `guard`, which keeps start
// minus its largest offset at cell 1 or above.
struct Band {
  std::int64_t guard;
  std::array<std::int64_t, 3> offsets;
};
// For a start at cell 30, the bands try cells 25, 24 and 23, then 19, 18 and 17, then 12, 11 and
// 10.
constexpr std::array<Band, 3> kBands = {{{7, {5, 6, 7}}, {13, {11, 12, 13}}, {20, {18, 19, 20}}}};

class CodePass {
 public:
  CodePass(Scenario& s, const CompileContext& context)
      : s_(s), context_(context), cells_(s.cells) {}

  void run();

 private:
  // Cells beyond the array are neither free nor signals.
  std::uint8_t type(std::int64_t i) const {
    return cells_.contains(i) ? cells_.at(i).cell_type : std::uint8_t{255};
  }
  bool is_free(std::int64_t i) const { return cells_.contains(i) && cells_.is_free(i); }
  // Overwrites whatever the cell held. Callers only pass cells that `is_free` accepted.
  void mark(std::int64_t i) {
    TrackCell& cell = cells_.at(i);
    cell.cell_type = cell_type::kCodeMarker;
    cell.cell_value = kMarkerValue;
  }
  // Lowers an existing marker's value to at most 180 and never raises it: 250 becomes 180, while
  // 120 stays 120.
  void cap(std::int64_t i) {
    TrackCell& cell = cells_.at(i);
    cell.cell_value =
        static_cast<std::int16_t>(minimo<std::int32_t>(kMarkerValue, cell.cell_value));
  }
  // Records `code` at the row of the slowdown whose start is in cell `start`; cell `at`
  // gives the error position.
  void fail(std::int32_t code, std::int64_t start, std::int64_t at, const std::string& why) {
    // The error position is the cell index times `kCellLength`. The slowdown's source row comes
    // from `slowdown_row`.
    s_.errors.record_at(code, static_cast<std::int32_t>(at * kCellLength),
                        "the slowdown at " + route_place(s_, point_position(start)) + " " + why,
                        slowdown_row(start));
    s_.errors.add_note(
        "code markers go in free track cells around a slowdown; the error "
        "position is that of cell " +
        std::to_string(at) + ", " + metres(at * kCellLength));
    // Told after the note is added, so what is told includes it.
    context_.tell(s_.errors);
  }

  // The row of the slowdown whose start is in cell `start`.
  SourceLocation slowdown_row(std::int64_t start) const {
    // Linear search through the rows that `slowdown_row` in the train compiler appended. The first
    // row whose position falls in this cell wins, and an empty location is returned when none
    // does.
    for (const RowSource& slowdown : s_.slowdown_rows) {
      if (point_cell(slowdown.position) == start) return slowdown.at;
    }
    return {};
  }

  void look_back(std::int64_t c);
  void approach_bands(std::int64_t c);
  std::int64_t repeat_walk(std::int64_t c);
  void end_search(std::int64_t start, std::int64_t e);

  Scenario& s_;
  const CompileContext& context_;
  TrackCellArray& cells_;
};

void CodePass::run() {
  const std::int64_t last = static_cast<std::int64_t>(cells_.size()) - 1;
  // Cell 0 and the last two cells are never taken as warning or start cells.
  for (std::int64_t c = 1; c <= last - 2; ++c) {
    const std::uint8_t t = cells_.at(c).cell_type;
    if (t == cell_type::kSlowdownWarning) look_back(c);
    if (t == cell_type::kSlowdownStart) {
      approach_bands(c);
      // `repeat_walk` must run first: the end cell it returns is where `end_search` begins.
      end_search(c, repeat_walk(c));
    }
  }
}

// For each signal among the 20 cells before the warning, a marker is tried in the free cell one or
// two before it. Failing that, an existing marker there has its value capped. Only when neither
// works does it fail. With `c` = 10, `k` runs down to 3, and at `a` = 8 (`k` = 2) the search
// returns.
void CodePass::look_back(std::int64_t c) {
  for (std::int64_t a = 1; a <= kLookBack; ++a) {
    const std::int64_t k = c - a;
    if (k < kLowestSignal) return;
    if (type(k) != cell_type::kSignal) continue;
    if (is_free(k - 1)) {
      mark(k - 1);
    } else if (is_free(k - 2)) {
      mark(k - 2);
    } else if (type(k - 1) == cell_type::kCodeMarker) {
      cap(k - 1);
    } else if (type(k - 2) == cell_type::kCodeMarker) {
      cap(k - 2);
    } else {
      // The slowdown start is taken as the warning cell plus the warning distance in cells, so
      // that `slowdown_row` can find the row that wrote the slowdown.
      fail(error_code::kMarkerBeforeSignal, c + kSlowdownWarningDistance / kCellLength, k,
           "needs a code marker just before the signal at " + metres(point_position(k)) +
               ", up to 1,000 m before its warning, but the 100 m before that signal are "
               "taken");
    }
  }
}

void CodePass::approach_bands(std::int64_t c) {
  for (const Band& band : kBands) {
    if (c <= band.guard) continue;
    bool marked = false;
    for (const std::int64_t offset : band.offsets) {
      if (is_free(c - offset)) {
        mark(c - offset);
        marked = true;
        break;
      }
    }
    // The message gives the band in metres, for example 5 to 7 cells times `kCellLength` for the
    // first band.
    if (!marked) {
      fail(error_code::kMarkerBeforeSlowdown, c, c,
           "needs a code marker " + std::to_string(band.offsets[0] * kCellLength) + " to " +
               std::to_string(band.offsets[2] * kCellLength) +
               " m before its start, but every cell there is taken");
    }
  }
}

std::int64_t CodePass::repeat_walk(std::int64_t c) {
  const std::int64_t last = static_cast<std::int64_t>(cells_.size()) - 1;
  // The repeat decision comes from the start cell's value alone.
  const bool repeats = cells_.at(c).cell_value < kRepeatBelow;
  std::int64_t t = c;
  int n = 0;
  for (;;) {
    ++t;
    ++n;
    // At every eighth cell the marker goes at `t`, or else at `t - 1`, or else at `t + 1`. `n` is
    // reset to 0, 1 or -1 so that the next repeat falls 8 cells after the marker actually placed.
    // A marker at `t + 1` sets `n` = -1, so `n` reaches 8 again at `t + 9`.
    if (repeats && n == kRepeatEvery) {
      // The count to the next repeat starts again from where this one went.
      if (is_free(t)) {
        mark(t);
        n = 0;
      } else if (is_free(t - 1)) {
        mark(t - 1);
        n = 1;
      } else if (is_free(t + 1)) {
        mark(t + 1);
        n = -1;
      } else {
        fail(error_code::kMarkerRepeat, c, t,
             "needs a repeat code marker around " + metres(point_position(t)) +
                 ", inside it, but the cells there are taken");
      }
    }
    // Returns the end cell's index for `end_search`.
    if (type(t) == cell_type::kSlowdownEnd) return t;
    // With no end cell before the last cell, a warning is given and the last index is returned.
    // `end_search` then looks from there and past the array, where `type` gives 255.
    if (t >= last) {
      context_.warn({slowdown_row(c),
                     static_cast<std::int32_t>(c * kCellLength),
                     "the slowdown at " + metres(point_position(c)) +
                         " has no end before the end of the track",
                     {}});
      return t;
    }
  }
}

// Only the first signal found from the end cell on gets a marker, in the free cell one or two
// before it. Any failure is recorded at the end cell `e`, not at the signal.
void CodePass::end_search(std::int64_t start, std::int64_t e) {
  const std::int64_t bound = e + kEndSearch;
  for (std::int64_t s = e; s <= bound; ++s) {
    if (type(s) != cell_type::kSignal) continue;
    const std::int64_t k = s - 1;
    if (is_free(k)) {
      mark(k);
    } else if (is_free(k - 1)) {
      mark(k - 1);
    } else {
      fail(error_code::kMarkerRepeat, start, e,
           "needs a code marker just before the signal at " + metres(point_position(s)) +
               ", after its end, but the 100 m before that signal are taken");
    }
    return;
  }
}

}  // namespace

// A fresh pass is built for each call and holds references to `scenario` only while it runs.
void signal_code_pass(Scenario& scenario, const CompileContext& context) {
  CodePass(scenario, context).run();
}

}  // namespace tracciato
