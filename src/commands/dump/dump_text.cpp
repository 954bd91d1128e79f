/*
 * Renders a dump as plain text lines appended to the OutputBuffer. `begin` writes a "#" heading,
 * and `item` writes one line per entry or one line for a run of empty ones. In a diff,
 * `difference` writes a "<" line and a ">" line, with the fields that differ marked by word-diff
 * brackets or terminal colours. `summary` lists the runs of changes before the differing lines.
 * `end` adds the flagged and difference counts and flushes; the writer keeps the item noun and the
 * diff mode from `begin` for the later calls.
 */
#include "commands/dump/dump_text.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>

namespace tracciato {

namespace {

// Quotes and backslashes are escaped, and control bytes and DEL become \xNN. Bytes from 0x80 up
// pass through, so UTF-8 text stays whole.
void append_quoted(std::string& q, const std::string& utf8) {
  q += '"';
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      q += '\\';
      q += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      std::array<char, 8> hex{};
      std::snprintf(hex.data(), hex.size(), "\\x%02X", static_cast<unsigned char>(c));
      q += hex.data();
    } else {
      q += c;
    }
  }
  q += '"';
}

// The number of a field in its unit, the unit apart: "4,900" and " m", "14:10:00" and "".
std::string unit_number(const ShownField& f) {
  switch (f.unit) {
    case Unit::kNone:
      return {};
    case Unit::kMetres: {
      std::string text = metres_text(f.decoded);
      // This drops the " m" that `metres_text` adds, so 4900 gives "4,900".
      text.erase(text.size() - 2);
      return text;
    }
    case Unit::kClock:
      return clock_text(f.decoded);
    case Unit::kKmH:
    case Unit::kPerMille:
    case Unit::kPercent:
      return std::to_string(f.decoded);
  }
  return {};
}

const char* unit_suffix(Unit unit) {
  switch (unit) {
    case Unit::kMetres:
      return " m";
    case Unit::kKmH:
      return " km/h";
    case Unit::kPerMille:
      return " \u2030";
    case Unit::kPercent:
      return " %";
    case Unit::kNone:
    case Unit::kClock:
      return "";
  }
  return "";
}

std::string unit_text(const ShownField& f) {
  // For example, 80 in km/h gives "80 km/h", a clock field gives "14:10:00", and a field with no
  // unit gives nothing.
  return f.unit == Unit::kNone ? std::string() : unit_number(f) + unit_suffix(f.unit);
}

// How a changed field is set apart from the rest of its line: in colour, or between
// [- -] (the first file) and {+ +} (the second) as word diffs mark them.
struct Mark {
  std::string_view open;
  std::string_view close;
};
constexpr Mark kNoMark{};
constexpr Mark kRemoved{"[-", "-]"};
constexpr Mark kAdded{"{+", "+}"};
// The colour marks are ANSI red and green, each followed by a reset.
constexpr Mark kRemovedColour{"\x1b[31m", "\x1b[0m"};
constexpr Mark kAddedColour{"\x1b[32m", "\x1b[0m"};

// "lateral=399.335 m (tag 5)", written straight into the line: a geometry has a million
// of them. Where `other`, the value it differs from, reads the same to the millimetre, both
// are written in full.
void append_coordinate(std::string& line, const ShownField& f, const ShownField* other) {
  if (f.coordinate) {
    const std::string text = coordinate_text(*f.coordinate);
    const bool alike =
        other != nullptr && other->coordinate && coordinate_text(*other->coordinate) == text;
    // Values 399.3351 and 399.3349 both read "399.335" to the millimetre, so both are written with
    // every digit to show that they differ.
    line += alike ? shortest_number(*f.coordinate) : text;
    line += " m";
  } else {
    line += "empty";
  }
  line += " (tag ";
  line += std::to_string(f.raw);
  line += ')';
}

// One field; `other` is the field it differs from, marked with `mark`, if any.
void append_field(std::string& line, const ShownField& f, Mark mark,
                  const ShownField* other = nullptr) {
  line += ' ';
  line += mark.open;
  line += f.name;
  line += '=';
  // Coordinates end here, so their details and `invalid` are not shown in text.
  if (f.form == ShownField::Form::kCoordinate) {
    append_coordinate(line, f, other);
    line += mark.close;
    return;
  }
  std::string reading = unit_text(f);
  if (f.form == ShownField::Form::kText) {
    append_quoted(line, f.text);
  } else {
    line += std::to_string(f.raw);
  }
  // The reading joins the unit text and each detail with ", ", e.g. "(4,900 m, km 4+900)".
  for (const Detail& d : f.details) reading += (reading.empty() ? "" : ", ") + d.text;
  if (!reading.empty()) line += " (" + reading + ")";
  if (!f.invalid.empty()) line += " !(" + f.invalid + ")";
  line += mark.close;
}

