#include "compile/decompile/line_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "compile/decompile/curve_rows.h"
#include "compile/decompile/description_text.h"
#include "compile/decompile/run_rows.h"
#include "compile/line/progressive_order.h"
#include "model/positions.h"
#include "model/scenario.h"

namespace tracciato {

namespace {

using header_index::kIdentity;
using header_index::kSignalling;
using header_index::kTrainValues;

struct Triple {
  std::int64_t start = 0;
  std::int64_t kilometre = 0;
  std::int64_t direction = 0;
};

Triple stored_triple(const HeaderRecord& r) {
  return {r.record_start, r.record_end, r.record_position};
}

// The progressive as written: a decreasing one is stored 100 m on.
Triple written_triple(const HeaderRecord& r) {
  Triple t = stored_triple(r);
  if (t.direction == 1) t.kilometre -= kDecreasingValueShift;
  return t;
}

bool fits_i32(const Triple& t) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  return t.kilometre >= lo;
}

// Rows "uno", "due" and "tre" that the ordering turns into the stored records 81 to 83:
// each arrangement of the three is tried, the stored order first.
std::array<Triple, 3> progressive_rows(const ScenarioHeader& stored, Unexplained& why) {
  std::array<Triple, 3> by_record = {written_triple(stored.at(81)), written_triple(stored.at(82)),
                                     written_triple(stored.at(83))};
  std::array<int, 3> order = {0, 1, 2};
  do {
    // order[0] is written as "uno", order[1] as "due", order[2] as "tre".
    ScenarioHeader h;
    const std::array<int, 3> record_of = {header_index::kProgressiveUno,
                                          header_index::kProgressiveDue,
                                          header_index::kProgressiveTre};
    bool fits = true;
    for (int k = 0; k < 3; ++k) {
      const Triple& t = by_record[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
      fits = fits && fits_i32(t);
      HeaderRecord& r = h.at(record_of[static_cast<std::size_t>(k)]);
      r.record_start = static_cast<std::int32_t>(t.start);
      r.record_end = static_cast<std::int32_t>(t.kilometre);
      r.record_position = static_cast<std::int32_t>(t.direction);
    }
    if (!fits) continue;
    progressive_ordina(h);
    bool same = true;
    for (int r = 81; r <= 83; ++r) {
      const HeaderRecord& a = h.at(r);
      const HeaderRecord& b = stored.at(r);
      same = same && a.record_start == b.record_start && a.record_end == b.record_end &&
             a.record_position == b.record_position;
    }
    if (same) {
      return {by_record[static_cast<std::size_t>(order[0])],
              by_record[static_cast<std::size_t>(order[1])],
              by_record[static_cast<std::size_t>(order[2])]};
    }
  } while (std::next_permutation(order.begin(), order.end()));
  why.record(81,
             "no three progressive rows order into these records: the ordering puts the latest "
             "start first, needs one start beyond both others and moves a decreasing one 100 m "
             "on");
  return by_record;
}

void general_section(const CompiledInput& in, DescriptionText& out, Unexplained& why) {
  const ScenarioHeader& h = in.header;
  out.line("[generale]");
  out.row("lunghezza percorso", {{h.at(kTrainValues).record_end, 10}});
  const auto p = progressive_rows(h, why);
  const std::array<const char*, 3> names = {"progressiva chilometrica uno",
                                            "progressiva chilometrica due",
                                            "progressiva chilometrica tre"};
  for (std::size_t k = 0; k < 3; ++k) {
    out.row(names[k], {{p[k].start, 5}, {p[k].kilometre, 10}, {p[k].direction, 5}});
  }
  const HeaderRecord& identity = h.at(kIdentity);
  out.row("sfondo uno", {{identity.record_start, 9}});
  out.row("sfondo due", {{identity.record_position, 9}});
  out.row("sfondo tre", {{identity.record_end, 9}});
  const HeaderRecord& signalling = h.at(kSignalling);
  const std::int32_t codes = signalling.record_position;
  const bool nine = codes == 9;
  if (signalling.record_end == 0 ? codes != 0 : codes != 4 && codes != 9) {
    why.record(kSignalling,
               "the signal repetition row stores 4 or 9 codes, or 0 when its second distance is 0");
  }
  out.row(nine ? "ripetizione segnali 9 codici" : "ripetizione segnali 4 codici",
          {{signalling.record_start, 5}, {signalling.record_end, 5}});
}

void curve_section(const CompiledInput& in, const std::optional<GeometryBytes>& geometry,
                   DescriptionText& out, Unexplained& why) {
  out.line("[curve]");
  if (!geometry) return;
  const std::int64_t span = std::int64_t{in.header.at(kTrainValues).record_end} + 7000;
  for (const CurveRow& c : curve_rows(*geometry, span, why)) {
    std::string keyword = c.left ? "curvas" : "curvad";
    keyword += static_cast<char>('0' + c.curve_class);
    out.row(keyword, {{c.start, 7}, {c.length, 6}});
  }
}

void gradient_section(const CompiledInput& in, DescriptionText& out) {
  out.line("[pendenze]");
  std::vector<std::uint8_t> stored;
  stored.reserve(in.cells.size());
  for (const TrackCell& c : in.cells) stored.push_back(c.cell_gradient);
  for (const RunRow& r : run_rows(stored)) {
    out.row("pendenza", {{r.cell * kCellLength, 7}, {std::int64_t{r.stored} - 100, 5}});
  }
}

// A mountain row: the cells `first` to `last` it covers, `owned` the first of them that
// keeps its kind (a row written after it takes the ones before).
struct MountainRow {
  std::int64_t first = 0;
  std::int64_t owned = 0;
  std::int64_t last = 0;
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::int64_t kind = 0;    // as written
  std::uint8_t stored = 0;  // as the cells hold it
  bool markers = false;
};

// The least start whose cell start / 50 is `first`, and the greatest end whose last cell
// end / 50 - 1 is `last` (halves to even).
std::int64_t latest_start(std::int64_t first) {
  return first * kCellLength + (first % 2 == 0 ? 25 : 24);
}
std::int64_t earliest_end(std::int64_t last) {
  return last * kCellLength + (last % 2 == 0 ? 25 : 26);
}

constexpr std::int64_t kNearMountain = 150;
constexpr std::uint8_t kNearKind = 3;

// Cells `first` to `last` of one kind, and the cell their row starts at: a stretch with
// markers puts one on every fourth cell from its own first, which a row written after it
// may have taken.
struct Stretch {
  std::int64_t from = 0;
  std::int64_t first = 0;
  std::int64_t last = 0;
  bool markers = false;
};

// A run of one kind whose markers change their step is several stretches, each starting
// where its markers' step says (rows that close take kind 3 anyway).
std::vector<Stretch> marker_stretches(const CompiledInput& in, std::int64_t first,
                                      std::int64_t last, std::int64_t ignored) {
  std::vector<Stretch> stretches;
  Stretch now{first, first, last, false};
  std::int64_t missing = -1;  // a place of the step without its marker
  std::int64_t marker = -1;   // the stretch's last
  const auto close = [&](std::int64_t end, std::int64_t next) {
    now.last = end;
    stretches.push_back(now);
    now = {next, next, last, false};
  };
  for (std::int64_t c = first; c <= last; ++c) {
    const std::uint8_t type =
        c == ignored ? cell_type::kSignal : in.cells[static_cast<std::size_t>(c)].cell_type;
    if (type == cell_type::kMountainMarker) {
      if (!now.markers && c - 3 < now.first) now.from = c - 3;
      const bool marker_place = (c - now.from) % 4 == 3;
      if ((!marker_place || missing >= 0) && c - 3 > now.first) {
        if (missing >= 0 && missing <= c - 4) close(missing - 1, missing);
        // A marker of the stretch among the next one's first cells: both rows cover it.
        close(std::max(c - 4, marker), c - 3);
      }
      now.markers = true;
      marker = c;
      missing = -1;
    } else if (type == cell_type::kNothing && (c - now.from) % 4 == 3 && missing < 0) {
      missing = c;
    }
  }
  if (missing >= 0 && now.markers) close(missing - 1, missing);
  now.last = last;
  stretches.push_back(now);
  return stretches;
}

MountainRow stretch_row(const Stretch& s, std::uint8_t kind) {
  MountainRow row{s.from, s.first, s.last,   s.from * kCellLength, (s.last + 1) * kCellLength,
                  0,      kind,    s.markers};
  if (s.markers) {
    row.kind = kind + 10;
  } else {
    row.kind = kind <= 10 ? kind : kind - 256;
  }
  return row;
}

bool mountain_marker(const CompiledInput& in, std::int64_t c) {
  return in.cells[static_cast<std::size_t>(c)].cell_type == cell_type::kMountainMarker;
}

// Whether a row without markers could have them: no empty cell stands in its step.
bool could_have_markers(const CompiledInput& in, const MountainRow& row) {
  if (row.stored == 0) return false;  // kind 0 with markers would read as kind 10
  for (std::int64_t c = row.first + 3; c <= row.last; c += 4) {
    if (in.cells[static_cast<std::size_t>(c)].cell_type == cell_type::kNothing) return false;
  }
  return true;
}

// A marker among the first three cells of the run `first` to `last` that is the row
// before's, whose cells up to it the run's row, written after it, took: the row before
// has or could have markers in that step, and the run's next marker keeps the step of its
// own first cell, or there is none. -1 when there is no such marker, and for a run in the track's
// last two cells, whose row could start no later than the marker's step.
std::int64_t carried_marker(const CompiledInput& in, const MountainRow& before, std::int64_t first,
                            std::int64_t last) {
  if (before.last != first - 1 || first > in.last_index() - 2) return -1;
  if (!before.markers && !could_have_markers(in, before)) return -1;
  for (std::int64_t c = first; c <= std::min(first + 2, last); ++c) {
    if ((c - before.first) % 4 != 3 || !mountain_marker(in, c)) continue;
    std::int64_t next = c + 1;
    while (next <= last && !mountain_marker(in, next)) ++next;
    return next > last || next == first + 3 ? c : -1;
  }
  return -1;
}

// No row starts in the track's last two cells: one without markers starts before them,
// written before the rows whose cells it takes.
void start_within_route(const CompiledInput& in, std::vector<MountainRow>& rows) {
  const std::int64_t latest = in.last_index() - 2;
  for (MountainRow& row : rows) {
    if (row.first <= latest || row.markers || latest < 0) continue;
    row.first = latest;
    row.start = latest * kCellLength;
  }
}

// One row per stretch with a kind or markers, in route order; a stretch of kind 0 gets
// a row only where a row after it takes its cells.
std::vector<MountainRow> stretch_rows(const CompiledInput& in) {
  std::vector<MountainRow> rows;
  const auto cells = static_cast<std::int64_t>(in.cells.size());
  for (std::int64_t i = 0; i < cells; ++i) {
    const std::uint8_t kind = in.cells[static_cast<std::size_t>(i)].cell_mountain;
    std::int64_t j = i;
    while (j + 1 < cells && in.cells[static_cast<std::size_t>(j + 1)].cell_mountain == kind) ++j;
    const std::int64_t carried = rows.empty() ? -1 : carried_marker(in, rows.back(), i, j);
    if (carried >= 0) {
      rows.back().last = carried;
      rows.back().end = (carried + 1) * kCellLength;
      rows.back().markers = true;
      rows.back().kind = rows.back().stored + 10;
    }
    for (const Stretch& s : marker_stretches(in, i, j, carried)) {
      if (kind != 0 || s.markers) rows.push_back(stretch_row(s, kind));
    }
    i = j;
  }
  start_within_route(in, rows);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::int64_t from = std::max(rows[r].first, r == 0 ? 0 : rows[r - 1].last + 1);
    if (from >= rows[r].owned) continue;
    // Cells of kind 0 this row takes: a row of kind 0 written after it gives them back.
    const Stretch gap{from, from, rows[r].owned - 1, false};
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(r), stretch_row(gap, 0));
    ++r;
  }
  start_within_route(in, rows);  // the rows of kind 0 among the last two cells too
  return rows;
}

