#include "commands/lsp/diagnostics.h"

#include <cctype>

#include "base/cp1252.h"
#include "commands/lsp/description_rows.h"
#include "commands/lsp/text_document.h"
#include "textio/field_reader.h"

namespace tracciato::lsp {

namespace {

using nlohmann::json;

json position(int line, int character) {
  return {{"line", line}, {"character", character}};
}

// How findings' places become the editor's ranges, over the findings of one check.
struct Places {
  const EditorView& editor;
  Utf16Columns columns;
  // The section header of each file with a finding about the whole file.
  std::map<std::string, std::optional<HeaderLine>> headers;
};

json whole_file_range(const std::string& path, Places& places) {
  auto found = places.headers.find(path);
  if (found == places.headers.end()) {
    const std::string text = path.empty() ? std::string() : places.editor.text(path);
    found = places.headers.emplace(path, general_header(text)).first;
  }
  const auto& header = found->second;
  if (!header) return {{"start", position(0, 0)}, {"end", position(0, 0)}};
  return {{"start", position(header->line, 0)}, {"end", position(header->line, header->end)}};
}

// The range of a place: the field, the whole row where no field is named, the section's
// header where the finding is about the whole file, else the file's start.
json range_of(const SourceLocation& at, Places& places) {
  if (at.line <= 0) return whole_file_range(at.path, places);
  const EditorView& editor = places.editor;
  Utf16Columns& columns = places.columns;
  const auto open = editor.line(at.path, at.line);
  const std::string quoted = open ? std::string() : cp1252_to_utf8(at.source);
  const std::string_view line = open ? *open : quoted;
  // A kept window of a long line starts at `source_from`: each byte before it is one
  // character of Windows-1252, one UTF-16 unit.
  const int from = open ? 0 : at.source_from;
  const auto column = [&](int byte_column) {
    return open ? columns.of(line, byte_column) : from + utf16_column(line, byte_column - from);
  };
  const int row = at.line - 1;
  if (at.column <= 0)
    return {{"start", position(row, 0)}, {"end", position(row, from + utf16_length(line))}};
  const int end = std::max(at.end_column, at.column + 1);
  return {{"start", position(row, column(at.column))}, {"end", position(row, column(end))}};
}

std::string message_of(const Finding& f) {
  std::string text = cp1252_to_utf8(f.message);
  if (!f.hint.empty()) text += "\nhelp: " + cp1252_to_utf8(f.hint);
  if (f.code != 0) text += "\nsee `tracciato explain " + std::to_string(f.code) + "`";
  return text;
}

json related(const Finding& f, Places& places) {
  json notes = json::array();
  for (const Note& n : f.notes) {
    if (n.at.path.empty()) continue;
    notes.push_back(
        {{"location", {{"uri", places.editor.uri(n.at.path)}, {"range", range_of(n.at, places)}}},
         {"message", cp1252_to_utf8(n.text)}});
  }
  return notes;
}

// Whether a hint's value is numbers alone: "80", "-5", "14, 9, 45".
bool numbers_alone(std::string_view value) {
  return !value.empty() &&
         (std::isdigit(static_cast<unsigned char>(value.front())) != 0 || value.front() == '-') &&
         value.find_first_not_of("0123456789-, ") == std::string_view::npos;
}

// The values a hint tells the author to write in place of the finding's text: "...: write
// 80 or 81", "...: write 14, 9, 45", "write the number without a plus sign: 30". None
// where it tells no value, or words rather than numbers.
std::vector<std::string> written_values(std::string_view hint) {
  std::size_t from = std::string_view::npos;
  for (const std::string_view lead : {": write ", "; write "}) {
    const std::size_t at = hint.rfind(lead);
    if (at != std::string_view::npos && (from == std::string_view::npos || at > from))
      from = at + lead.size();
  }
  if (from == std::string_view::npos && hint.starts_with("write ")) {
    const std::size_t colon = hint.rfind(": ");
    if (colon != std::string_view::npos) from = colon + 2;
  }
  if (from == std::string_view::npos) return {};
  std::string_view told = hint.substr(from);
  told = told.substr(0, told.find(" if "));
  std::vector<std::string> values;
  for (std::size_t start = 0;;) {
    const std::size_t end = told.find(" or ", start);
    const std::string_view value = told.substr(start, end - start);
    if (!numbers_alone(value)) return {};
    values.emplace_back(value);
    if (end == std::string_view::npos) return values;
    start = end + 4;
  }
}

// The fields a hint tells to write at a short row's end: `write ", 0" at the row's end`.
std::optional<std::string> appended_fields(std::string_view hint) {
  constexpr std::string_view kLead = "write \"";
  constexpr std::string_view kTail = "\" at the row's end";
  const std::size_t tail = hint.rfind(kTail);
  if (tail == std::string_view::npos) return std::nullopt;
  const std::size_t lead = hint.rfind(kLead, tail);
  if (lead == std::string_view::npos) return std::nullopt;
  return std::string(hint.substr(lead + kLead.size(), tail - lead - kLead.size()));
}

// What a quick fix needs: the keyword a did-you-mean offers, the values a hint tells to
// write, the fields a short row misses, or that a tab is to go.
json fix_data(const std::string& hint) {
  json data = {{"hint", cp1252_to_utf8(hint)}};
  if (auto values = written_values(hint); !values.empty()) data["write"] = values;
  if (auto fields = appended_fields(hint)) data["append"] = *fields;
  constexpr std::string_view kMeant = "did you mean \"";
  if (hint.starts_with(kMeant) && hint.ends_with("\"?")) {
    data["keyword"] = cp1252_to_utf8(hint.substr(kMeant.size(), hint.size() - kMeant.size() - 2));
  }
  if (hint == kTabHint) data["tab"] = true;
  return data;
}

json diagnostic(const Finding& f, Places& places) {
  json d = {{"range", range_of(f.where, places)},
            {"severity", f.error ? 1 : 2},
            {"source", "tracciato"},
            {"message", message_of(f)}};
  if (f.code != 0) d["code"] = f.code;
  const json notes = related(f, places);
  if (!notes.empty()) d["relatedInformation"] = notes;
  if (!f.hint.empty()) d["data"] = fix_data(f.hint);
  return d;
}

std::string plural(std::size_t n, const std::string& one) {
  return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

// The findings of a file past those published.
struct LeftOut {
  std::size_t errors = 0;
  std::size_t warnings = 0;
};

// One diagnostic counting the findings left out, where the last published one is, so that
// it shows where the list stops.
json left_out(const LeftOut& l, const json& last) {
  return {{"range", last.at("range")},
          {"severity", l.errors > 0 ? 1 : 2},
          {"source", "tracciato"},
          {"message", "and " + plural(l.errors + l.warnings, "more finding") + " (" +
                          plural(l.errors, "error") + ", " + plural(l.warnings, "warning") +
                          ") after the first " + std::to_string(kMostDiagnosticsPerFile) +
                          " are not shown here (tracciato check --format json lists every "
                          "one)"}};
}

}  // namespace

std::map<std::string, json> diagnostics_by_path(const FindingList& findings,
                                                const EditorView& editor) {
  std::map<std::string, json> by_path;
  std::map<std::string, LeftOut> left;
  Places places{editor, {}, {}};
  for (const Finding& f : findings.findings()) {
    json& list = by_path[f.where.path];
    if (list.is_null()) list = json::array();
    if (list.size() < kMostDiagnosticsPerFile) {
      list.push_back(diagnostic(f, places));
      continue;
    }
    LeftOut& l = left[f.where.path];
    (f.error ? l.errors : l.warnings) += 1;
  }
  for (const auto& [path, l] : left) by_path[path].push_back(left_out(l, by_path[path].back()));
  return by_path;
}

}  // namespace tracciato::lsp

namespace tracciato::lsp {

json unsaved_characters(std::string_view text) {
  const std::vector<UnsavedCharacter> unsaved = unsaved_in(text);
  json found = json::array();
  for (const UnsavedCharacter& u : unsaved) {
    if (found.size() == kMostDiagnosticsPerFile) {
      found.push_back({{"range", found.back()["range"]},
                       {"severity", 2},
                       {"source", "tracciato"},
                       {"message", std::to_string(unsaved.size() - found.size()) +
                                       " more characters cannot be saved in Windows-1252"}});
      break;
    }
    found.push_back(
        {{"range", {{"start", position(u.line, u.start)}, {"end", position(u.line, u.end)}}},
         {"severity", 2},
         {"source", "tracciato"},
         {"message", "\"" + std::string(u.character) +
                         "\" cannot be saved in the descriptions' encoding, Windows-1252: it "
                         "is saved as \"?\""}});
  }
  return found;
}

}  // namespace tracciato::lsp
