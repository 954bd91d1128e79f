/*
 * Walks the bytes of one compiled file and hands each selected item to a DumpWriter between its
 * begin and end calls. dump_file fills the heading, calls begin, and picks a walker by kind:
 * records, cells, the metres of a sound geometry, or the raw tagged values of a damaged one. It
 * then calls end with the flagged count and any damage. Each walker reuses one ShownItem,
 * refilling it before each write. The range and --all choose what appears: without --all, empty
 * free records fold into one line, empty cells are skipped, and geometry is thinned.
 */
#include "commands/dump/dump_walk.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace tracciato {

namespace {

// Without --all, a geometry shows only indexes that are multiples of this, plus the first, the
// last and each tag change.
constexpr std::size_t kThinnedStep = 100;

// The cell indexes that can meet the range: a cell's span or its point object's place.
std::pair<std::size_t, std::size_t> cell_bounds(const DumpRange& range, std::size_t count) {
  const std::int64_t last = static_cast<std::int64_t>(count) - 1;
  // Widened by one cell on each side of the cells holding `from` and `to`. Each visited cell still
  // goes through in_range, so the widening only adds reads.
  const std::int64_t lo = range.from ? *range.from / kCellLength - 1 : 0;
  const std::int64_t hi = range.to ? *range.to / kCellLength + 1 : last;
  // `last` is -1 for an empty file, and max(last, 0) keeps clamp's upper bound at or above its
  // lower one. A negative `from` clamps to cell 0 and a `to` past the end clamps to the last cell.
  const auto clamp = [last](std::int64_t i) {
    return static_cast<std::size_t>(
        std::clamp<std::int64_t>(i, 0, std::max<std::int64_t>(last, 0)));
  };
  return {clamp(lo), clamp(hi)};
}

// Free records that hold nothing, held back to be told as one line.
class FreeRun {
 public:
  explicit FreeRun(DumpWriter& out) : out_(out) {}
  // Takes the record when it is free and clear; false for any other.
  bool take(const ShownItem& item) {
    if (std::string_view(item.object) != "free" || !item.fields.empty()) return false;
    // The first record of a run is copied whole. Each later one only moves last_index to its own
    // index.
    if (count_ == 0) first_ = item;
    first_.last_index = item.index;
    ++count_;
    return true;
  }
  void flush() {
    // A run of one is written as that record alone, without an index range.
    if (count_ == 1) first_.last_index.reset();
    if (count_ > 0) out_.item(first_);
    count_ = 0;
  }

 private:
  DumpWriter& out_;
  ShownItem first_;
  std::size_t count_ = 0;
};

// The reader throws DecodeError on damage. The catch flushes any held run so that every record
// before the damage is written, then returns the error to become ending.damage.
std::optional<DecodeError> dump_records(std::span<const std::uint8_t> bytes,
                                        const DumpOptions& options, DumpWriter& out,
                                        DumpEnding& ending) {
  const HeaderPlan plan = plan_header(bytes);
  RecordReader reader(bytes);
  DecodedRecord record;
  ShownItem item;
  FreeRun free(out);
  try {
    while (reader.next(record)) {
      show_record(record, plan, item);
      if (!in_range(item, options.range)) continue;
      // With --all, free records are written one by one like any other.
      if (!options.all && free.take(item)) continue;
      // Flushing before each other item keeps the output in record order.
      free.flush();
      ending.flagged += item.flagged() ? 1 : 0;
      out.item(item);
    }
  } catch (const DecodeError& error) {
    free.flush();
    return error;
  }
  free.flush();
  return std::nullopt;
}

void dump_cells(std::span<const std::uint8_t> bytes, const DumpOptions& options, DumpWriter& out,
                DumpEnding& ending) {
  const CellReader cells(bytes);
  // An empty file writes no items, and cell_bounds is never asked for bounds of nothing.
  if (cells.count() == 0) return;
  const auto [lo, hi] = cell_bounds(options.range, cells.count());
  ShownItem item;
  // `hi` is inclusive, so the last cell in bounds is visited.
  for (std::size_t i = lo; i <= hi; ++i) {
    // Empty cells are skipped before show_cell, so no item is built for them.
    if (!options.all && !holds_object(cells.at(i))) continue;
    show_cell(cells, i, item);
    if (!in_range(item, options.range)) continue;
    ending.flagged += item.flagged() ? 1 : 0;
    out.item(item);
  }
}

bool tags_change(const DecodedPoint& a, const DecodedPoint& b) {
  return a.lateral.tag != b.lateral.tag || a.along.tag != b.along.tag;
}

void dump_points(std::span<const std::uint8_t> bytes, const GeometryLayout& layout,
                 const DumpOptions& options, DumpWriter& out) {
  // A negative or missing `from` starts the reader at metre 0.
  const auto first =
      static_cast<std::size_t>(std::max<std::int64_t>(options.range.from.value_or(0), 0));
  PointReader reader(bytes, layout, first);
  DecodedPoint point;
  DecodedPoint previous;
  ShownItem item;
  bool at_first = true;
  while (reader.next(point)) {
    const auto m = static_cast<std::int64_t>(point.metre);
    // The walk ends at the first metre outside the range rather than skipping it.
    if (!options.range.contains(m)) break;
    // Example without --all, from 250: metre 250 (the first), then 300, 400, …, the route's last
    // metre, and any metre whose lateral or along tag differs from the metre before.
    const bool shown = options.all || at_first || point.metre % kThinnedStep == 0 ||
                       point.metre + 1 == layout.metres || tags_change(previous, point);
    if (shown) {
      show_point(point, item);
      out.item(item);
    }
    // `previous` follows every point, shown or not, so tag changes compare neighbouring metres.
    previous = point;
    at_first = false;
  }
}

// A geometry whose values cannot be paired: each value as it stands, up to the damage.
void dump_values(std::span<const std::uint8_t> bytes, const GeometryLayout& layout,
                 const DumpOptions& options, DumpWriter& out) {
  TaggedValueReader reader(bytes, 0, 0);
  ShownItem item;
  std::uint16_t previous_tag = 0;
  for (std::size_t i = 0; i < layout.values; ++i) {
    const TaggedValue v = reader.next();
    // Index 0 is always shown through i % kThinnedStep, so the i > 0 guard only stops the
    // comparison with the starting tag of 0.
    const bool shown = options.all || i % kThinnedStep == 0 || i + 1 == layout.values ||
                       (i > 0 && v.tag != previous_tag);
    // Updated before the skip, so each value is compared with the one just before it.
    previous_tag = v.tag;
    if (!shown) continue;
    show_value(v, i, item);
    out.item(item);
  }
}

const char* items_of(CompiledKind kind) {
  switch (kind) {
    case CompiledKind::kHeader:
      return "records";
    case CompiledKind::kCells:
      return "cells";
    case CompiledKind::kGeometry:
      return "metres";
  }
  // Reached only for a value outside the three named kinds.
  return "";
}

}  // namespace