// "records 2 to 79 free, from offset 73": records that hold nothing, told once.
void append_run(std::string& line, const ShownItem& item) {
  line += item.what;
  // The plural comes from adding "s" to `what`. `last_index` must be set, and the caller checks
  // that.
  line += "s " + std::to_string(item.index) + " to " + std::to_string(*item.last_index) + " " +
          item.object;
  if (item.offset) line += ", from offset " + std::to_string(*item.offset);
  line += '\n';
}

// "cell 82: 4,100–4,150 m, offset 1230, signal at 4,050 m: type=1 ...". With `other`,
// the fields that differ from it carry `mark`.
void append_item(std::string& line, const ShownItem& item, const ShownItem* other = nullptr,
                 Mark mark = kNoMark) {
  // A run line is written without marks, even in a diff.
  if (item.last_index) {
    append_run(line, item);
    return;
  }
  if (item.flagged()) line += "! ";
  line += item.what;
  line += ' ';
  line += std::to_string(item.index);
  if (item.span) {
    line += ": " + metres_text(item.span->from);
    // This drops the first " m", so the span reads "4,100–4,150 m".
    line.erase(line.size() - 2);  // the unit once, after the span's end
    line += "\u2013" + metres_text(item.span->to);
  }
  if (item.offset) line += ", offset " + std::to_string(*item.offset);
  if (!item.object.empty()) line += ", " + item.object;
  if (item.object_at)
    line += std::string(" ") + item.object_at_key + " " + metres_text(*item.object_at);
  if (!item.invalid.empty()) line += " !(" + item.invalid + ")";
  line += ':';
  for (const ShownField& f : item.fields) {
    // A field absent from `other` counts as differing and is marked, with no other field to
    // compare against.
    if (other != nullptr && field_differs(item, *other, f.name)) {
      append_field(line, f, mark, find_field(*other, f.name));
    } else {
      append_field(line, f, kNoMark);
    }
  }
  line += '\n';
}

// "speed 80 → 85 km/h", "name \"PROVA\" → \"PROVE\"", "value_3 (none) → 5".
std::string value_change(const RunChange& c) {
  const auto value = [](const ShownField& f) {
    // A field with an empty name stands for one that one side does not have.
    if (*f.name == '\0') return std::string("(none)");
    if (f.form == ShownField::Form::kText) {
      std::string q;
      append_quoted(q, f.text);
      return q;
    }
    return f.unit == Unit::kNone ? std::to_string(f.raw) : unit_number(f);
  };
  const bool both = *c.a.name != '\0' && *c.b.name != '\0';
  const bool one_unit = both && c.a.unit == c.b.unit;
  std::string text = std::string(c.name) + " " + value(c.a);
  // When both sides share a unit, it is written once at the end: "speed 80 → 85 km/h". Otherwise
  // each side that exists gets its own unit.
  if (!one_unit && *c.a.name != '\0') text += unit_suffix(c.a.unit);
  text += " \u2192 " + value(c.b);
  if (*c.b.name != '\0') text += unit_suffix(c.b.unit);
  return text;
}

std::string change_text(const RunChange& c) {
  switch (c.kind) {
    case RunChange::Kind::kValue:
      return value_change(c);
    case RunChange::Kind::kCoordinate: {
      std::string text = std::string(c.name) + " moves";
      if (c.apart > 0) text += " by up to " + coordinate_text(c.apart) + " m";
      // When both parts apply, the line reads "lateral moves by up to 0.5 m, empty in one file
      // only".
      if (c.apart > 0 && c.empty_side) text += ",";
      if (c.empty_side) text += " empty in one file only";
      return text;
    }
    case RunChange::Kind::kOnlyA:
      return "only in <";
    case RunChange::Kind::kOnlyB:
      return "only in >";
  }
  return {};
}

