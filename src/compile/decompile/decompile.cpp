#include "compile/decompile/decompile.h"

#include <functional>
#include <utility>

#include "base/cp1252.h"
#include "compile/decompile/line_rows.h"
#include "compile/decompile/proof.h"
#include "compile/decompile/train_rows.h"
#include "compile/description.h"
#include "compile/pipeline.h"
#include "model/error_codes.h"

namespace tracciato {

namespace {

Scenario compile_in_memory(const std::string& line, const std::string& train,
                           const ScenarioNames& names, bool geometry) {
  MemoryDescription l(line_description_name(names.base_name), line);
  MemoryDescription t(train_description_name(names.base_name, names.train_number), train);
  return memorizza_percorso({l, t, {names.base_name, names.train_number}, geometry ? 1 : 0});
}

// The signal code pass marks with this value, and caps a code row's above it.
constexpr std::int16_t kPassMarker = 180;

// The value of the code row that gives the held marker: above 0 it is stored in 16 bits;
// 0 or less makes a code-end marker.
std::int64_t code_row_value(const TrackCell& held) {
  if (held.cell_type != cell_type::kCodeMarker) return 0;
  return held.cell_value > 0 ? held.cell_value : held.cell_value + 65536;
}

// Code rows for the markers the signal code pass never makes: code-end markers, and code
// markers of a value other than its own.
void certain_code_rows(const CompiledInput& in, TrainRows& train) {
  for (std::size_t i = 0; i < in.cells.size(); ++i) {
    const TrackCell& held = in.cells[i];
    if (held.cell_type == cell_type::kCodeEndMarker ||
        (held.cell_type == cell_type::kCodeMarker && held.cell_value != kPassMarker)) {
      train.add_code_row(static_cast<std::int64_t>(i), code_row_value(held));
    }
  }
}

// A compile places code markers around slowdowns by itself; each round adds rows for
// the markers it did not make, whose cells may move the ones it makes.
constexpr int kCodeRounds = 16;

bool code_cell(const TrackCell& c) {
  return c.cell_type == cell_type::kCodeMarker || c.cell_type == cell_type::kCodeEndMarker;
}

bool same_code(const TrackCell& held, const TrackCell& given) {
  return (held.cell_type == given.cell_type && held.cell_value == given.cell_value) ||
         (!code_cell(held) && !code_cell(given));
}

// Whether the compile's cells hold what the signal code pass made: it goes on past its
// own errors, and a row that moves its markers may still clear them.
bool code_pass_ran(const CompiledInput& in, const Scenario& compiled) {
  const std::int32_t code = compiled.errors.error_code;
  const bool pass_error =
      code >= error_code::kMarkerBeforeSignal && code <= error_code::kMarkerRepeat;
  return (!compiled.errors.failed() || pass_error) && compiled.cells.size() == in.cells.size();
}

// The first cell where the compile's code markers differ from the set's; the cells'
// count when none does.
std::size_t first_code_difference(const CompiledInput& in, const Scenario& compiled) {
  if (!code_pass_ran(in, compiled)) return 0;
  std::size_t i = 0;
  while (i < in.cells.size() && same_code(in.cells[i], compiled.cells.cells()[i])) ++i;
  return i;
}

// The first cell where the compile holds a code marker the set does not: a row can add
// a marker the set holds, never take away one the pass made.
std::size_t first_extra_code(const CompiledInput& in, const Scenario& compiled) {
  if (!code_pass_ran(in, compiled)) return 0;
  std::size_t i = 0;
  for (; i < in.cells.size(); ++i) {
    const TrackCell& given = compiled.cells.cells()[i];
    if (code_cell(given) && !same_code(in.cells[i], given)) break;
  }
  return i;
}

// How far a compile agrees with the set's code markers: first as to markers it has too
// many, then as to any.
std::pair<std::size_t, std::size_t> agreement(const CompiledInput& in, const Scenario& compiled) {
  return {first_extra_code(in, compiled), first_code_difference(in, compiled)};
}

// Cells for code rows the signal code pass did not make by itself. The pass walks the
// track in order, and a row moves the markers it makes after it: cells are taken only up
// to the first marker it made that the set does not hold, or the first one past it.
std::vector<std::int64_t> missing_code_rows(const CompiledInput& in, const Scenario& compiled) {
  std::vector<std::int64_t> cells;
  if (!code_pass_ran(in, compiled)) return cells;
  bool diverged = false;
  for (std::size_t i = 0; i < in.cells.size(); ++i) {
    const TrackCell& held = in.cells[i];
    if (same_code(held, compiled.cells.cells()[i])) continue;
    if (!code_cell(held)) {
      diverged = true;
      continue;
    }
    if (diverged && !cells.empty()) break;
    cells.push_back(static_cast<std::int64_t>(i));
    if (diverged) break;
  }
  return cells;
}

// Code rows chosen round by round until the compile gives the set's markers. Where a
// missing marker stands beside one the pass made, that one may have been the row that
// pushed the pass aside: each is tried, and the one that agrees furthest on kept.
class CodeRows {
 public:
  CodeRows(const CompiledInput& in, TrainRows& train, std::function<Scenario()> compile)
      : in_(in), train_(train), compile_(std::move(compile)) {}

