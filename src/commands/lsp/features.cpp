/*
 * Answers the editor's requests other than diagnostics from the rows that read_rows parses out of
 * a description. Each request either finds the row on the cursor's line or walks all rows, then
 * builds plain values whose columns are UTF-16 units, mapping bytes to columns with byte_of and
 * Utf16Cursor. Places along the route come from a LineKilometres that kilometres_of builds from
 * the line description's progressive rows. Where a value is stored other than as written,
 * stored_value tells how. Nothing is kept between calls: every answer is rebuilt from the text and
 * rows it is given.
 */
#include "commands/lsp/features.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "cli/code_help.h"
#include "commands/lsp/description_rows.h"
#include "compile/field_values.h"
#include "compile/row_checks.h"

namespace tracciato::lsp {

namespace {

// Positions far beyond any route would not fit a cell index.
constexpr std::int64_t kFurthest = 100'000'000;
// What a field's number can be at all.
constexpr std::int64_t kI32Low = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kI32High = std::numeric_limits<std::int32_t>::max();

// The metres always come first; the railway kilometre follows only where kilometre_at finds one
// for the position.
std::string place(std::int64_t p, const LineKilometres& kilometres) {
  const auto km = kilometres.kilometre_at(p);
  return km ? metres(p) + " · " + railway_kilometre(*km) : metres(p);
}

// The editor's outline: the rows an author looks for along the route.
enum class Symbol { kNone, kStation, kSignal, kSlowdown, kSignboard, kCurve };

// Only these five kinds enter the outline. Every other kind maps to kNone, which document_symbols
// skips.
Symbol symbol_of(const RowKind& kind) {
  switch (kind.id) {
    case RowId::kStation:
      return Symbol::kStation;
    case RowId::kSignal:
      return Symbol::kSignal;
    case RowId::kSlowdown:
      return Symbol::kSlowdown;
    case RowId::kSignboard:
      return Symbol::kSignboard;
    case RowId::kCurve:
      return Symbol::kCurve;
    default:
      return Symbol::kNone;
  }
}

// Where a row that holds a position is along the line: its kilometre, and the metre its
// object lands on where the compile's rounding to the cell moves it. Empty for a row
// with no position or a position beyond the route.
std::string landing(const TextRow& row, const LineKilometres& kilometres) {
  // A row gets no landing when its kind is placed nowhere, when its first field is not a number,
  // or when the position is negative or past kFurthest.
  const auto p = row.number(0);
  if (row.kind->placement == Placement::kNowhere || !p || *p < 0 || *p > kFurthest) return {};
  std::string text;
  if (const auto km = kilometres.kilometre_at(*p)) text = railway_kilometre(*km);
  const auto stored = stored_value(row.kind->fields.front(), *p);
  // The landing metre is added only where the compile's rounding stores a different value from the
  // one written.
  if (stored && stored->value && *stored->value != *p) {
    if (!text.empty()) text += " · ";
    text += "lands at " + metres(*stored->value);
  }
  return text;
}

// The cell the row's first field places it in, as the compile rounds it.
std::string cell_of(const TextRow& row, std::int64_t p) {
  // Empty where the first field's storage gives no cell.
  const auto stored = stored_value(row.kind->fields.front(), p);
  return stored && stored->cell ? " · cell " + std::to_string(*stored->cell) : "";
}

const TextRow* row_at(const std::vector<TextRow>& rows, int line) {
  const auto it =
      std::find_if(rows.begin(), rows.end(), [&](const TextRow& r) { return r.line == line; });
  return it == rows.end() || it->kind == nullptr ? nullptr : &*it;
}

std::string curve_shape(std::string_view keyword) {
  constexpr std::array<std::string_view, 6> kRadius = {"10,000", "5,000", "2,500",
                                                       "1,000",  "500",   "about 333"};
  // The first digit from 1 to 6 is the class and indexes kRadius from 0, so class 3 gives "2,500".
  // An s or S anywhere in the keyword makes the curve a left one.
  const std::size_t digit = keyword.find_first_of("123456");
  if (digit == std::string::npos) return "no class digit";
  const bool left = keyword.find_first_of("sS") != std::string::npos;
  return "class " + std::string(1, keyword[digit]) + ", radius " +
         std::string(kRadius[keyword[digit] - '1']) + " m, " + (left ? "left" : "right");
}

std::string two_digits(std::int64_t v) {
  // A value below 10 gets a leading zero, so 9 is shown as 09.
  return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string station_times(const TextRow& row) {
  // Fields 12 to 15 are read as the stop and the hours, minutes and seconds. If any is not a
  // number there is no text, and all four at zero mean a pass. For example, 30, 14, 9, 45 gives
  // "departs 14:09:45, stop 30".
  const auto stop = row.number(12);
  const auto h = row.number(13);
  const auto m = row.number(14);
  const auto s = row.number(15);
  if (!stop || !h || !m || !s) return {};
  if (*stop == 0 && *h == 0 && *m == 0 && *s == 0) return "passed without stopping";
  return "departs " + two_digits(*h) + ":" + two_digits(*m) + ":" + two_digits(*s) + ", stop " +
         std::to_string(*stop);
}

std::string heading(const TextRow& row, const LineKilometres& kilometres) {
  // The kind's name in bold, then its place and cell when the position is in range. A curve adds
  // its shape and a station adds its times.
  std::string text = "**" + std::string(row.kind->name) + "**";
  const auto p = row.number(0);
  if (row.kind->placement != Placement::kNowhere && p && *p >= 0 && *p <= kFurthest)
    text += " at " + place(*p, kilometres) + cell_of(row, *p);
  const Symbol symbol = symbol_of(*row.kind);
  if (symbol == Symbol::kCurve) text += " · " + curve_shape(row.fields[0].text);
  if (symbol == Symbol::kStation) {
    const std::string times = station_times(row);
    if (!times.empty()) text += " · " + times;
  }
  return text;
}

// Where the compile put the station's platform, read back from its record.
std::string platform(const TextRow& row, const LineKilometres& kilometres,
                     std::span<const StationPlatform> platforms) {
  const auto p = row.number(0);
  // The station's first field must equal a platform's position exactly. A station whose first
  // field is not a number never matches.
  const auto it = std::find_if(platforms.begin(), platforms.end(),
                               [&](const StationPlatform& s) { return p && s.position == *p; });
  if (it == platforms.end()) return {};
  return "\n\nplatform from " + place(it->start, kilometres) + " to " + place(it->end, kilometres);
}

std::string with_unit(const std::string& value, std::string_view unit) {
  return unit.empty() ? value : value + " " + std::string(unit);
}

// What the simulator gets where it is not what is written.
std::string stored_words(const TextRow& row, std::size_t k) {
  const auto written = row.number(k);
  // Values outside the 32-bit range give no words.
  if (!written || *written < kI32Low || *written > kI32High) return {};
  const FieldSpec& f = row.kind->fields[k];
  // A kilometre field counts as decreasing when the field after it holds 1.
  const bool decreasing = f.storage == Storage::kKilometre && row.number(k + 1) == 1;
  const auto stored = stored_value(f, *written, decreasing);
  if (!stored || !differs(*stored, *written)) return {};
  // A stored result with no value means the written one does not fit.
  if (!stored->value) return " · does not fit: the compile fails (error 25)";
  const std::string value = with_unit(thousands(*stored->value), f.unit);
  if (stored->cell) return " · goes to cell " + std::to_string(*stored->cell) + ", at " + value;
  return " · stored as " + value;
}

// Text as written, shown as a code span: its fence is longer than any run of backticks
// inside, so nothing in the text, a backtick included, is markup.
std::string code_span(const std::string& text) {
  // Each run of backticks is measured whole. For example, in "a``b" the longest run is 2, so the
  // fence is three backticks. The min turns npos, a run that reaches the end, into the text's
  // size.
  std::size_t longest = 0;
  for (std::size_t at = text.find('`'); at != std::string::npos; at = text.find('`', at)) {
    const std::size_t end = std::min(text.find_first_not_of('`', at), text.size());
    longest = std::max(longest, end - at);
    at = end;
  }
  const std::string fence(longest + 1, '`');
  // A space each side keeps a backtick at either end from joining the fence.
  const bool pad =
      text.front() == '`' || text.back() == '`' || (text.front() == ' ' && text.back() == ' ');
  const std::string space = pad ? " " : "";
  return fence + space + text + space + fence;
}

// The range the simulator's field holds, how it is stored and what it does.
std::string field_words(const FieldSpec& f) {
  return range_words(f) + "; " + std::string(storage_words(f.storage)) +
         (f.note.empty() ? "" : "; " + std::string(f.note));
}

// A field's value as written, with its unit, and as stored where that differs.
std::string value_words(const TextRow& row, std::size_t k) {
  const std::string value = row.text(k);
  return (value.empty() ? "*absent*" : with_unit(code_span(value), row.kind->fields[k].unit)) +
         stored_words(row, k);
}

// Each field by its name: the value as written and as stored, then the range the
// simulator's field holds, how it is stored and what it does.
std::string field_lines(const TextRow& row) {
  std::string text;
  // The loop runs over the kind's field specs, not over the fields written on the row.
  for (std::size_t k = 0; k < row.kind->fields.size(); ++k) {
    const FieldSpec& f = row.kind->fields[k];
    text += "\n- " + std::string(f.name) + ": " + value_words(row, k) + "\n  - " + field_words(f);
  }
  return text;
}

// The field of the row the cursor is in, from 1 after the keyword: past as many commas
// as are before it, or past the start of a field the compile reads at a blank
// ("orologio, 14 9 45"); the last field takes the rest of the line.
std::size_t field_at(const TextRow& row, std::string_view line, int character) {
  // The result counts from 1, with 0 meaning the keyword. Commas before the cursor give a first
  // count. Any non-empty field whose start is at or before the cursor raises it, so in "orologio,
  // 14 9 45" the "9" is field 2 although only one comma precedes it. The result is capped at the
  // kind's field count.
  const std::string_view before = line.substr(0, byte_of(line, character));
  std::size_t k = static_cast<std::size_t>(std::count(before.begin(), before.end(), ','));
  for (std::size_t i = 1; i < row.fields.size(); ++i)
    if (row.fields[i].start <= character && row.fields[i].start < row.fields[i].end)
      k = std::max(k, i);
  return std::min(k, row.kind->fields.size());
}

std::string_view line_of(std::string_view text, int line) {
  const std::vector<std::size_t> starts = line_starts(text);
  // A line outside the text gives an empty view.
  if (line < 0 || std::size_t(line) >= starts.size()) return {};
  return line_at(text, starts[std::size_t(line)]);
}

std::string_view symbol_word(Symbol s) {
  switch (s) {
    case Symbol::kStation:
      return "station";
    case Symbol::kSignal:
      return "signal";
    case Symbol::kSlowdown:
      return "slowdown";
    case Symbol::kSignboard:
      return "signboard";
    default:
      return "curve";
  }
}

// What the row says of itself besides its kind: a name, a text, a speed, a curve's keyword.
std::string symbol_words(const TextRow& row) {
  // A station gives its field 16 and a signboard its field 1. A slowdown gives field 1 with "km/h"
  // when that field is not empty, and a signal gives nothing. Any other kind, which here means a
  // curve, gives its keyword as written.
  switch (symbol_of(*row.kind)) {
    case Symbol::kStation:
      return row.text(16);
    case Symbol::kSignboard:
      return row.text(1);
    case Symbol::kSlowdown:
      return row.text(1).empty() ? "" : row.text(1) + " km/h";
    case Symbol::kSignal:
      return {};
    default:
      return std::string(row.fields[0].text);
  }
}

// "signal 1/4 at 950 m", "station 2/5 CITTÀ NUOVA at 5,000 m".
std::string symbol_name(const TextRow& row, int nth, int of) {
  // nth counts the row among the rows of its kind met so far, and of counts all rows of that kind
  // in the document.
  std::string name = std::string(symbol_word(symbol_of(*row.kind))) + " " + std::to_string(nth) +
                     "/" + std::to_string(of);
  const std::string words = symbol_words(row);
  if (!words.empty()) name += " " + words;
  const auto p = row.number(0);
  if (p && *p >= 0 && *p <= kFurthest) name += " at " + metres(*p);
  return name;
}

TextSpan whole_line(int line, int end) {
  return {{line, 0}, {line, end}};
}

// The section a line lies in, by the sections' headers; nothing before the first.
DocumentSymbol* section_of(std::vector<DocumentSymbol>& sections, int line) {
  // Each later header that lies above the line overwrites the match, so with sections in text
  // order the nearest header above wins.
  DocumentSymbol* found = nullptr;
  for (DocumentSymbol& s : sections)
    if (s.chosen.line < line) found = &s;
  return found;
}

SymbolKind symbol_kind(Symbol s) {
  // kNone maps to kSection; document_symbols skips kNone rows and gives kSection only to the
  // sections it builds itself.
  switch (s) {
    case Symbol::kNone:
      return SymbolKind::kSection;
    case Symbol::kStation:
      return SymbolKind::kStation;
    case Symbol::kSignal:
      return SymbolKind::kSignal;
    case Symbol::kSlowdown:
      return SymbolKind::kSlowdown;
    case Symbol::kSignboard:
      return SymbolKind::kSignboard;
    default:
      return SymbolKind::kCurve;
  }
}

std::string snippet(std::string_view keyword, const RowKind& row) {
  // Placeholders are numbered from 1 in field order, as in "kw, ${1:position}, ${2:code}", so the
  // editor tabs through the fields in turn.
  std::string text(keyword);
  for (std::size_t k = 0; k < row.fields.size(); ++k)
    text += ", ${" + std::to_string(k + 1) + ":" + std::string(row.fields[k].name) + "}";
  return text;
}

std::string fields_form(std::string_view keyword, const RowKind& row) {
  std::string text(keyword);
  for (const FieldSpec& f : row.fields) text += ", " + std::string(f.name);
  return text;
}

// Where a keyword is being written on a line: from the row's first character to the
// cursor; nothing on a header, a comment, or past the keyword among the fields.
std::optional<LineSpan> keyword_range(std::string_view text, const Position& at) {
  // A line outside the text gives no range.
  const std::vector<std::size_t> starts = line_starts(text);
  if (at.line < 0 || std::size_t(at.line) >= starts.size()) return std::nullopt;
  const std::string_view line = line_at(text, starts[std::size_t(at.line)]);
  const std::size_t lead = std::min(line.find_first_not_of(" \t"), line.size());
  // A header starts with '[' once leading blanks are skipped.
  if (line.substr(lead).starts_with('[')) return std::nullopt;
  // A cursor inside the leading blanks is moved to the first character, which leaves the range
  // empty.
  const std::size_t cursor = std::max(lead, byte_of(line, at.character));
  const std::string_view written = line.substr(lead, cursor - lead);
  // Once a comma or a dash is written before the cursor, the keyword is over and no completion is
  // offered.
  if (written.find_first_of(",-") != std::string_view::npos) return std::nullopt;
  Utf16Cursor columns(line);
  const int start = columns.column_of(lead);
  return LineSpan{at.line, start, columns.column_of(cursor)};
}

Fix keyword_fix(std::size_t index, const Fixable& d) {
  // A did-you-mean fix is always marked preferred. It replaces the diagnostic's span with the
  // offered keyword.
  return {"Write \"" + *d.keyword + "\"", {index}, true, {{d.span, *d.keyword}}};
}

// One fix for every tab of a line, whichever of its diagnostics named them.
std::optional<Fix> tab_fix(int line, std::vector<std::size_t> named, std::string_view text) {
  // The fix covers every tab on the line, including tabs that no diagnostic named. Each edit spans
  // one UTF-16 unit, since a tab is one. Columns come from Utf16Cursor, so multi-byte characters
  // before a tab shift it correctly.
  const std::vector<std::size_t> starts = line_starts(text);
  if (line < 0 || std::size_t(line) >= starts.size()) return std::nullopt;
  const std::string_view row = line_at(text, starts[std::size_t(line)]);
  std::vector<TextEdit> edits;
  Utf16Cursor columns(row);
  for (std::size_t i = row.find('\t'); i != std::string_view::npos; i = row.find('\t', i + 1)) {
    const int column = columns.column_of(i);
    edits.push_back({{line, column, column + 1}, " "});
  }
  // A line with no tabs, or a line outside the text, gives no fix. Tab fixes are never preferred.
  if (edits.empty()) return std::nullopt;
  return Fix{edits.size() == 1 ? "Replace the tab with a space" : "Replace the tabs with spaces",
             std::move(named), false, std::move(edits)};
}

}  // namespace

std::optional<Hover> hover(std::string_view text, bool train, const Position& at,
                           const LineKilometres& kilometres,
                           std::span<const StationPlatform> platforms) {
  // Parses the text into rows and defers to the overload that takes them, so a caller that already
  // holds the rows can skip the parse.
  return hover(read_rows(text, train), text, at, kilometres, platforms);
}

std::optional<Hover> hover(const std::vector<TextRow>& rows, std::string_view text,
                           const Position& at, const LineKilometres& kilometres,
                           std::span<const StationPlatform> platforms) {
  // Rows of no kind give no hover, as row_at skips them.
  const TextRow* row = row_at(rows, at.line);
  if (row == nullptr) return std::nullopt;
  std::string shown = heading(*row, kilometres);
  if (row->kind->id == RowId::kStation) shown += platform(*row, kilometres, platforms);
  shown += "\n" + field_lines(*row);
  const std::size_t k = field_at(*row, line_of(text, at.line), at.character);
  // On the keyword, or past the fields written on the row, the hover covers the whole row.
  if (k == 0 || k >= row->fields.size()) return Hover{shown, {row->line, 0, row->line_end}};
  // k counts from 1, so the field's spec is k - 1 while its written text is fields[k].
  const FieldSpec& f = row->kind->fields[k - 1];
  const std::string field = "**" + std::string(f.name) + "**: " + value_words(*row, k - 1) +
                            "\n\n" + field_words(f) + "\n\n---\n\n";
  // The last written field, or the kind's last field, reaches to the line's end, since the last
  // field takes the rest of the line.
  const bool rest = k + 1 == row->fields.size() || k == row->kind->fields.size();
  const int end = rest ? row->line_end : row->fields[k].end;
  return Hover{field + shown, {row->line, row->fields[k].start, end}};
}

std::optional<SignatureHelp> signature_help(const std::vector<TextRow>& rows, std::string_view text,
                                            const Position& at) {
  const TextRow* row = row_at(rows, at.line);
  if (row == nullptr) return std::nullopt;
  SignatureHelp help{std::string(row->kind->keyword), std::string(row->kind->name), {}, 0};
  for (const FieldSpec& f : row->kind->fields) {
    help.label += ", ";
    // The start is measured after the separator is added. For example, in "kw, position" the field
    // spans columns 4 to 12.
    const int start = utf16_length(help.label);
    help.label += f.name;
    help.fields.push_back({start, utf16_length(help.label), field_words(f)});
  }
  const std::size_t k = field_at(*row, line_of(text, at.line), at.character);
  // The cursor on the keyword marks the first field as active.
  help.active = k == 0 ? 0 : static_cast<int>(k - 1);
  return help;
}

std::vector<DocumentSymbol> document_symbols(std::string_view text, bool train,
                                             const LineKilometres& kilometres) {
  // Parses the text into rows and defers to the overload that takes them.
  return document_symbols(read_rows(text, train), text, kilometres);
}

std::vector<DocumentSymbol> document_symbols(const std::vector<TextRow>& rows,
                                             std::string_view text,
                                             const LineKilometres& kilometres) {
  // Sections go first as the top level, each running from its header to the end of its last line.
  std::vector<DocumentSymbol> top;
  const std::vector<std::size_t> starts = line_starts(text);
  for (const SectionLines& s : sections(text)) {
    const int end = utf16_length(line_at(text, starts[std::size_t(s.last)]));
    top.push_back({std::string(s.name),
                   "",
                   SymbolKind::kSection,
                   {{s.header.line, 0}, {s.last, end}},
                   {s.header.line, 0, s.header.end},
                   {}});
  }
  // Counts are taken over the whole document before any name is built, so each name can show its
  // total, as in "1/4".
  std::map<Symbol, int> counts;
  for (const TextRow& row : rows)
    if (row.kind != nullptr) ++counts[symbol_of(*row.kind)];
  std::map<Symbol, int> seen;
  for (const TextRow& row : rows) {
    const Symbol symbol = row.kind == nullptr ? Symbol::kNone : symbol_of(*row.kind);
    if (symbol == Symbol::kNone) continue;
    const auto p = row.number(0);
    // Rows above the first section header stay at the top level.
    DocumentSymbol* section = section_of(top, row.line);
    (section != nullptr ? section->children : top)
        .push_back({symbol_name(row, ++seen[symbol], counts[symbol]),
                    p && *p >= 0 && *p <= kFurthest ? place(*p, kilometres) : "",
                    symbol_kind(symbol),
                    whole_line(row.line, row.line_end),
                    {row.line, 0, row.line_end},
                    {}});
  }
  // A section with nothing to show is no help in the outline.
  std::erase_if(top, [](const DocumentSymbol& s) {
    return s.kind == SymbolKind::kSection && s.children.empty();
  });
  return top;
}

std::vector<InlayHint> inlay_hints(const std::vector<TextRow>& rows, int first, int last,
                                   const LineKilometres& kilometres, bool field_names) {
  std::vector<InlayHint> hints;
  // lower_bound needs the rows sorted by line so it can skip straight to the first one shown.
  const auto from = std::lower_bound(rows.begin(), rows.end(), first,
                                     [](const TextRow& r, int line) { return r.line < line; });
  for (auto row = from; row != rows.end() && row->line <= last; ++row) {
    if (row->kind == nullptr) continue;
    if (field_names) {
      // A name hint goes on each written, non-empty field from 1 on, labelled with the spec k - 1,
      // and never on more fields than the kind has.
      for (std::size_t k = 1; k < row->fields.size() && k <= row->kind->fields.size(); ++k) {
        if (row->fields[k].text.empty()) continue;
        hints.push_back({{row->line, row->fields[k].start},
                         std::string(row->kind->fields[k - 1].name) + ":",
                         true});
      }
    }
    const std::string place = landing(*row, kilometres);
    // The place hint sits at the row's end, after all its text.
    if (!place.empty()) hints.push_back({{row->line, row->line_end}, place, false});
  }
  return hints;
}

std::vector<FoldingRange> folding_ranges(std::string_view text) {
  std::vector<FoldingRange> ranges;
  for (const SectionLines& s : sections(text))
    if (s.last > s.header.line) ranges.push_back({s.header.line, s.last});
  return ranges;
}

std::vector<CompletionItem> completion(std::string_view text, bool train, const Position& at,
                                       bool snippets) {
  std::vector<CompletionItem> items;
  const auto replaced = keyword_range(text, at);
  // Where no keyword is being written, there are no items.
  if (!replaced) return items;
  for (const RowKind& row : rows_of(section_at(text, train, at.line))) {
    for (const std::string_view keyword : row.keywords) {
      // Every spelling of a kind's keyword gets its own item. Each shows the kind's fields in
      // plain form as its documentation, whichever text it inserts.
      items.push_back({std::string(keyword), std::string(row.name), fields_form(keyword, row),
                       snippets, *replaced,
                       snippets ? snippet(keyword, row) : std::string(keyword)});
    }
  }
  return items;
}

std::vector<Fix> code_actions(std::string_view text, std::span<const Fixable> diagnostics) {
  std::vector<Fix> fixes;
  // Tab diagnostics are grouped by line, so several on one line give one fix that names them all.
  // Because the map is walked by line, the tab fixes come after all the others, in line order.
  std::map<int, std::vector<std::size_t>> tabbed;  // each line's diagnostics that name a tab
  for (std::size_t i = 0; i < diagnostics.size(); ++i) {
    const Fixable& d = diagnostics[i];
    if (d.keyword) fixes.push_back(keyword_fix(i, d));
    // A value is preferred only where the hint offers no other.
    for (const std::string& value : d.values)
      fixes.push_back({"Write " + value, {i}, d.values.size() == 1, {{d.span, value}}});
    if (d.append) {
      // An empty span at the diagnostic's start turns the edit into an insertion there.
      const LineSpan end{d.span.line, d.span.start, d.span.start};
      fixes.push_back({"End the row with \"" + *d.append + "\"", {i}, true, {{end, *d.append}}});
    }
    if (d.tab) tabbed[d.span.line].push_back(i);
  }
  for (auto& [line, named] : tabbed) {
    if (auto fix = tab_fix(line, std::move(named), text)) fixes.push_back(std::move(*fix));
  }
  return fixes;
}

LineKilometres kilometres_of(std::string_view line_text) {
  return kilometres_of(read_rows(line_text, false));
}

LineKilometres kilometres_of(const std::vector<TextRow>& line_rows) {
  // Slots that no row fills stay zero-initialised.
  std::array<KilometricProgressive, 3> written{};
  for (const TextRow& row : line_rows) {
    // Only rows in the line description's general section count.
    if (row.kind == nullptr || row.section != Section::kLineGeneral) continue;
    // A keyword names the first progressive the compiler tests it against.
    std::size_t k = 0;
    switch (row.kind->id) {
      case RowId::kProgressiveUno:
        k = 0;
        break;
      case RowId::kProgressiveDue:
        k = 1;
        break;
      case RowId::kProgressiveTre:
        k = 2;
        break;
      default:
        continue;
    }
    // A later row of the same kind replaces an earlier one. A missing number reads as 0, and a
    // third field holding exactly 1 sets the flag.
    written[k] = {static_cast<std::int32_t>(row.number(0).value_or(0)),
                  static_cast<std::int32_t>(row.number(1).value_or(0)),
                  row.number(2).value_or(0) == 1};
  }
  return LineKilometres(written);
}

namespace {

bool holds(const TextSpan& span, Position at) {
  // Positions compare by line and then by character. Both ends are inclusive, so a cursor right
  // after a finding still counts as in it.
  const auto key = [](Position p) { return std::pair(p.line, p.character); };
  return key(span.start) <= key(at) && key(at) <= key(span.end);
}

}  // namespace

std::optional<Hover> explain_codes(std::optional<Hover> hover,
                                   std::span<const CodedFinding> findings, Position at,
                                   std::string_view line) {
  constexpr std::string_view kRule = "\n\n---\n\n";
  std::string told;
  std::set<int> codes;
  const CodedFinding* first = nullptr;
  for (const CodedFinding& f : findings) {
    const ErrorCodeInfo* info = error_code_info(f.code);
    // Codes with no entry are skipped, and a code that several findings share is explained only
    // once.
    if (info == nullptr || !holds(f.span, at) || !codes.insert(f.code).second) continue;
    if (first == nullptr) first = &f;
    told += std::string(kRule) + "**explain code " + std::to_string(f.code) + "**\n\n```text\n" +
            code_explanation(*info) + "```";
  }
  if (first == nullptr) return hover;
  if (hover) {
    hover->markdown += told;
    return hover;
  }
  const TextSpan& s = first->span;
  // Without a hover from the row, the leading rule is dropped and the range is clipped to the
  // cursor's line. A finding that starts on an earlier line starts at column 0, and one that ends
  // on a later line ends at the line's UTF-16 length.
  return Hover{told.substr(kRule.size()),
               {at.line, s.start.line == at.line ? s.start.character : 0,
                s.end.line == at.line ? s.end.character : utf16_length(line)}};
}

}  // namespace tracciato::lsp
