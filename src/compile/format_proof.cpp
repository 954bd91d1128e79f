/*
 * Decides whether a formatted description reads the same as its original. Both are compiled in
 * memory with the same partner and names, and reading_difference returns a message for the first
 * difference, or nothing. When the original compiles, the encoded geometry, header and cell files
 * must match byte for byte. When it fails, the formatted text must stop at the same error, give
 * the same check-mode errors in the same order, and give no warning the original lacked. Findings
 * are compared by line and comma-counted field rather than column, so padding blanks change
 * nothing; a partner that was not found is replaced by a fixed text.
 */
#include "compile/format_proof.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "compile/description.h"
#include "compile/output_files.h"
#include "compile/pipeline.h"
#include "textio/field_reader.h"

namespace tracciato {

namespace {

// What stands in for a partner that was not found: a train without "[generale]" reads as
// no train at all; a route of the longest length holds any train's positions.
constexpr std::string_view kNoTrain = "\r\n";
constexpr std::string_view kLongEmptyLine =
    "[generale]\r\nlunghezza percorso, 1000000\r\n[fine]\r\n";
// Both texts are compiled under these paths, and findings carry the paths back, which lets
// Findings::at choose the matching FieldIndex.
const std::string kLinePath = "line";
const std::string kTrainPath = "train";

struct Pair {
  std::string_view line;
  std::string_view train;
  std::int32_t j = 1;
};

Pair pair_of(const FormatSubject& subject, std::string_view text) {
  // A line description is the line of its pair. A train takes its partner as the line, or
  // kLongEmptyLine with 0 as j when no partner was found.
  if (subject.kind == DescriptionKind::kLine) return {text, subject.partner.value_or(kNoTrain), 1};
  if (subject.partner) return {*subject.partner, text, 1};
  return {kLongEmptyLine, text, 0};
}

ScenarioNames names_of(const FormatSubject& subject) {
  if (!subject.names.base_name.empty()) return subject.names;
  // Without a base name, both compiles use these fixed names, so the two sides still agree on
  // them.
  return {"Formato", "1"};
}

Scenario compiled(const Pair& pair, const ScenarioNames& names, CompileMode mode,
                  FindingSink* sink) {
  MemoryDescription line(kLinePath, std::string(pair.line));
  MemoryDescription train(kTrainPath, std::string(pair.train));
  // The texts are copied into in-memory descriptions, so nothing is read from disk.
  return memorizza_percorso({line, train, names, pair.j, mode, sink});
}

// Field k of a line (0: its keyword) that a column falls in; -1 for the whole row or file.
class FieldIndex {
 public:
  explicit FieldIndex(std::string_view text) : text_(text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (text[i] == '\r' || text[i] == '\n') starts_.push_back(i + 1);
    }
  }
  // Counts the commas before the column. In "velocita,       0,    30" the '0' is column 17, and
  // the 16 bytes before it hold one comma, so it is field 1. In "velocita,0,30" the '0' is column
  // 10, and that is field 1 as well.
  int field(int line, int column) const {
    if (line < 1 || column < 1 || static_cast<std::size_t>(line) > starts_.size()) return -1;
    const std::size_t start = starts_[static_cast<std::size_t>(line) - 1];
    const std::size_t end = std::min(text_.size(), start + static_cast<std::size_t>(column) - 1);
    return static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(start),
                                       text_.begin() + static_cast<std::ptrdiff_t>(end), ','));
  }

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_ = {0};
};

// A finding as the proof compares it: where it stands by row and field, not by column.
struct Finding {
  bool error = false;
  std::int32_t code = 0;
  std::optional<std::int32_t> position;
  std::string path;
  int line = 0;
  int field = -1;
  // The tie over all fields gives the equality and order that mismatch, sort and set_difference
  // use.
  auto key() const { return std::tie(error, code, position, path, line, field); }
  bool operator==(const Finding& o) const { return key() == o.key(); }
  bool operator<(const Finding& o) const { return key() < o.key(); }
};

std::string described(const Finding& f) {
  std::string text = f.error ? "error " + std::to_string(f.code) : std::string("a warning");
  if (f.line == 0) return text + " about the " + f.path;
  text += " at line " + std::to_string(f.line);
  if (f.field > 0) text += ", field " + std::to_string(f.field);
  return text;
}

class Findings final : public FindingSink {
 public:
  explicit Findings(const Pair& pair) : line_(pair.line), train_(pair.train) {}
  // An error keeps its code, and keeps its position only when one was recorded.
  void error(const ErrorState& recorded) override { errors.push_back(finding(recorded)); }
  void warning(const Warning& w) override {
    // A tab in a keyword is the formatter's to take away.
    if (w.hint == kTabHint) return;
    // A warning keeps only where it stands, with code 0 and no position. Two warnings therefore
    // compare equal when they share path, line and field.
    warnings.push_back(at(w.at, false, 0, std::nullopt));
  }
  Finding finding(const ErrorState& e) const {
    return at(e.where, true, e.error_code,
              e.position_recorded ? std::optional(e.error_position) : std::nullopt);
  }

