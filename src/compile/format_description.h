#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_names.h"

namespace tracciato {

// One description to format, and the other one of its pair when it was found: the proof
// compiles the two together.
struct FormatSubject {
  DescriptionKind kind = DescriptionKind::kLine;
  std::string_view text;  // Windows-1252 bytes, as the file holds them
  std::optional<std::string_view> partner;
  ScenarioNames names;  // the pair's, as their file names give them
};

// Lines to format, 0-based and inclusive as an editor counts them: all by default.
struct LineRange {
  std::size_t first = 0;
  std::size_t last = std::numeric_limits<std::size_t>::max();
};

// The text with the fields of each whole row (row_lines.h) in `range` laid out in the
// writer's columns (row_layout.h): the keyword at the line's start, its tabs turned into
// blanks, each number right-aligned after its comma, the text field as written. Every
// other line and every line end stays byte for byte.
std::string lay_out_rows(std::string_view text, DescriptionKind kind, LineRange range = {});

struct Formatted {
  enum class Outcome {
    kUnchanged,  // already laid out so
    kFormatted,  // laid out, and proven to read the same
    kRefused,    // laid out, but the proof found a difference: the text stays
  };
  Outcome outcome = Outcome::kUnchanged;
  std::string text;     // the formatted text; the given one unless formatted
  std::string refusal;  // what the proof found, for a refused one
};

// How the rows are laid out: lay_out_rows, or in a test one that errs, which the proof
// must catch.
using LayOut = std::string (*)(std::string_view text, DescriptionKind kind, LineRange range);

// Lays the rows out and proves the result before it is given: the formatted text must
// compile to the very same bytes, or to the same findings where the pair does not
// compile (format_proof.h).
Formatted format_description(const FormatSubject& subject, LineRange range = {},
                             LayOut lay_out = lay_out_rows);

// A line the formatter changed: its index (0-based) and its new bytes, without the line
// end. Formatting changes no line's count or end, so two texts' lines pair one to one.
struct LineEdit {
  std::size_t line = 0;
  std::string text;
};
std::vector<LineEdit> line_edits(std::string_view before, std::string_view after);

}  // namespace tracciato
