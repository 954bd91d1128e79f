#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/lsp/description_rows.h"
#include "commands/lsp/text_document.h"
#include "model/positions.h"

namespace tracciato::lsp {

// What the editor asks of a description besides its diagnostics, as plain values the
// protocol writes out. `text` is the description as the editor holds it (UTF-8);
// `kilometres` come from its line. Columns are UTF-16 units.

// A span of one line.
struct LineSpan {
  int line = 0;
  int start = 0;
  int end = 0;
  bool operator==(const LineSpan&) const = default;
};

// A station's platform as the compile placed it, by the station's position.
struct StationPlatform {
  std::int64_t position = 0;
  std::int64_t start = 0;
  std::int64_t end = 0;
};

struct Hover {
  std::string markdown;
  LineSpan span;
  bool operator==(const Hover&) const = default;
};

// The row under the cursor: its kind, position, cell and fields by name, and for a
// station its platform among `platforms`; nothing elsewhere. On a field, the field comes
// first: its name, its value as written and as stored, and its unit.
std::optional<Hover> hover(std::string_view text, bool train, const Position& at,
                           const LineKilometres& kilometres,
                           std::span<const StationPlatform> platforms = {});
std::optional<Hover> hover(const std::vector<TextRow>& rows, std::string_view text,
                           const Position& at, const LineKilometres& kilometres,
                           std::span<const StationPlatform> platforms = {});

// A row kind's fields as the editor shows them while one is written: the row as a
// label ("segnale, position, code, ..."), each field's place in it and its unit, range
// and storage, and the field the cursor is in.
struct SignatureField {
  int start = 0;  // UTF-16 columns in the label
  int end = 0;
  std::string documentation;
};
struct SignatureHelp {
  std::string label;
  std::string documentation;
  std::vector<SignatureField> fields;
  int active = 0;  // the field the cursor is in, from 0; the first on the keyword
};

// The fields of the row under the cursor; nothing off a row or on a row of no kind.
std::optional<SignatureHelp> signature_help(const std::vector<TextRow>& rows, std::string_view text,
                                            const Position& at);

enum class SymbolKind { kSection, kStation, kSignal, kSlowdown, kSignboard, kCurve };

// From a place to another, across lines.
struct TextSpan {
  Position start;
  Position end;
  bool operator==(const TextSpan&) const = default;
};

// A finding with an error code, where the editor shows it.
struct CodedFinding {
  TextSpan span;
  int code = 0;
};

// `hover` with each code of the findings whose range holds `at` explained as `tracciato
// explain` explains it; where the row gives no hover, one of the explanations alone,
// over the finding on `line` (UTF-8).
std::optional<Hover> explain_codes(std::optional<Hover> hover,
                                   std::span<const CodedFinding> findings, Position at,
                                   std::string_view line);

struct DocumentSymbol {
  std::string name;
  std::string detail;  // the place along the route, or empty
  SymbolKind kind = SymbolKind::kCurve;
  TextSpan whole;   // a row's line, or a section from its header to its last row
  LineSpan chosen;  // the row's line or the section's header
  std::vector<DocumentSymbol> children;
  bool operator==(const DocumentSymbol&) const = default;
};

// Each section with the stations, signals, slowdowns, signboards and curves under it,
// each named by what it is, its count among its kind and where it is: "signal 1/4 at
// 950 m".
std::vector<DocumentSymbol> document_symbols(std::string_view text, bool train,
                                             const LineKilometres& kilometres);
std::vector<DocumentSymbol> document_symbols(const std::vector<TextRow>& rows,
                                             std::string_view text,
                                             const LineKilometres& kilometres);

// Lines from a section's header to its last row, to fold.
struct FoldingRange {
  int first = 0;
  int last = 0;
  bool operator==(const FoldingRange&) const = default;
};
std::vector<FoldingRange> folding_ranges(std::string_view text);

// A note the editor shows within the text: a row's line kilometre at its end, a field's
// name before its value.
struct InlayHint {
  Position at;
  std::string label;
  bool field_name = false;  // else a place
  bool operator==(const InlayHint&) const = default;
};

// For the rows on lines [first, last]: the line kilometre at the end of each row that
// holds a position, with the metre its object lands on where the compile's rounding
// moves it; the fields' names before their values where `field_names`.
std::vector<InlayHint> inlay_hints(const std::vector<TextRow>& rows, int first, int last,
                                   const LineKilometres& kilometres, bool field_names);

struct CompletionItem {
  std::string label;
  std::string detail;
  std::string documentation;
  bool snippet = false;  // new_text holds placeholders
  LineSpan replaced;
  std::string new_text;
  bool operator==(const CompletionItem&) const = default;
};

// Row keywords of the section the cursor is in, where a keyword is being written: each
// replaces what is written of the row before the cursor, with its fields as a snippet
// where the editor takes `snippets`, else as plain text.
std::vector<CompletionItem> completion(std::string_view text, bool train, const Position& at,
                                       bool snippets);

// A diagnostic the editor asks to fix, as far as a fix reads it.
struct Fixable {
  LineSpan span;
  std::optional<std::string> keyword;  // the keyword a did-you-mean offers
  bool tab = false;                    // it names a tab
  std::vector<std::string> values;     // what its hint tells to write in its place
  std::optional<std::string> append;   // what its hint tells to write at the row's end
};

struct TextEdit {
  LineSpan span;
  std::string new_text;
};

struct Fix {
  std::string title;
  std::vector<std::size_t> fixes;  // the diagnostics it resolves, by their index
  bool preferred = false;
  std::vector<TextEdit> edits;
};

// Quick fixes for the diagnostics a request names: the keyword a did-you-mean offers,
// each value a hint tells to write, the fields a short row misses, a tab replaced by a
// space, one fix for every tab of a line.
std::vector<Fix> code_actions(std::string_view text, std::span<const Fixable> diagnostics);

// The kilometric progressives as a line description writes them.
LineKilometres kilometres_of(std::string_view line_text);
LineKilometres kilometres_of(const std::vector<TextRow>& line_rows);

}  // namespace tracciato::lsp