  std::vector<Finding> errors;
  std::vector<Finding> warnings;

 private:
  Finding at(const SourceLocation& where, bool error, std::int32_t code,
             std::optional<std::int32_t> position) const {
    // Any other path, such as an empty one, gets field -1.
    const FieldIndex* index = where.path == kLinePath    ? &line_
                              : where.path == kTrainPath ? &train_
                                                         : nullptr;
    const int field = index != nullptr ? index->field(where.line, where.column) : -1;
    // An empty path becomes "compile", which described prints as "about the compile".
    return {error, code, position, where.path.empty() ? "compile" : where.path, where.line, field};
  }

  FieldIndex line_;
  FieldIndex train_;
};

std::optional<std::string> first_difference(const std::vector<Finding>& before,
                                            const std::vector<Finding>& after) {
  // Errors are compared in order. If the original has one error and the formatted text has two
  // matching it first, a is at the end, and the message reads "nothing" against the second one.
  const auto [a, b] = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
  if (a == before.end() && b == after.end()) return std::nullopt;
  return "the check finds " + (a == before.end() ? std::string("nothing") : described(*a)) +
         " where the formatted text gives " +
         (b == after.end() ? std::string("nothing") : described(*b));
}

// Warnings of the formatted text that the text did not have.
std::optional<std::string> new_warning(std::vector<Finding> before, std::vector<Finding> after) {
  // The vectors are copies taken by value, so sorting leaves the caller's lists as they are.
  // set_difference keeps only the warnings found after formatting, so a lost warning is no
  // difference.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  std::vector<Finding> added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  if (added.empty()) return std::nullopt;
  return "the formatted text gives " + described(added.front()) + " that the text did not";
}

std::optional<std::string> same_findings(const Scenario& first, const Pair& before,
                                         const Pair& after, const ScenarioNames& names) {
  Findings a(before);
  Findings b(after);
  const Scenario second = compiled(after, names, CompileMode::kCompile, nullptr);
  // This runs only when the original failed, so a formatted text that compiles is a difference.
  if (!second.errors.failed()) return "the formatted text compiles where the text does not";
  // Each side's stopping error is mapped through its own text's FieldIndex, so an error whose
  // column moved within the same field still matches.
  if (!(a.finding(first.errors) == b.finding(second.errors))) {
    return "the compile stops at " + described(a.finding(first.errors)) +
           " where the formatted text stops at " + described(b.finding(second.errors));
  }
  // A second pass in check mode fills the sinks with every finding; the returned Scenarios are not
  // used.
  compiled(before, names, CompileMode::kCheck, &a);
  compiled(after, names, CompileMode::kCheck, &b);
  if (auto difference = first_difference(a.errors, b.errors)) return difference;
  return new_warning(a.warnings, b.warnings);
}

std::vector<std::uint8_t> joined(const std::vector<std::span<const std::uint8_t>>& parts) {
  std::vector<std::uint8_t> bytes;
  // Joining the parts compares only the bytes, not how they are split into spans.
  for (const auto part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

std::optional<std::string> same_bytes(const Scenario& first, const Pair& after,
                                      const ScenarioNames& names) {
  const Scenario second = compiled(after, names, CompileMode::kCompile, nullptr);
  if (second.errors.failed()) {
    return "the formatted text does not compile: error " +
           std::to_string(second.errors.error_code) + ": " + second.errors.explanation;
  }
  // Both sides are encoded with the same names, so only the compiled content can differ.
  const EncodedBuild a = encode_build(first, names.base_name, names.train_number);
  const EncodedBuild b = encode_build(second, names.base_name, names.train_number);
  // The files are compared in the order geometry, header, cells, and the first one that differs is
  // named.
  if (joined(a.geometry) != joined(b.geometry)) {
    return "the formatted text compiles to another " + geometry_file_name(names.base_name);
  }
  if (a.header != b.header) {
    return "the formatted text compiles to another " +
           header_file_name(names.base_name, names.train_number);
  }
  if (a.cells != b.cells) {
    return "the formatted text compiles to another " +
           cell_file_name(names.base_name, names.train_number);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> reading_difference(const FormatSubject& subject,
                                              std::string_view formatted) {
  const ScenarioNames names = names_of(subject);
  const Pair before = pair_of(subject, subject.text);
  const Pair after = pair_of(subject, formatted);
  const Scenario first = compiled(before, names, CompileMode::kCompile, nullptr);
  // An original that compiles is held to byte-identical output; a failing one is held to the same
  // findings.
  if (!first.errors.failed()) return same_bytes(first, after, names);
  return same_findings(first, before, after, names);
}

}  // namespace tracciato
