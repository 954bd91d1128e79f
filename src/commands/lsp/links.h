#pragma once

#include <span>
#include <vector>

#include "commands/lsp/description_rows.h"
#include "commands/lsp/features.h"

namespace tracciato::lsp {

// The train's rows name places on the line; these links go from a row to the rows of
// either description that stand at its place.

enum class Side { kLine, kTrain };

// The rows of a scenario's two descriptions; either may be empty.
struct RowsOfPair {
  std::span<const TextRow> line;
  std::span<const TextRow> train;
};

// A row a link leads to: its description and its whole line.
struct RowLink {
  Side side = Side::kLine;
  LineSpan span;
  bool operator==(const RowLink&) const = default;
};

// The line rows at the place of the row on `line` of `from`: for a speed run the speed
// board in force where it starts; for a station the signboards on its platform and the
// gradients over it; for any other row with a position the speed boards and signboards
// in its cell or along its length, and the gradients over it. From a line row, the other
// line rows at its place.
std::vector<RowLink> definitions(const RowsOfPair& rows, Side from, int line);

// The train rows that refer to the place of the row on `line` of `from`: for a line row
// those whose definitions lead to it; for a train row the others at its place, in its
// cell or along its length. The row itself comes first where `declaration`.
std::vector<RowLink> references(const RowsOfPair& rows, Side from, int line, bool declaration);

}  // namespace tracciato::lsp
