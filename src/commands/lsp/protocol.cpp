/*
 * Converts between the protocol's JSON and the features' own types. Incoming positions, settings
 * and diagnostics are read into Position, flags, CodedFinding and Fixable values. Each feature's
 * answer goes out through its own to_json overload. Negative coordinates raise InvalidParams,
 * while missing or mistyped fields raise the JSON library's exceptions from at() and get(). The
 * server turns both kinds of exception into invalid-params errors for a request, or into logged
 * messages for a notification.
 */
#include "commands/lsp/protocol.h"

#include <climits>
#include <cstdint>

#include "base/cp1252.h"
#include "commands/lsp/file_uri.h"

namespace tracciato::lsp {

namespace {

using nlohmann::json;

// The editor's symbol kinds, chosen for their icons.
constexpr int kSymbolSection = 3;     // namespace
constexpr int kSymbolStation = 5;     // class
constexpr int kSymbolSignal = 24;     // event
constexpr int kSymbolSlowdown = 25;   // operator
constexpr int kSymbolSignboard = 15;  // string
constexpr int kSymbolCurve = 12;      // function
// These values are the protocol's own numbers: completion item kind, inlay hint kinds and insert
// text formats.
constexpr int kCompletionKeyword = 14;
constexpr int kHintType = 1;
constexpr int kHintParameter = 2;
constexpr int kPlainText = 1;
constexpr int kSnippet = 2;

// Document changes arrive whole or as ranges; the ranges are kept and applied in order.
constexpr int kIncrementalSync = 2;

// Lines and characters are unsigned 32-bit numbers; a place beyond what a document can
// hold is past its end, where it is clamped as any such place is.
int coordinate(const json& n) {
  // The library parses a non-negative integer as unsigned, so this branch is tried first;
  // 5000000000 becomes INT_MAX.
  if (n.is_number_unsigned()) {
    return static_cast<int>(std::min<std::uint64_t>(n.get<std::uint64_t>(), INT_MAX));
  }
  if (n.is_number_float()) {
    const double d = n.get<double>();
    if (d < 0) throw InvalidParams("a position holds a negative number");
    // A float is truncated, so 3.7 reads as 3.
    return d >= INT_MAX ? INT_MAX : static_cast<int>(d);
  }
  // The only numbers left here are signed negatives, which are refused. A non-number makes get
  // throw the library's type error.
  const auto v = n.get<std::int64_t>();
  if (v < 0) throw InvalidParams("a position holds the negative number " + std::to_string(v));
  return static_cast<int>(std::min<std::int64_t>(v, INT_MAX));
}

int symbol_kind(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::kSection:
      return kSymbolSection;
    case SymbolKind::kStation:
      return kSymbolStation;
    case SymbolKind::kSignal:
      return kSymbolSignal;
    case SymbolKind::kSlowdown:
      return kSymbolSlowdown;
    case SymbolKind::kSignboard:
      return kSymbolSignboard;
    case SymbolKind::kCurve:
      break;
  }
  // kCurve, and any value outside the listed cases, gets the function icon.
  return kSymbolCurve;
}

json edits_of(const Fix& fix) {
  json edits = json::array();
  for (const TextEdit& e : fix.edits)
    edits.push_back({{"range", to_json(e.span)}, {"newText", e.new_text}});
  return edits;
}

}  // namespace

std::string path_of(const nlohmann::json& params) {
  // at() throws when textDocument or uri is missing; a URI that names no file gives an empty path,
  // which open() treats as nothing to open.
  const auto path = path_of_uri(params.at("textDocument").at("uri").get<std::string>());
  return path.value_or("");
}

Position position_of(const json& p) {
  return {coordinate(p.at("line")), coordinate(p.at("character"))};
}

