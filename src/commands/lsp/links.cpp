#include "commands/lsp/links.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "model/positions.h"

namespace tracciato::lsp {

namespace {

// Positions far beyond any route would not fit a cell index.
constexpr std::int64_t kFurthest = 100'000'000;

// Where a row stands along the route, in metres: a point stands in one cell, anything
// else from one end to the other.
struct Place {
  std::int64_t from = 0;
  std::int64_t to = 0;
  bool point = true;
};

std::optional<std::int64_t> position_of(const TextRow& row) {
  if (row.kind == nullptr || row.kind->placement == Placement::kNowhere) return std::nullopt;
  const auto p = row.number(0);
  if (!p || *p < -kFurthest || *p > kFurthest) return std::nullopt;
  return p;
}

std::int64_t length_at(const TextRow& row, std::size_t k) {
  return std::clamp<std::int64_t>(row.number(k).value_or(0), 0, kFurthest);
}

// The platform as the compile places it around the station's position; a platform
// length of whole hundreds halves exactly.
Place platform(const TextRow& row, std::int64_t s) {
  const std::int64_t kind = row.number(1).value_or(0);
  const std::int64_t length = length_at(row, 2);
  if (kind == 5 || kind == 6) return {s - length, s + 150, false};
  if (kind == 7 || kind == 8) return {s - length, s + length, false};
  const std::int64_t extension = row.number(5).value_or(0) != 0 ? 50 : 0;
  return {s - length / 2, s + length / 2 + extension, false};
}

Place place_of(const TextRow& row, std::int64_t p) {
  switch (row.kind->id) {
    case RowId::kStation:
      return platform(row, p);
    case RowId::kSlowdown:
      return {p, p + length_at(row, 2), false};
    case RowId::kCurve:
      return {p, p + length_at(row, 1), false};
    case RowId::kMountain:
      return {p, std::max(p, row.number(1).value_or(p)), false};
    default:
      return {p, p, true};
  }
}

bool same_cell(std::int64_t a, std::int64_t b) {
  return run_cell(a) == run_cell(b);
}

bool meet(const Place& a, const Place& b) {
  if (a.point && b.point) return same_cell(a.from, b.from);
  return a.from <= b.to && b.from <= a.to;
}

// One kind of row by position, in the order written among equal positions: the last of
// them is the one in force.
using Marks = std::vector<std::pair<std::int64_t, std::size_t>>;

Marks marks_of(std::span<const TextRow> rows, RowId id) {
  Marks marks;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto p = position_of(rows[i]);
    if (p && rows[i].kind->id == id) marks.emplace_back(*p, i);
  }
  std::stable_sort(marks.begin(), marks.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return marks;
}

Marks::const_iterator first_after(const Marks& marks, std::int64_t p) {
  return std::upper_bound(marks.begin(), marks.end(), p,
                          [](std::int64_t q, const auto& m) { return q < m.first; });
}

// The row of `marks` in force at p: the last that starts at or before it.
void in_force(const Marks& marks, std::int64_t p, std::vector<std::size_t>& found) {
  const auto after = first_after(marks, p);
  if (after != marks.begin()) found.push_back(std::prev(after)->second);
}

// Rows of `marks` that stand at a place: in its cell, or between its ends.
void standing_at(const Marks& marks, const Place& at, std::vector<std::size_t>& found) {
  const std::int64_t from = at.point ? at.from - kCellLength : at.from;
  const std::int64_t to = at.point ? at.to + kCellLength : at.to;
  for (auto m = first_after(marks, from - 1); m != marks.end() && m->first <= to; ++m)
    if (!at.point || same_cell(m->first, at.from)) found.push_back(m->second);
}

// The run in force where a place starts, and those that start along it.
void runs_over(const Marks& marks, const Place& at, std::vector<std::size_t>& found) {
  in_force(marks, at.from, found);
  for (auto m = first_after(marks, at.from); m != marks.end() && m->first <= at.to; ++m)
    found.push_back(m->second);
}

// The line's rows a row can lead to, each kind by position.
struct LinePlaces {
  explicit LinePlaces(std::span<const TextRow> rows)
      : boards(marks_of(rows, RowId::kSpeedBoard)),
        signboards(marks_of(rows, RowId::kSignboard)),
        gradients(marks_of(rows, RowId::kGradient)) {}
  Marks boards;
  Marks signboards;
  Marks gradients;
};

// The line rows, by index, at the place of a row at p.
std::vector<std::size_t> line_rows_at(const LinePlaces& line, const TextRow& row, std::int64_t p) {
  std::vector<std::size_t> found;
  if (row.kind->id == RowId::kSpeedLimit) {
    in_force(line.boards, p, found);
    return found;
  }
  const Place at = place_of(row, p);
  standing_at(line.signboards, at, found);
  if (row.kind->id != RowId::kStation) standing_at(line.boards, at, found);
  runs_over(line.gradients, at, found);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::span<const TextRow> rows_of(const RowsOfPair& rows, Side side) {
  return side == Side::kLine ? rows.line : rows.train;
}

// The row on `line`, by index, where it has a position.
std::optional<std::size_t> row_on(std::span<const TextRow> rows, int line) {
  const auto it = std::lower_bound(rows.begin(), rows.end(), line,
                                   [](const TextRow& r, int l) { return r.line < l; });
  if (it == rows.end() || it->line != line || !position_of(*it)) return std::nullopt;
  return static_cast<std::size_t>(it - rows.begin());
}

RowLink link(const TextRow& row, Side side) {
  return {side, {row.line, 0, row.line_end}};
}

// The train rows whose place meets that of train row `self`.
void train_rows_meeting(std::span<const TextRow> train, std::size_t self,
                        std::vector<RowLink>& links) {
  const Place at = place_of(train[self], *position_of(train[self]));
  for (std::size_t i = 0; i < train.size(); ++i) {
    const auto p = position_of(train[i]);
    if (i != self && p && meet(at, place_of(train[i], *p)))
      links.push_back(link(train[i], Side::kTrain));
  }
}

// The train rows that lead to line row `target`.
void train_rows_leading_to(const RowsOfPair& rows, std::size_t target,
                           std::vector<RowLink>& links) {
  const LinePlaces line(rows.line);
  for (const TextRow& row : rows.train) {
    const auto p = position_of(row);
    if (!p) continue;
    const std::vector<std::size_t> found = line_rows_at(line, row, *p);
    if (std::binary_search(found.begin(), found.end(), target))
      links.push_back(link(row, Side::kTrain));
  }
}

}  // namespace

std::vector<RowLink> definitions(const RowsOfPair& rows, Side from, int line) {
  std::vector<RowLink> links;
  const auto self = row_on(rows_of(rows, from), line);
  if (!self) return links;
  const TextRow& row = rows_of(rows, from)[*self];
  for (const std::size_t i : line_rows_at(LinePlaces(rows.line), row, *position_of(row))) {
    if (from == Side::kTrain || i != *self) links.push_back(link(rows.line[i], Side::kLine));
  }
  return links;
}

std::vector<RowLink> references(const RowsOfPair& rows, Side from, int line, bool declaration) {
  std::vector<RowLink> links;
  const auto self = row_on(rows_of(rows, from), line);
  if (!self) return links;
  if (declaration) links.push_back(link(rows_of(rows, from)[*self], from));
  if (from == Side::kLine) {
    train_rows_leading_to(rows, *self, links);
  } else {
    train_rows_meeting(rows.train, *self, links);
  }
  return links;
}

}  // namespace tracciato::lsp
