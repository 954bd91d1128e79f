#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/dump/dump_fields.h"
#include "format/dump_decoder.h"

namespace tracciato {

// The route metres asked for with --from and --to, both included; open where not given.
struct DumpRange {
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;

  bool given() const { return from || to; }
  bool contains(std::int64_t m) const { return (!from || m >= *from) && (!to || m <= *to); }
  // Whether the metres from `a` up to, not including, `b` meet the range.
  bool meets(std::int64_t a, std::int64_t b) const {
    return (!from || b > *from) && (!to || a <= *to);
  }
};

// One compiled file as the output names it.
struct DumpedFile {
  std::string name;
  std::size_t bytes = 0;
};

// What comes before the items.
struct DumpHeading {
  CompiledKind kind = CompiledKind::kHeader;
  const char* items = "";  // "records", "cells", "metres" or "values"
  std::size_t count = 0;   // of the first file
  DumpedFile a;
  std::optional<DumpedFile> b;  // --diff
  DumpRange range;
  std::string left_out;  // what the thinning leaves out, empty when nothing
};

// One way two files differ over a run of neighbouring items: a field that changes from one
// value to another (speed 80 to 85 km/h), a coordinate that moves (by up to `apart`
// metres), or items that only one file holds.
struct RunChange {
  enum class Kind { kValue, kCoordinate, kOnlyA, kOnlyB } kind = Kind::kValue;
  ShownField a;  // kValue: as A has it; `a.name` empty where A lacks the field
  ShownField b;
  const char* name = "";
  double apart = 0;         // kCoordinate: the largest distance between A's and B's values
  bool empty_side = false;  // kCoordinate: a value empty in one file, not the other
};

// Items `first` to `last` that differ in the same ways.
struct DiffRun {
  std::size_t first = 0;
  std::size_t last = 0;
  std::optional<CellSpan> metres;  // the cells' metres, or a single record's platform
  std::vector<RunChange> changes;
};

// How the differences fall into runs, in item order; `more` runs left out of `runs`.
struct DiffSummary {
  std::size_t differences = 0;
  std::vector<DiffRun> runs;
  std::size_t more = 0;
};

// What comes after them.
struct DumpEnding {
  std::size_t flagged = 0;
  std::optional<DecodeError> damage;
  std::size_t differences = 0;
};

// The text or JSON form of a dump, written item by item as the file is read.
class DumpWriter {
 public:
  virtual ~DumpWriter() = default;
  virtual void begin(const DumpHeading& heading) = 0;
  virtual void item(const ShownItem& item) = 0;
  // An item of --diff as each file has it; nullptr where a file does not have it.
  virtual void difference(const ShownItem* a, const ShownItem* b) = 0;
  // Before the differences: how they fall into runs.
  virtual void summary(const DiffSummary& summary) = 0;
  virtual void end(const DumpEnding& ending) = 0;
};

// Collects output and hands it on in large pieces.
class OutputBuffer {
 public:
  explicit OutputBuffer(std::ostream& out) : out_(out) {}
  ~OutputBuffer() { flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;
  std::string& text() { return text_; }
  void maybe_flush() {
    if (text_.size() >= kChunk) flush();
  }
  void flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 16;
  std::ostream& out_;
  std::string text_;
};

}  // namespace tracciato
