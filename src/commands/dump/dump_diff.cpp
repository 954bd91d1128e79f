// The items that differ between two compiled files of one kind, both read in step: once
// to find the runs of items that differ in the same way, once to write each item.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/dump/dump_walk.h"

namespace tracciato {

namespace {

// The runs of neighbouring items that differ in the same way, gathered field by field so
// that one edit reads as one run even where another edit crosses it.
class RunCollector {
 public:
  void add(const ShownItem* a, const ShownItem* b);
  DiffSummary finish(std::size_t differences);

 private:
  struct Active {
    std::string key;
    DiffRun run;
    bool extended = false;
  };
  static constexpr std::size_t kKept = 10000;  // runs held; beyond, only counted
  static constexpr std::size_t kShown = 50;    // run lines written before the detail

  void change(const ShownItem& item, std::string key, RunChange c);
  void close_others(std::size_t index);

  std::vector<Active> active_;
  std::vector<DiffRun> done_;
  std::size_t more_ = 0;
};

// The value of a field as a part of a run's key; "-" where the item lacks the field.
std::string key_part(const ShownField* f) {
  if (f == nullptr) return "-";
  return std::to_string(f->raw) + ":" + f->text;
}

// Gives zero unless both fields hold a coordinate and their gap is finite; for example, 12.5 and
// 10 give 2.5.
double distance(const ShownField* a, const ShownField* b) {
  if (a == nullptr || b == nullptr || !a->coordinate || !b->coordinate) return 0;
  const double d = std::abs(*a->coordinate - *b->coordinate);
  return std::isfinite(d) ? d : 0;
}

void RunCollector::add(const ShownItem* a, const ShownItem* b) {
  // Index and span come from side a whenever it exists, and from b only for an item that a lacks.
  const ShownItem& item = a != nullptr ? *a : *b;
  if (a == nullptr || b == nullptr) {
    RunChange c;
    c.kind = a == nullptr ? RunChange::Kind::kOnlyB : RunChange::Kind::kOnlyA;
    // One-sided items key on "<" or ">" alone, so a stretch of items missing from the same side
    // forms one run.
    change(item, a == nullptr ? ">" : "<", std::move(c));
    close_others(item.index);
    return;
  }
  // Gathers each differing field name once: a's fields first, then names found only in b.
  std::vector<const char*> names;
  for (const ShownItem* side : {a, b}) {
    for (const ShownField& f : side->fields) {
      const bool seen = std::ranges::any_of(names, [&f](const char* n) { return f.name == n; });
      if (!seen && field_differs(*a, *b, f.name)) names.push_back(f.name);
    }
  }
  for (const char* name : names) {
    const ShownField* fa = find_field(*a, name);
    const ShownField* fb = find_field(*b, name);
    RunChange c;
    c.name = name;
    // The form comes from a's field when a has one, otherwise from b's.
    const bool coordinate = (fa != nullptr ? fa : fb)->form == ShownField::Form::kCoordinate;
    if (coordinate) {
      c.kind = RunChange::Kind::kCoordinate;
      c.apart = distance(fa, fb);
      // True only when both sides have the field but exactly one of them holds a coordinate value.
      c.empty_side = fa != nullptr && fb != nullptr &&
                     fa->coordinate.has_value() != fb->coordinate.has_value();
      // Coordinate changes key on the field name alone, so neighbouring moves of any size join one
      // run that keeps the largest distance.
      change(item, name, std::move(c));
      continue;
    }
    if (fa != nullptr) c.a = *fa;
    if (fb != nullptr) c.b = *fb;
    // The key holds both values, e.g. "speed=3:30>-" when only a has speed, so only identical
    // edits extend each other.
    change(item, std::string(name) + "=" + key_part(fa) + ">" + key_part(fb), std::move(c));
  }
  close_others(item.index);
}

// Extends the run the key names when it reaches the item before, or starts one.
void RunCollector::change(const ShownItem& item, std::string key, RunChange c) {
  for (Active& open : active_) {
    // A run grows only if this item has not extended it yet, the key matches, and it ended at the
    // item just before: a run ending at 7 takes item 8, not item 9.
    if (open.extended || open.key != key || open.run.last + 1 != item.index) continue;
    open.extended = true;
    open.run.last = item.index;
    // Later items fold into the run's first change, which keeps only the largest distance and
    // whether any side was empty.
    RunChange& held = open.run.changes.front();
    held.apart = std::max(held.apart, c.apart);
    held.empty_side = held.empty_side || c.empty_side;
    // The metre span stays only while each added item is a cell with a span; any other item drops
    // it for the rest of the run.
    if (open.run.metres && item.span && std::string_view(item.what) == "cell") {
      open.run.metres->to = item.span->to;
    } else {
      open.run.metres.reset();
    }
    return;
  }
  Active& open = active_.emplace_back();
  open.key = std::move(key);
  // A new run is marked extended so close_others keeps it open past this item.
  open.extended = true;
  open.run.first = open.run.last = item.index;
  open.run.metres = item.span;
  open.run.changes.push_back(std::move(c));
}

// Ends the runs the item at `index` did not extend.
void RunCollector::close_others(std::size_t index) {
  std::vector<Active> still;
  for (Active& open : active_) {
    // Runs this item reached stay open with the flag cleared for the next item; the rest close.
    if (open.run.last == index) {
      open.extended = false;
      still.push_back(std::move(open));
    } else if (done_.size() < kKept) {
      done_.push_back(std::move(open.run));
    } else {
      ++more_;
    }
  }
  active_ = std::move(still);
}

// Runs over the same items become one line, in item order.
DiffSummary RunCollector::finish(std::size_t differences) {
  // No run ends at the largest size_t index in practice, so this closes every open run.
  close_others(static_cast<std::size_t>(-1));
  // A stable sort keeps runs with equal spans in closing order, and places them next to each other
  // for the merge below.
  std::ranges::stable_sort(done_, [](const DiffRun& x, const DiffRun& y) {
    return std::pair(x.first, x.last) < std::pair(y.first, y.last);
  });
  DiffSummary summary;
  summary.differences = differences;
  summary.more = more_;
  for (DiffRun& run : done_) {
    DiffRun* last = summary.runs.empty() ? nullptr : &summary.runs.back();
    if (last != nullptr && last->first == run.first && last->last == run.last) {
      std::ranges::move(run.changes, std::back_inserter(last->changes));
    } else if (summary.runs.size() < kShown) {
      summary.runs.push_back(std::move(run));
    } else {
      ++summary.more;
    }
  }
  return summary;
}

// Both sides of one item, where they differ and either lies in the range: gathered into
// runs on the first walk over the files, written on the second.
class Differences {
 public:
  // Each constructor sets only one of runs_ and out_, so a pair is either gathered into runs or
  // written.
  Differences(const DumpRange& range, RunCollector& runs) : range_(range), runs_(&runs) {}
  Differences(const DumpRange& range, DumpWriter& out) : range_(range), out_(&out) {}
  ShownItem& a() { return a_; }
  ShownItem& b() { return b_; }
  // Takes the pair when it lies in the range; `has_a` and `has_b` say which sides exist.
  void found(bool has_a, bool has_b) {
    // A pair is taken when either present side lies in the range.
    if (!(has_a && in_range(a_, range_)) && !(has_b && in_range(b_, range_))) return;
    const ShownItem* a = has_a ? &a_ : nullptr;
    const ShownItem* b = has_b ? &b_ : nullptr;
    if (runs_ != nullptr) runs_->add(a, b);
    if (out_ != nullptr) out_->difference(a, b);
    ++count_;
  }
  std::size_t count() const { return count_; }

