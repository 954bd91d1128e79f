#include "commands/lsp/description_rows.h"

#include <charconv>
#include <optional>

#include "base/cp1252.h"
#include "commands/lsp/text_document.h"
#include "textio/field_reader.h"
#include "textio/keyword.h"

namespace tracciato::lsp {

namespace {

// Blanks are spaces alone, as the compile reads them: a tab is part of its field.
std::string_view trimmed(std::string_view s, std::size_t& lead) {
  lead = 0;
  while (lead < s.size() && s[lead] == ' ') ++lead;
  std::size_t end = s.size();
  while (end > lead && (s[end - 1] == ' ' || s[end - 1] == '\r')) --end;
  return s.substr(lead, end - lead);
}

// A field after the keyword that the kind reads as a number.
bool number_field(const RowKind* kind, std::size_t k) {
  return kind != nullptr && k >= 1 && k <= kind->fields.size() &&
         kind->fields[k - 1].storage != Storage::kText;
}

// Where each character of a UTF-8 line starts, and one past the last: the reader counts a
// Windows-1252 byte a character.
std::vector<std::size_t> character_starts(std::string_view line) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < line.size(); ++i)
    if ((static_cast<unsigned char>(line[i]) & 0xC0U) != 0x80U) starts.push_back(i);
  starts.push_back(line.size());
  return starts;
}

// Field k of a row as the compile's reader reads it: a number where the kind takes one,
// else text; a number it refuses is read to its field's end. Its span either way.
FieldSpan read_field(FieldReader& reader, const RowKind* kind, std::size_t k) {
  reader.begin_row();  // the field read next is the row's field 1
  try {
    if (number_field(kind, k))
      reader.read_number();
    else
      reader.read_text();
  } catch (const UnexpectedFailure&) {
    if (!reader.at_end()) reader.read_text();  // the rest of the refused field
  }
  return reader.row_field(1);
}

// The fields of a line, read one line alone as the compile reads a row of `kind`: the
// editor points at one line, where the compile lets a row run on. Each field trimmed of
// blanks, with its UTF-16 columns.
std::vector<TextField> split(std::string_view line, const RowKind* kind) {
  const std::vector<std::size_t> at = character_starts(line);
  const std::string bytes = utf8_to_cp1252(line);
  FieldReader reader(bytes);
  Utf16Cursor columns(line);
  std::vector<TextField> fields;
  const auto add = [&](std::size_t from, std::size_t to) {
    while (to > from && (bytes[to - 1] == ' ' || bytes[to - 1] == '\r')) --to;
    fields.push_back({line.substr(at[from], at[to] - at[from]), columns.column_of(at[from]),
                      columns.column_of(at[to])});
  };
  while (!reader.at_end()) {
    const FieldSpan span = read_field(reader, kind, fields.size());
    add(static_cast<std::size_t>(span.column - 1), static_cast<std::size_t>(span.end_column - 1));
  }
  // A comma that ends the text opens a field the author has yet to write.
  if (!bytes.empty() && bytes.back() == ',') add(bytes.size(), bytes.size());
  return fields;
}

bool header(std::string_view keyword) {
  return contains_exact(keyword, "[") && contains_exact(keyword, "]");
}

// Walks the lines: f(line number, line text, section) for every line.
template <typename F>
void for_each_line(std::string_view text, bool train, F&& f) {
  Section section = train ? Section::kTrain : Section::kLineGeneral;
  bool general_seen = false;
  int number = 0;
  for (const std::size_t start : line_starts(text)) {
    const std::string_view line = line_at(text, start);
    std::size_t lead = 0;
    const std::string_view first = trimmed(line.substr(0, line.find(',')), lead);
    if (!train && header(first)) {
      if (general_seen) section = Section::kLineObjects;
      general_seen = general_seen || contains_any_case(first, "generale");
    }
    f(number++, line, section);
  }
}

}  // namespace

std::optional<std::int64_t> TextRow::number(std::size_t k) const {
  if (k + 1 >= fields.size()) return std::nullopt;
  const std::string_view t = fields[k + 1].text;
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
  return v;
}

std::string TextRow::text(std::size_t k) const {
  if (k + 1 >= fields.size()) return {};
  const bool rest = kind != nullptr && k + 1 == kind->fields.size() &&
                    kind->fields.back().storage == Storage::kText;
  std::string joined(fields[k + 1].text);
  for (std::size_t i = k + 2; rest && i < fields.size(); ++i) {
    joined += ", ";
    joined += fields[i].text;
  }
  return joined;
}

std::vector<TextRow> read_rows(std::string_view text, bool train) {
  std::vector<TextRow> rows;
  for_each_line(text, train, [&](int number, std::string_view line, Section section) {
    std::size_t lead = 0;
    const std::string_view keyword = trimmed(line.substr(0, line.find(',')), lead);
    if (keyword.empty() || header(keyword) || contains_exact(keyword, "-")) return;
    const RowKind* kind = named_kind(section, keyword);
    rows.push_back({number, section, kind, split(line, kind), utf16_length(line)});
  });
  return rows;
}

Section section_at(std::string_view text, bool train, int line) {
  Section found = train ? Section::kTrain : Section::kLineGeneral;
  for_each_line(text, train, [&](int number, std::string_view, Section section) {
    if (number <= line) found = section;
  });
  return found;
}

std::vector<SectionLines> sections(std::string_view text) {
  std::vector<SectionLines> found;
  int number = 0;
  for (const std::size_t start : line_starts(text)) {
    const std::string_view line = line_at(text, start);
    std::size_t lead = 0;
    const std::string_view first = trimmed(line.substr(0, line.find(',')), lead);
    if (header(first)) {
      found.push_back({{number, utf16_length(line)}, first, number});
    } else if (!found.empty() && !trimmed(line, lead).empty()) {
      found.back().last = number;
    }
    ++number;
  }
  return found;
}

std::optional<HeaderLine> general_header(std::string_view text) {
  int number = 0;
  for (const std::size_t start : line_starts(text)) {
    const std::string_view line = line_at(text, start);
    std::size_t lead = 0;
    const std::string_view first = trimmed(line.substr(0, line.find(',')), lead);
    if (header(first) && contains_any_case(first, "generale"))
      return HeaderLine{number, utf16_length(line)};
    ++number;
  }
  return std::nullopt;
}

}  // namespace tracciato::lsp