// Metres are matched by index. Other items are in range when their object stands in range, or else
// when their span meets it.
bool in_range(const ShownItem& item, const DumpRange& range) {
  if (!range.given()) return true;
  // A geometry's items are its metres.
  if (std::string_view(item.what) == "metre") {
    return range.contains(static_cast<std::int64_t>(item.index));
  }
  if (item.object_at && range.contains(*item.object_at)) return true;
  // An item with no object in range and no span is out.
  if (!item.span) return false;
  // A cell's span is passed as the half-open from–to. A platform's `to` is raised by one so its
  // last metre counts. With from = 5000, a platform 4800–5000 meets the range because 5001 > 5000,
  // but a cell 4950–5000 does not.
  if (std::string(item.what) == "cell") return range.meets(item.span->from, item.span->to);
  // A platform includes both its ends.
  return range.meets(item.span->from, item.span->to + 1);
}

std::optional<DecodeError> dump_file(CompiledKind kind, const DumpedFile& name,
                                     std::span<const std::uint8_t> bytes,
                                     const DumpOptions& options, DumpWriter& out) {
  DumpHeading heading;
  heading.kind = kind;
  heading.items = items_of(kind);
  heading.a = name;
  heading.range = options.range;
  DumpEnding ending;
  GeometryLayout layout;
  switch (kind) {
    case CompiledKind::kHeader:
      // The record count is fixed for a header, whatever its bytes hold.
      heading.count = ScenarioHeader::kRecords;
      out.begin(heading);
      ending.damage = dump_records(bytes, options, out, ending);
      break;
    case CompiledKind::kCells:
      heading.count = CellReader(bytes).count();
      if (!options.all) heading.left_out = "cells without an object left out (--all shows them)";
      out.begin(heading);
      dump_cells(bytes, options, out, ending);
      // A second reader over the same bytes supplies the damage once every readable cell has been
      // written.
      ending.damage = CellReader(bytes).damage();
      break;
    case CompiledKind::kGeometry:
      layout = survey_geometry(bytes);
      // A damaged geometry is counted and told in values, since its metres cannot be paired.
      heading.count = layout.damage ? layout.values : layout.metres;
      heading.items = layout.damage ? "values" : "metres";
      if (!options.all) {
        heading.left_out = std::string("every 100th ") + (layout.damage ? "value" : "metre") +
                           " and where the tags change (--all shows all)";
      }
      out.begin(heading);
      layout.damage ? dump_values(bytes, layout, options, out)
                    : dump_points(bytes, layout, options, out);
      ending.damage = layout.damage;
      break;
  }
  // end is called even when damage was found, and the same damage is returned to the caller.
  out.end(ending);
  return ending.damage;
}

}  // namespace tracciato
