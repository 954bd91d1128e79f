/*
 * Finds the stations, signals and signboards of a description that a search query names. A
 * lowered, trimmed query is read first as metres, then as a kilometre of the line that
 * LineKilometres turns into a route place, and otherwise as words. document_symbols supplies the
 * outline. A symbol of a wanted kind is kept when its row's first number lies near that place, or
 * when its lowered name holds the words.
 */
#include "commands/lsp/place_symbols.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace tracciato::lsp {

namespace {

// Strips spaces alone, not tabs; an empty or all-space view gives an empty one because
// find_last_not_of returns npos. For "  ab " from is 2 and to is 3, giving "ab".
std::string_view trimmed(std::string_view s) {
  const std::size_t from = std::min(s.find_first_not_of(' '), s.size());
  const std::size_t to = s.find_last_not_of(' ');
  return to == std::string_view::npos ? std::string_view() : s.substr(from, to + 1 - from);
}

// Lowers only A to Z; every other byte is kept as it is.
std::string lowered(std::string_view s) {
  std::string low(s);
  std::transform(low.begin(), low.end(), low.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return low;
}

// Digits alone, as many as a route's metres take.
std::optional<std::int64_t> whole_number(std::string_view s) {
  std::int64_t n = 0;
  // Nine digits at most keep the value far inside int64_t, so from_chars needs no check.
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::from_chars(s.data(), s.data() + s.size(), n);
  return n;
}

// "950", "950 m", "1,950 m": metres, with or without the outline's thousands commas.
std::optional<std::int64_t> metres_asked(std::string_view query) {
  // Commas are dropped wherever they stand, so "19,50 m" also gives 1950.
  if (query.ends_with('m')) query = trimmed(query.substr(0, query.size() - 1));
  std::string digits(query);
  std::erase(digits, ',');
  return whole_number(digits);
}

// "0+950", "km 0+950": a kilometre of the line, in metres.
std::optional<std::int64_t> kilometre_asked(std::string_view query) {
  // "2+050" gives 2050; "2+1050", "2+" and "+5" give nothing.
  if (query.starts_with("km")) query = trimmed(query.substr(2));
  const std::size_t plus = query.find('+');
  if (plus == std::string_view::npos) return std::nullopt;
  const auto km = whole_number(query.substr(0, plus));
  const auto m = whole_number(query.substr(plus + 1));
  if (!km || !m || *m >= 1000) return std::nullopt;
  return *km * 1000 + *m;
}

// What a query asks for: a place along the route, or words of a name.
struct Asked {
  std::optional<std::int64_t> place;
  bool by_place = false;
  std::string words;
};

// An empty query is neither a number nor holds a '+', so it falls to empty words, which every name
// contains.
Asked asked(std::string_view query, const LineKilometres& kilometres) {
  const std::string low = lowered(trimmed(query));
  if (const auto m = metres_asked(low)) return {m, true, {}};
  if (const auto km = kilometre_asked(low)) return {kilometres.route_at(*km), true, {}};
  return {std::nullopt, false, low};
}

bool wanted(SymbolKind kind) {
  return kind == SymbolKind::kStation || kind == SymbolKind::kSignal ||
         kind == SymbolKind::kSignboard;
}

// rows must be sorted by line for lower_bound; a line without a row gives nothing.
std::optional<std::int64_t> position_on(const std::vector<TextRow>& rows, int line) {
  const auto it = std::lower_bound(rows.begin(), rows.end(), line,
                                   [](const TextRow& r, int l) { return r.line < l; });
  if (it == rows.end() || it->line != line) return std::nullopt;
  return it->number(0);
}

bool names_it(const Asked& a, const DocumentSymbol& s, const std::vector<TextRow>& rows) {
  if (!a.by_place) return lowered(s.name).find(a.words) != std::string::npos;
  const auto p = position_on(rows, s.chosen.line);
  // The bounds are strict on both sides; a place query with no place or no row number matches
  // nothing and never falls back to words.
  return a.place && p && *p > *a.place - kCellLength && *p < *a.place + kCellLength;
}

}  // namespace

std::vector<PlaceSymbol> place_symbols(const std::vector<TextRow>& rows, std::string_view text,
                                       std::string_view query, const LineKilometres& kilometres) {
  const Asked a = asked(query, kilometres);
  std::vector<PlaceSymbol> found;
  const auto take = [&](const DocumentSymbol& s) {
    if (wanted(s.kind) && names_it(a, s, rows)) found.push_back({s.name, s.kind, s.chosen});
  };
  // Only top symbols and their direct children are searched, each parent ahead of its children.
  for (const DocumentSymbol& top : document_symbols(rows, text, kilometres)) {
    take(top);
    for (const DocumentSymbol& s : top.children) take(s);
  }
  return found;
}

}  // namespace tracciato::lsp