std::optional<bool> field_names_setting(const json& options) {
  const json::json_pointer at("/tracciato/inlayHints/fieldNames");
  // The setting counts only when it is a boolean: {"fieldNames": "yes"} gives nothing, so the
  // caller keeps its default or earlier value.
  if (!options.is_object() || !options.contains(at) || !options[at].is_boolean())
    return std::nullopt;
  return options[at].get<bool>();
}

json capabilities() {
  // Saves are announced without their text. A comma triggers signature help, and completion takes
  // no options.
  return {{"textDocumentSync",
           {{"openClose", true}, {"change", kIncrementalSync}, {"save", {{"includeText", false}}}}},
          {"hoverProvider", true},
          {"signatureHelpProvider", {{"triggerCharacters", {","}}}},
          {"documentSymbolProvider", true},
          {"foldingRangeProvider", true},
          {"inlayHintProvider", true},
          {"completionProvider", json::object()},
          {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
          {"documentFormattingProvider", true},
          {"documentRangeFormattingProvider", true},
          {"definitionProvider", true},
          {"referencesProvider", true},
          {"workspaceSymbolProvider", true}};
}

// A LineSpan lies on one line, so both ends share span.line.
json to_json(const LineSpan& span) {
  return {{"start", {{"line", span.line}, {"character", span.start}}},
          {"end", {{"line", span.line}, {"character", span.end}}}};
}

json to_json(const std::optional<Hover>& hover) {
  // No hover is sent as JSON null, the protocol's empty result.
  if (!hover) return nullptr;
  return {{"contents", {{"kind", "markdown"}, {"value", hover->markdown}}},
          {"range", to_json(hover->span)}};
}

json to_json(const std::optional<SignatureHelp>& help) {
  if (!help) return nullptr;
  json fields = json::array();
  // Each parameter label is a pair of character offsets into the signature's label, not text.
  for (const SignatureField& f : help->fields) {
    fields.push_back({{"label", {f.start, f.end}}, {"documentation", f.documentation}});
  }
  // Only one signature is sent, so activeSignature is always 0, and the active field is given both
  // inside it and at the top.
  return {{"signatures", json::array({{{"label", help->label},
                                       {"documentation", help->documentation},
                                       {"parameters", std::move(fields)},
                                       {"activeParameter", help->active}}})},
          {"activeSignature", 0},
          {"activeParameter", help->active}};
}

json to_json(const Position& p) {
  return {{"line", p.line}, {"character", p.character}};
}

json to_json(const TextSpan& span) {
  return {{"start", to_json(span.start)}, {"end", to_json(span.end)}};
}

json to_json(std::span<const DocumentSymbol> symbols) {
  json list = json::array();
  for (const DocumentSymbol& s : symbols) {
    json symbol = {{"name", s.name},
                   {"detail", s.detail},
                   {"kind", symbol_kind(s.kind)},
                   {"range", to_json(s.whole)},
                   {"selectionRange", to_json(s.chosen)}};
    // Children are nested by recursing through this same overload; an empty children list is left
    // out rather than sent as [].
    if (!s.children.empty()) symbol["children"] = to_json(s.children);
    list.push_back(std::move(symbol));
  }
  return list;
}

json to_json(std::span<const InlayHint> hints) {
  json list = json::array();
  for (const InlayHint& h : hints) {
    // A field name sits before its value and is padded on the right; any other hint is padded on
    // the left.
    list.push_back({{"position", to_json(h.at)},
                    {"label", h.label},
                    {"kind", h.field_name ? kHintParameter : kHintType},
                    {h.field_name ? "paddingRight" : "paddingLeft", true}});
  }
  return list;
}

json to_json(std::span<const FoldingRange> ranges) {
  json list = json::array();
  for (const FoldingRange& r : ranges)
    list.push_back({{"startLine", r.first}, {"endLine", r.last}, {"kind", "region"}});
  return list;
}

json to_json(std::span<const CompletionItem> items) {
  json list = json::array();
  for (const CompletionItem& i : items) {
    // Every item is shown as a keyword. Its textEdit replaces i.replaced, and snippet syntax is
    // used only when the item is marked as a snippet.
    list.push_back({{"label", i.label},
                    {"kind", kCompletionKeyword},
                    {"detail", i.detail},
                    {"documentation", i.documentation},
                    {"insertTextFormat", i.snippet ? kSnippet : kPlainText},
                    {"textEdit", {{"range", to_json(i.replaced)}, {"newText", i.new_text}}}});
  }
  return list;
}

json to_json(std::span<const Fix> fixes, const std::string& uri, const json& diagnostics) {
  json actions = json::array();
  for (const Fix& fix : fixes) {
    json resolved = json::array();
    // fix.fixes holds indices into the request's own diagnostics. An index past their end makes
    // at() throw, which the server answers as malformed parameters.
    for (const std::size_t i : fix.fixes) resolved.push_back(diagnostics.at(i));
    json action = {{"title", fix.title},
                   {"kind", "quickfix"},
                   {"diagnostics", std::move(resolved)},
                   {"edit", {{"changes", {{uri, edits_of(fix)}}}}}};
    // isPreferred is left out unless it is set.
    if (fix.preferred) action["isPreferred"] = true;
    actions.push_back(std::move(action));
  }
  return actions;
}

json to_json(std::span<const RowLink> links, const std::string& line_uri,
             const std::string& train_uri) {
  json list = json::array();
  for (const RowLink& l : links) {
    list.push_back(
        {{"uri", l.side == Side::kLine ? line_uri : train_uri}, {"range", to_json(l.span)}});
  }
  return list;
}

json to_json(std::span<const PlaceSymbol> symbols, const std::string& uri,
             const std::string& container) {
  json list = json::array();
  for (const PlaceSymbol& s : symbols) {
    list.push_back({{"name", s.name},
                    {"kind", symbol_kind(s.kind)},
                    {"location", {{"uri", uri}, {"range", to_json(s.span)}}},
                    {"containerName", container}});
  }
  return list;
}

json to_json(std::span<const LineEdit> edits, const TextDocument& document) {
  json list = json::array();
  for (const LineEdit& e : edits) {
    // The range reaches the line's UTF-16 length and no further, so the line end stays. A line the
    // document lacks gives an empty range at character 0.
    const int line = static_cast<int>(e.line);
    const int end = utf16_length(document.line(line).value_or(""));
    list.push_back({{"range", to_json(TextSpan{{line, 0}, {line, end}})},
                    {"newText", cp1252_to_utf8(e.text)}});
  }
  return list;
}

std::vector<CodedFinding> coded_findings_of(const json& diagnostics) {
  std::vector<CodedFinding> coded;
  for (const json& d : diagnostics) {
    // A diagnostic whose code is missing, or is a string, is skipped; a code is read only when it
    // is an integer.
    if (!d.contains("code") || !d["code"].is_number_integer()) continue;
    const json& range = d.at("range");
    coded.push_back(
        {{position_of(range.at("start")), position_of(range.at("end"))}, d["code"].get<int>()});
  }
  return coded;
}

std::vector<Fixable> fixables_of(const json& diagnostics) {
  std::vector<Fixable> fixables;
  for (const json& d : diagnostics) {
    const json& range = d.at("range");
    const Position start = position_of(range.at("start"));
    const Position end = position_of(range.at("end"));
    Fixable f;
    f.span = {start.line, start.character, end.line == start.line ? end.character : INT_MAX};
    // With no data, every field of the fix keeps its default; tab is false unless data says
    // otherwise.
    const json data = d.value("data", json::object());
    if (data.contains("keyword")) f.keyword = data["keyword"].get<std::string>();
    f.tab = data.value("tab", false);
    if (data.contains("write")) f.values = data["write"].get<std::vector<std::string>>();
    if (data.contains("append")) f.append = data["append"].get<std::string>();
    fixables.push_back(std::move(f));
  }
  return fixables;
}

}  // namespace tracciato::lsp