 private:
  // Held by reference, so the range must outlive this object.
  const DumpRange& range_;
  RunCollector* runs_ = nullptr;
  DumpWriter* out_ = nullptr;
  ShownItem a_;
  ShownItem b_;
  std::size_t count_ = 0;
};

void diff_records(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                  Differences& diff) {
  const HeaderPlan plan_a = plan_header(a);
  const HeaderPlan plan_b = plan_header(b);
  RecordReader in_a(a);
  RecordReader in_b(b);
  DecodedRecord ra;
  DecodedRecord rb;
  // Records are compared in step; the walk ends once either reader runs out, and in_b is not
  // advanced once in_a has no record.
  while (in_a.next(ra) && in_b.next(rb)) {
    if (ra.record == rb.record) continue;
    show_record(ra, plan_a, diff.a());
    show_record(rb, plan_b, diff.b());
    diff.found(true, true);
  }
}

void diff_cells(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                const DumpRange& range, Differences& diff) {
  const CellReader in_a(a);
  const CellReader in_b(b);
  const std::size_t count = std::max(in_a.count(), in_b.count());
  // One cell of margin on each side: if from is five cell lengths, lo is 4, and a to of seven
  // lengths gives hi 8; found() still filters by range.
  const std::int64_t lo = range.from ? std::max<std::int64_t>(*range.from / kCellLength - 1, 0) : 0;
  const std::int64_t hi =
      range.to ? *range.to / kCellLength + 1 : static_cast<std::int64_t>(count) - 1;
  for (auto i = static_cast<std::size_t>(lo); i < count && static_cast<std::int64_t>(i) <= hi;
       ++i) {
    const bool has_a = i < in_a.count();
    const bool has_b = i < in_b.count();
    // Cells present in both files are compared byte for byte at the same offset and skipped when
    // equal.
    if (has_a && has_b &&
        std::memcmp(a.data() + CellReader::offset(i), b.data() + CellReader::offset(i),
                    kCellBytes) == 0) {
      continue;
    }
    if (has_a) show_cell(in_a, i, diff.a());
    if (has_b) show_cell(in_b, i, diff.b());
    diff.found(has_a, has_b);
  }
}

bool same_tagged(const TaggedValue& a, const TaggedValue& b) {
  // Comparing bit patterns treats identical NaNs as equal and 0.0 and -0.0 as different.
  return a.tag == b.tag &&
         std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
}

void diff_points(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                 const DumpRange& range, Differences& diff) {
  const GeometryLayout layout_a = survey_geometry(a);
  const GeometryLayout layout_b = survey_geometry(b);
  // A negative start is clamped to 0, and both readers begin from that same value.
  const auto first = static_cast<std::size_t>(std::max<std::int64_t>(range.from.value_or(0), 0));
  PointReader in_a(a, layout_a, first);
  PointReader in_b(b, layout_b, first);
  DecodedPoint pa;
  DecodedPoint pb;
  for (;;) {
    // Both readers advance on each step, so points are paired by position, not by metre.
    const bool has_a = in_a.next(pa);
    const bool has_b = in_b.next(pb);
    if (!has_a && !has_b) return;
    const std::size_t metre = has_a ? pa.metre : pb.metre;
    // The walk stops at the first point whose metre lies outside the range, rather than skipping
    // it.
    if (!range.contains(static_cast<std::int64_t>(metre))) return;
    if (has_a && has_b && same_tagged(pa.lateral, pb.lateral) && same_tagged(pa.along, pb.along)) {
      continue;
    }
    if (has_a) show_point(pa, diff.a());
    if (has_b) show_point(pb, diff.b());
    diff.found(has_a, has_b);
  }
}

}  // namespace

std::size_t dump_differences(CompiledKind kind, const DumpedFile& a_name,
                             std::span<const std::uint8_t> a, const DumpedFile& b_name,
                             std::span<const std::uint8_t> b, const DumpRange& range,
                             DumpWriter& out) {
  DumpHeading heading;
  heading.kind = kind;
  heading.a = a_name;
  heading.b = b_name;
  heading.range = range;
  // Sets the word the heading uses for the items.
  heading.items = kind == CompiledKind::kHeader  ? "records"
                  : kind == CompiledKind::kCells ? "cells"
                                                 : "metres";
  out.begin(heading);
  // Kinds other than the three cases walk nothing.
  const auto walk = [&](Differences& diff) {
    switch (kind) {
      case CompiledKind::kHeader:
        diff_records(a, b, diff);
        break;
      case CompiledKind::kCells:
        diff_cells(a, b, range, diff);
        break;
      case CompiledKind::kGeometry:
        diff_points(a, b, range, diff);
        break;
    }
  };
  // The first walk only gathers runs, so the summary can be written before any single item.
  RunCollector runs;
  Differences gathered(range, runs);
  walk(gathered);
  out.summary(runs.finish(gathered.count()));
  // The second walk writes each pair, and its count is returned and also written in the ending.
  Differences diff(range, out);
  walk(diff);
  DumpEnding ending;
  ending.differences = diff.count();
  out.end(ending);
  return diff.count();
}

}  // namespace tracciato
