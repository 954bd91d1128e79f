#include "commands/lsp/description_rows.h"

#include <charconv>
#include <optional>

#include "commands/lsp/text_document.h"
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

// Where a number field that starts at `from` ends before `comma` as the compile reads it:
// at a blank with more text after it in the field, which the compile reads as the next
// field ("orologio, 14 9 45"). Its digits [start, end) and where that text starts; nothing
// for a field read to its comma.
struct NumberEnd {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};
std::optional<NumberEnd> number_before_text(std::string_view line, std::size_t from,
                                            std::size_t comma) {
  std::size_t at = from;
  while (at < comma && line[at] == ' ') ++at;
  const std::size_t start = at;
  if (at < comma && line[at] == '-') ++at;
  const std::size_t digits = at;
  while (at < comma && line[at] >= '0' && line[at] <= '9') ++at;
  if (at == digits || at == comma || line[at] != ' ') return std::nullopt;
  std::size_t next = at;
  while (next < comma && line[next] == ' ') ++next;
  if (next == comma) return std::nullopt;
  return NumberEnd{start, at, next};
}

// A field after the keyword that the kind reads as a number.
bool number_field(const RowKind* kind, std::size_t k) {
  return kind != nullptr && k >= 1 && k <= kind->fields.size() &&
         kind->fields[k - 1].storage != Storage::kText;
}

// The fields of a line and their UTF-16 columns, in one pass over the line, as the compile
// reads a row of `kind`.
std::vector<TextField> split(std::string_view line, const RowKind* kind) {
  std::vector<TextField> fields;
  Utf16Cursor columns(line);
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = std::min(line.find(',', from), line.size());
    const auto number =
        number_field(kind, fields.size()) ? number_before_text(line, from, comma) : std::nullopt;
    if (number) {
      const int start = columns.column_of(number->start);
      fields.push_back({line.substr(number->start, number->end - number->start), start,
                        columns.column_of(number->end)});
      from = number->next;
      continue;
    }
    std::size_t lead = 0;
    const std::string_view field = trimmed(line.substr(from, comma - from), lead);
    const std::size_t begin = from + lead;
    const int start = columns.column_of(begin);
    fields.push_back({field, start, columns.column_of(begin + field.size())});
    if (comma == line.size()) return fields;
    from = comma + 1;
  }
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