// The rows in the order to write them: a row that reaches back into the cells of rows
// before it goes before them, else in route order.
std::vector<MountainRow> written_order(const std::vector<MountainRow>& rows) {
  std::vector<std::vector<std::size_t>> after(rows.size());
  std::vector<std::size_t> waiting(rows.size());
  for (std::size_t k = 1; k < rows.size(); ++k) {
    if (rows[k].first >= rows[k].owned) continue;
    for (std::size_t j = k; j-- > 0 && rows[j].last >= rows[k].first;) {
      after[k].push_back(j);
      ++waiting[j];
    }
  }
  std::set<std::size_t> ready;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (waiting[r] == 0) ready.insert(r);
  }
  std::vector<MountainRow> order;
  while (!ready.empty()) {
    const std::size_t r = *ready.begin();
    ready.erase(ready.begin());
    order.push_back(rows[r]);
    for (const std::size_t j : after[r]) {
      if (--waiting[j] == 0) ready.insert(j);
    }
  }
  return order;
}

// A row that covers no cell and ends 200 m before cell `first`: a row after it that starts
// there keeps its kind.
MountainRow spacer(std::int64_t first) {
  const std::int64_t away = (first - 4) * kCellLength;
  return {first, first, first - 1, away, away, 0, 0, false};
}

