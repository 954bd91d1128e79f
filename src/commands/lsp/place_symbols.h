#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "commands/lsp/description_rows.h"
#include "commands/lsp/features.h"
#include "model/positions.h"

namespace tracciato::lsp {

// A station, signal or signboard, named as the outline names it.
struct PlaceSymbol {
  std::string name;
  SymbolKind kind = SymbolKind::kStation;
  LineSpan span;
  bool operator==(const PlaceSymbol&) const = default;
};

// The stations, signals and signboards of a description that `query` names: by a metre
// ("950", "950 m") or a kilometre of the line ("0+950", "km 0+950"), within a cell's
// length of it; else by words of their names, in any case. All of them for an empty
// query.
std::vector<PlaceSymbol> place_symbols(const std::vector<TextRow>& rows, std::string_view text,
                                       std::string_view query, const LineKilometres& kilometres);

}  // namespace tracciato::lsp