// "# cells 18–337 (900–16,900 m): speed 80 → 85 km/h"
std::string run_line(const DiffRun& run, std::string items) {
  // `items` is plural, so one item drops its last letter: "cell 18".
  if (run.first == run.last) items.pop_back();
  std::string line = "# " + items + " " + std::to_string(run.first);
  if (run.last != run.first) line += "\u2013" + std::to_string(run.last);
  if (run.metres) {
    std::string from = metres_text(run.metres->from);
    from.erase(from.size() - 2);
    line += " (" + from + "\u2013" + metres_text(run.metres->to) + ")";
  }
  line += ":";
  const char* separator = " ";
  for (const RunChange& c : run.changes) {
    line += separator + change_text(c);
    separator = "; ";
  }
  return line + '\n';
}

const char* kind_noun(CompiledKind kind) {
  switch (kind) {
    case CompiledKind::kHeader:
      return "header";
    case CompiledKind::kCells:
      return "cell";
    case CompiledKind::kGeometry:
      return "geometry";
  }
  return "";
}

std::string range_text(const DumpRange& range) {
  std::string text;
  if (range.from) text += " from " + metres_text(*range.from);
  if (range.to) text += " to " + metres_text(*range.to);
  return text;
}

// "records" to "record" for one.
std::string counted(std::size_t n, const char* items) {
  std::string noun = items;
  if (n == 1) noun.pop_back();
  return std::to_string(n) + " " + noun;
}

class TextWriter : public DumpWriter {
 public:
  TextWriter(std::ostream& out, bool colour) : out_(out), colour_(colour) {}

  void begin(const DumpHeading& heading) override {
    items_ = heading.items;
    diff_ = heading.b.has_value();
    std::string& t = out_.text();
    t += std::string("# ") + kind_noun(heading.kind) + " file";
    if (heading.b) {
      // A diff heading reads "# cell files: < a (n bytes), > b (m bytes)". A single file gets its
      // item count and size instead.
      t += "s: < " + heading.a.name + " (" + std::to_string(heading.a.bytes) + " bytes), > " +
           heading.b->name + " (" + std::to_string(heading.b->bytes) + " bytes)";
    } else {
      t += ": " + counted(heading.count, heading.items) + ", " + std::to_string(heading.a.bytes) +
           " bytes";
    }
    if (heading.range.given()) t += ";" + range_text(heading.range);
    if (!heading.left_out.empty()) t += "; " + heading.left_out;
    t += '\n';
  }

  void item(const ShownItem& item) override {
    append_item(out_.text(), item);
    out_.maybe_flush();
  }

  void summary(const DiffSummary& summary) override {
    // With no differences, the summary is left out entirely.
    if (summary.differences == 0) return;
    std::string& t = out_.text();
    t += "# " + counted(summary.differences, items_) +
         (summary.differences == 1 ? " differs" : " differ") + ", in " +
         counted(summary.runs.size() + summary.more, "runs") + ":\n";
    for (const DiffRun& run : summary.runs) t += run_line(run, items_);
    if (summary.more > 0) {
      t += "# and " + counted(summary.more, "runs") + " more, each in the lines below\n";
    }
    out_.maybe_flush();
  }

  void difference(const ShownItem* a, const ShownItem* b) override {
    const Mark removed = colour_ ? kRemovedColour : kRemoved;
    const Mark added = colour_ ? kAddedColour : kAdded;
    // Each side is written and marked against the other: "<" is the first file marked as removed,
    // and ">" is the second file marked as added. A side with no item reads "(none)".
    for (const auto& [sign, side, other, mark] :
         {std::tuple{"< ", a, b, removed}, std::tuple{"> ", b, a, added}}) {
      out_.text() += sign;
      if (side != nullptr) {
        append_item(out_.text(), *side, other, mark);
      } else {
        out_.text() += "(none)\n";
      }
    }
    out_.maybe_flush();
  }

  void end(const DumpEnding& ending) override {
    std::string& t = out_.text();
    if (ending.flagged > 0) {
      t += "# " + std::to_string(ending.flagged) + " marked ! (values the format does not allow)\n";
    }
    if (diff_)
      t += counted(ending.differences, items_) +
           (ending.differences == 1 ? " differs\n" : " differ\n");
    out_.flush();
  }

 private:
  OutputBuffer out_;
  bool colour_ = false;
  const char* items_ = "";
  bool diff_ = false;
};

}  // namespace

std::unique_ptr<DumpWriter> text_dump_writer(std::ostream& out, bool colour) {
  return std::make_unique<TextWriter>(out, colour);
}

}  // namespace tracciato