  Scenario settle() {
    Scenario compiled = compile_();
    for (int round = 0; round < kCodeRounds; ++round) {
      std::vector<std::int64_t> missing = missing_code_rows(in_, compiled);
      if (missing.empty()) break;
      // Up to the first missing marker that another may have pushed aside.
      std::vector<std::int64_t> pushed;
      for (std::size_t k = 0; k < missing.size() && pushed.empty(); ++k) {
        pushed = pushers(missing[k]);
        if (!pushed.empty()) missing.resize(k + 1);
      }
      const TrainRows before = train_;
      add(missing);
      compiled = compile_();
      TrainRows chosen = train_;
      for (const std::int64_t instead : pushed) {
        train_ = before;
        missing.back() = instead;
        add(missing);
        Scenario other = compile_();
        if (agreement(in_, other) > agreement(in_, compiled)) {
          compiled = std::move(other);
          chosen = train_;
        }
      }
      train_ = chosen;
    }
    return compiled;
  }

 private:
  void add(const std::vector<std::int64_t>& cells) {
    for (const std::int64_t c : cells) {
      train_.add_code_row(c, code_row_value(in_.cells[static_cast<std::size_t>(c)]));
    }
  }
  // Markers beside `cell` the pass made, which rows may have been instead: the pass
  // takes the cell before a taken one, or the one after when both are, and two walks
  // that meet push each other on by a second cell.
  std::vector<std::int64_t> pushers(std::int64_t cell) const {
    std::vector<std::int64_t> cells;
    for (const std::int64_t c : {cell + 1, cell - 1, cell - 2, cell + 2}) {
      if (c < 0 || c >= static_cast<std::int64_t>(in_.cells.size())) continue;
      const TrackCell& held = in_.cells[static_cast<std::size_t>(c)];
      if (held.cell_type == cell_type::kCodeMarker && !train_.has_code_row(c)) cells.push_back(c);
    }
    return cells;
  }

  const CompiledInput& in_;
  TrainRows& train_;
  std::function<Scenario()> compile_;
};

}  // namespace

Decompiled decompile(const CompiledSet& set, std::size_t kept) {
  const CompiledInput in = read_compiled(set);
  Decompiled out;
  out.names = {cp1252_to_utf8(in.header.at(header_index::kIdentity).record_text),
               cp1252_to_utf8(in.header.at(header_index::kSignalling).record_text)};
  out.geometry = set.geometry.has_value();
  Unexplained why;
  out.line = line_description_bytes(in, set.geometry, why);
  TrainRows train(in, why);
  certain_code_rows(in, train);
  const Scenario compiled =
      CodeRows(in, train, [&] {
        return compile_in_memory(out.line, train.bytes(), out.names, out.geometry);
      }).settle();
  out.train = train.bytes();
  Proof proof = compare_build(set, in, compiled, out.names, why, kept);
  out.differences = std::move(proof.differences);
  out.differences_left_out = proof.left_out;
  return out;
}

}  // namespace tracciato
