#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "compile/row_kinds.h"
#include "model/file_names.h"

namespace tracciato {

// A line the compile reads as one row and nothing else: the row's keyword is the line's
// first field, each of its fields is a plain number (or blanks) or its text field, and
// its last field ends the line. Such a line reads the same whatever blanks stand around
// its commas.
struct RowLine {
  std::size_t start = 0;  // the line's first byte
  std::size_t end = 0;    // its line end, or the text's end
  const RowKind* kind = nullptr;
};

// The lines of a description the compile reads as whole rows, in order. The text is read
// as the compile reads it: past the lead-in up to "[generale]", each keyword tested
// against the row kinds of the section the reader is in, comment fields skipped. A row
// whose keyword names several kinds, that runs into the next line or leaves fields on its
// own, or whose number fields hold anything but a number is no whole row.
std::vector<RowLine> whole_row_lines(std::string_view text, DescriptionKind kind);

}  // namespace tracciato
