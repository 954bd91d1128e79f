#pragma once

#include <cstddef>

#include "compile/row_kinds.h"

namespace tracciato {

// The columns a description's rows are laid out in, as the decompiler writes them and
// the formatter aligns them: each number right-aligned after its comma in at least its
// field's width, a wider number taking what it needs; a text field keeps what follows
// its comma as it was written. The embedded train description is laid out so.

// The width of field `k` of `row` (1: the first after the keyword); 0 for its text
// field and past its fields.
int column_width(RowId row, std::size_t k);

}  // namespace tracciato