// A row that starts within 150 m of the end of the row before it takes kind 3: one of
// another kind that close starts as late and the one before ends as early as their cells
// allow, and when that is not enough, a row that covers no cell goes between them.
std::vector<MountainRow> kept_apart(const CompiledInput& in,
                                    const std::vector<MountainRow>& order) {
  std::vector<MountainRow> rows;
  for (MountainRow row : order) {
    if (!rows.empty() && row.stored != kNearKind && row.start - rows.back().end <= kNearMountain) {
      const std::int64_t start = latest_start(row.first);
      const std::int64_t end = earliest_end(rows.back().last);
      if (start - end > kNearMountain && rows.back().first <= rows.back().last &&
          within_route(start, std::int64_t{2} * kCellLength, in.last_index())) {
        row.start = start;
        rows.back().end = end;
      } else {
        rows.push_back(spacer(row.first));
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// Whether the rows, painted as the compile paints them before any object stands, give
// every cell's kind, and markers just where the cells show them.
bool paints_held(const CompiledInput& in, const std::vector<MountainRow>& rows) {
  const std::size_t cells = in.cells.size();
  std::vector<std::uint8_t> kind(cells);
  std::vector<bool> marker(cells);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::int64_t k = rows[r].kind;
    const bool markers = k > 10;
    if (markers) k -= 10;
    if (r > 0 && rows[r].start - rows[r - 1].end <= kNearMountain) k = kNearKind;
    const std::int64_t from = run_cell(rows[r].start);
    const auto to = static_cast<std::int64_t>(
        std::nearbyint(static_cast<double>(rows[r].end) / kCellLength - 1));
    for (std::int64_t i = from, count = 1; i <= to; ++i, ++count) {
      if (i < 0 || i >= static_cast<std::int64_t>(cells)) return false;
      kind[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(k & 0xFF);
      if (markers && count % 4 == 0) marker[static_cast<std::size_t>(i)] = true;
    }
  }
  for (std::size_t i = 0; i < cells; ++i) {
    const TrackCell& c = in.cells[i];
    if (c.cell_mountain != kind[i]) return false;
    if (c.cell_type == cell_type::kNothing && marker[i]) return false;
    if (c.cell_type == cell_type::kMountainMarker && !marker[i]) return false;
  }
  return true;
}

// Markers and kinds apart: rows with markers first, one per run of markers four cells
// apart (over cells an object took since), then rows without that paint every kind over
// them. More rows, for the markers rows that overlap left in cells of another kind.
std::vector<MountainRow> layered_rows(const CompiledInput& in) {
  const auto cells = static_cast<std::int64_t>(in.cells.size());
  const auto type = [&](std::int64_t c) { return in.cells[static_cast<std::size_t>(c)].cell_type; };
  std::vector<MountainRow> rows;
  std::vector<bool> covered(in.cells.size());
  std::int64_t painted_to = -1;
  for (std::int64_t m = 3; m < cells; ++m) {
    if (type(m) != cell_type::kMountainMarker || covered[static_cast<std::size_t>(m)]) continue;
    std::int64_t last = m;
    for (std::int64_t c = m + 4; c < cells && type(c) != cell_type::kNothing; c += 4) {
      if (type(c) == cell_type::kMountainMarker) last = c;
    }
    for (std::int64_t c = m; c <= last; c += 4) covered[static_cast<std::size_t>(c)] = true;
    rows.push_back(
        {m - 3, m - 3, last, (m - 3) * kCellLength, (last + 1) * kCellLength, 13, kNearKind, true});
    painted_to = std::max(painted_to, last);
  }
  std::vector<MountainRow> kinds;
  for (std::int64_t i = 0; i < cells; ++i) {
    const std::uint8_t kind = in.cells[static_cast<std::size_t>(i)].cell_mountain;
    std::int64_t j = i;
    while (j + 1 < cells && in.cells[static_cast<std::size_t>(j + 1)].cell_mountain == kind) ++j;
    if (kind != 0 || i <= painted_to) kinds.push_back(stretch_row({i, i, j, false}, kind));
    i = j;
  }
  std::vector<MountainRow> apart = kept_apart(in, kinds);
  if (!rows.empty() && !apart.empty() && apart.front().stored != kNearKind) {
    rows.push_back(spacer(apart.front().first));
  }
  rows.insert(rows.end(), apart.begin(), apart.end());
  return rows;
}

// Row `x`, without markers and in the track's last two cells, starts at cell `latest`
// instead, written just before the rows that cover the cells it takes and so take them back;
// rows that cover no cell keep the kinds of both. Whether there is such a row.
bool moved_before_cover(std::vector<MountainRow>& rows, std::size_t x, std::int64_t latest) {
  std::set<std::int64_t> open;
  for (std::int64_t c = latest; c < rows[x].first; ++c) open.insert(c);
  std::size_t y = x;
  while (y > 0 && !open.empty()) {
    --y;
    open.erase(open.lower_bound(rows[y].first), open.upper_bound(rows[y].last));
  }
  if (!open.empty() || y == x) return false;
  for (std::size_t k = y; k < x; ++k) {
    if (rows[k].first <= rows[x].last && rows[k].last >= rows[x].first) return false;
  }
  MountainRow row = rows[x];
  row.first = latest;
  row.start = latest * kCellLength;
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(x));
  std::vector<MountainRow> put;
  if (y > 0 && row.stored != kNearKind && row.start - rows[y - 1].end <= kNearMountain) {
    put.push_back(spacer(row.first));
  }
  put.push_back(row);
  if (rows[y].stored != kNearKind) put.push_back(spacer(rows[y].first));
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(y), put.begin(), put.end());
  return true;
}

// Whether each cell between rows `p` and `x` has their kind or a row between them, within
// the route, paints it.
bool repainted_between(const CompiledInput& in, const std::vector<MountainRow>& rows, std::size_t p,
                       std::size_t x) {
  for (std::int64_t c = rows[p].last + 1; c < rows[x].first; ++c) {
    if (in.cells[static_cast<std::size_t>(c)].cell_mountain == rows[x].stored) continue;
    bool painted = false;
    for (std::size_t k = p + 1; k < x; ++k) {
      // A row between that starts past the route moves before `p` itself.
      painted =
          painted || (rows[k].first <= c && c <= rows[k].last &&
                      within_route(rows[k].start, std::int64_t{2} * kCellLength, in.last_index()));
    }
    if (!painted) return false;
  }
  return true;
}

// No row starts in the track's last two cells: one without markers starts early enough
// over cells of its own kind, or a row of the same kind before it, with only rows of kind
// 3 or rows that cover no cell between, reaches over to its end; else one without markers
// goes before the row that takes its first cells back. Whether any changed.
bool reach_the_end(const CompiledInput& in, std::vector<MountainRow>& rows) {
  const std::int64_t latest = in.last_index() - 2;
  const auto kind_at = [&in](std::int64_t c) {
    return in.cells[static_cast<std::size_t>(c)].cell_mountain;
  };
  bool changed = false;
  for (std::size_t x = rows.size(); x-- > 1;) {
    MountainRow& row = rows[x];
    if (within_route(row.start, std::int64_t{2} * kCellLength, in.last_index())) continue;
    changed = true;
    std::int64_t back = row.first;
    while (back > latest && back > 0 && kind_at(back - 1) == row.stored) --back;
    if (!row.markers && back <= latest) {
      row.first = back;
      row.start = back * kCellLength;
      continue;
    }
    std::size_t p = x - 1;
    while (p > 0 && rows[p].stored != row.stored &&
           (rows[p].stored == kNearKind || rows[p].last < rows[p].first)) {
      --p;
    }
    if (rows[p].stored != row.stored || !repainted_between(in, rows, p, x)) {
      // Each move leaves the row within the route: look at the rows afresh.
      if (!row.markers && moved_before_cover(rows, x, latest)) x = rows.size();
      continue;
    }
    rows[p].end = row.end;
    rows[p].last = row.last;
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(x));
  }
  return changed;
}

// The rows of the stretches, in the order they need; where overlapping rows left markers
// those do not explain, the markers and kinds apart.
std::vector<MountainRow> mountain_rows(const CompiledInput& in, Unexplained& why) {
  std::vector<MountainRow> rows = kept_apart(in, written_order(stretch_rows(in)));
  if (!paints_held(in, rows)) {
    std::vector<MountainRow> layered = layered_rows(in);
    if (paints_held(in, layered)) rows = std::move(layered);
  }
  std::vector<MountainRow> reaching = rows;
  if (reach_the_end(in, reaching) && paints_held(in, reaching)) rows = std::move(reaching);
  if (rows.size() > static_cast<std::size_t>(MountainTable::kLastEntry)) {
    why.cell(rows[MountainTable::kLastEntry].owned, "a line holds at most 80 mountain stretches");
  }
  return rows;
}

void mountain_section(const CompiledInput& in, DescriptionText& out, Unexplained& why) {
  out.line("[montagne]");
  for (const MountainRow& r : mountain_rows(in, why)) {
    out.row("montagna", {{r.start, 8}, {r.end, 7}, {r.kind, 4}});
  }
}

// A speed value 20 x left + right / 5 as the two speeds: the left one a whole 20th.
struct BoardSide {
  std::int64_t left = 0;
  std::int64_t right = 0;
};
BoardSide board_side(std::int16_t value) {
  const std::int64_t v = value;
  const std::int64_t left = v >= 0 ? v / 20 : -((-v + 19) / 20);
  return {left, (v - 20 * left) * 5};
}

// A station's marker takes a board's or a signboard's cell and keeps only the values it
// does not write itself: what is left of a board, or nothing.
bool residue(const TrackCell& c) {
  return c.cell_value_2 != 0 || c.cell_value_3 != 0 || c.cell_value_4 != 0;
}
bool line_object_under_marker(const CompiledInput& in, std::size_t i) {
  const auto cell = static_cast<std::int64_t>(i);
  return in.cells[i].cell_type == cell_type::kStationMarker && !in.signal_under_marker(cell) &&
         !in.slowdown_markers.contains(cell);
}
bool marker_over_board(const CompiledInput& in, std::size_t i) {
  return line_object_under_marker(in, i) && residue(in.cells[i]);
}
bool bare_marker(const CompiledInput& in, std::size_t i) {
  return line_object_under_marker(in, i) && !residue(in.cells[i]);
}

// Cell 1 holds the stamp in its first two values: a board there has 0 in both.
constexpr std::int64_t kStampCell = 1;

void board_row(std::int64_t cell, const TrackCell& c, DescriptionText& out) {
  const bool stamp = cell == kStampCell;
  const BoardSide a =
      board_side(c.cell_type == cell_type::kSpeedBoard && !stamp ? c.cell_value : 0);
  const BoardSide b = board_side(stamp ? 0 : c.cell_value_2);
  const BoardSide s = board_side(c.cell_value_3);
  const bool right = a.right != 0 || b.right != 0 || s.right != 0;
  const std::int64_t stripes = c.cell_value_4;
  out.row("indicatori_vmax", {{point_position(cell), 7},
                              {a.left, 4},
                              {b.left, 4},
                              {s.left, 4},
                              {stripes / 10, 3},
                              {a.right, 4, !right},
                              {b.right, 4, !right},
                              {s.right, 4, !right},
                              {stripes % 10, 3}});
}

void board_section(const CompiledInput& in, DescriptionText& out) {
  out.line("[cartelli]");
  for (std::size_t i = 0; i < in.cells.size(); ++i) {
    const TrackCell& c = in.cells[i];
    if (c.cell_type == cell_type::kSpeedBoard || marker_over_board(in, i)) {
      board_row(static_cast<std::int64_t>(i), c, out);
    }
  }
}

// Record 80 holds the first signboard row's text, 79 the second, and so on. A signboard
// whose cell a station's marker took is written at a marker that kept nothing else.
void signboard_section(const CompiledInput& in, DescriptionText& out, Unexplained& why) {
  out.line("[indicazioni]");
  const int lowest = in.lowest_signboard_record();
  std::map<int, std::int64_t> cell_of;  // by record
  std::vector<std::int64_t> misplaced;  // pointing at no record of the signboards
  std::vector<std::int64_t> taken;      // bare markers, in route order
  for (std::size_t i = 0; i < in.cells.size(); ++i) {
    const TrackCell& c = in.cells[i];
    const auto cell = static_cast<std::int64_t>(i);
    if (bare_marker(in, i)) taken.push_back(cell);
    if (c.cell_type != cell_type::kSignboard) continue;
    const bool in_block = c.cell_value >= lowest && c.cell_value <= header_index::kFirstSignboard;
    if (!in_block || !cell_of.emplace(c.cell_value, cell).second) {
      why.cell(cell,
               "the signboard rows take header records 80, 79, ... one each, in row order; "
               "this one points at record " +
                   std::to_string(c.cell_value));
      misplaced.push_back(cell);
    }
  }
  auto marker = taken.begin();
  for (int record = header_index::kFirstSignboard; record >= lowest; --record) {
    const auto found = cell_of.find(record);
    if (found == cell_of.end() && marker == taken.end()) {
      why.record(record,
                 "a signboard's text with no signboard cell pointing at it, nor a station's "
                 "marker that could have taken its cell");
      continue;
    }
    const std::int64_t cell = found != cell_of.end() ? found->second : *marker++;
    const std::string& text = in.header.at(record).record_text;
    if (!writable_text(text)) {
      why.record(record,
                 "a signboard text cannot hold a comma or a line end, nor begin with a blank");
    }
    out.text_row("cartello_indicatore", {{point_position(cell), 7}}, "  " + text);
  }
  for (const std::int64_t cell : misplaced) {
    out.text_row("cartello_indicatore", {{point_position(cell), 7}}, "  ");
  }
}

}  // namespace

bool writable_text(std::string_view text) {
  return text.find_first_of(",\r\n") == std::string_view::npos &&
         (text.empty() || text.front() != ' ');
}

std::string line_description_bytes(const CompiledInput& in,
                                   const std::optional<GeometryBytes>& geometry, Unexplained& why) {
  DescriptionText out;
  general_section(in, out, why);
  curve_section(in, geometry, out, why);
  gradient_section(in, out);
  mountain_section(in, out, why);
  board_section(in, out);
  signboard_section(in, out, why);
  out.line("[fine]");
  return out.bytes();
}

}  // namespace tracciato
