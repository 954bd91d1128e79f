/*
 * Lays out the comma-separated fields of the rows that whole_row_lines finds, right-aligning each
 * number to its column width and leaving all other bytes as they are. format_description hands
 * over the result only after reading_difference finds no change in what the pair compiles to. Rows
 * are found by byte offset, and line_starts turns those offsets into editor lines for the range
 * check. line_edits pairs the lines of a text and its layout by index.
 */
#include "compile/format_description.h"

#include <algorithm>

#include "compile/format_proof.h"
#include "compile/row_layout.h"
#include "compile/row_lines.h"

namespace tracciato {

namespace {

bool blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A whole row's line laid out: "keyword," then each number right-aligned in its column,
// and the text field exactly as it follows its comma.
std::string laid_out(std::string_view line, const RowKind& kind) {
  std::string out;
  std::size_t from = 0;
  // The keyword ends at the first comma. Each loop pass then takes the bytes up to the next comma;
  // for the last field, find gives npos, so substr runs to the line's end.
  std::size_t comma = line.find(',');
  std::string keyword(trimmed(line.substr(0, comma)));
  std::replace(keyword.begin(), keyword.end(), '\t', ' ');
  out += keyword;
  for (std::size_t k = 1; k <= kind.fields.size(); ++k) {
    from = comma + 1;
    comma = line.find(',', from);
    const std::string_view field = line.substr(from, comma - from);
    out += ',';
    // A text field keeps every byte, including its blanks and tabs.
    if (kind.fields[k - 1].storage == Storage::kText) {
      out += field;
      continue;
    }
    const std::string_view number = trimmed(field);
    const int width = column_width(kind.id, k);
    // A number at least as wide as its column gets no blanks. With width 8, "0" gets seven blanks
    // before it, while "123456789" stays as it is.
    if (static_cast<int>(number.size()) < width) out.append(width - number.size(), ' ');
    out += number;
  }
  return out;
}

// Where each line starts, the text's end last.
std::vector<std::size_t> line_starts(std::string_view text) {
  // For "a\r\nb" this gives {0, 3, 4}. A text ending in a line end already has its size as the
  // last start, so that start is not added twice. An empty text gives just {0}.
  std::vector<std::size_t> starts = {0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CRLF counts as one line end, and a lone \r or \n ends a line too.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\r' || text[i] == '\n') starts.push_back(i + 1);
  }
  if (starts.back() != text.size()) starts.push_back(text.size());
  return starts;
}

std::string_view line_text(std::string_view text, std::size_t start, std::size_t next) {
  std::string_view line = text.substr(start, next - start);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

std::string lay_out_rows(std::string_view text, DescriptionKind kind, LineRange range) {
  const std::vector<RowLine> rows = whole_row_lines(text, kind);
  const std::vector<std::size_t> starts = line_starts(text);
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  std::size_t copied = 0;
  for (const RowLine& row : rows) {
    const auto line = static_cast<std::size_t>(
        std::upper_bound(starts.begin(), starts.end(), row.start) - starts.begin() - 1);
    // A skipped row leaves copied where it was, so the next append copies that row verbatim
    // together with the bytes around it. This relies on the rows coming in text order.
    if (line < range.first || line > range.last) continue;
    out.append(text.substr(copied, row.start - copied));
    out += laid_out(text.substr(row.start, row.end - row.start), *row.kind);
    copied = row.end;
  }
  out.append(text.substr(copied));
  return out;
}

Formatted format_description(const FormatSubject& subject, LineRange range, LayOut lay_out) {
  std::string laid = lay_out(subject.text, subject.kind, range);
  // An unchanged text skips the proof.
  if (laid == subject.text) return {Formatted::Outcome::kUnchanged, std::move(laid), {}};
  if (auto difference = reading_difference(subject, laid)) {
    // A refused layout returns the original bytes, together with the proof's message.
    return {Formatted::Outcome::kRefused, std::string(subject.text), std::move(*difference)};
  }
  return {Formatted::Outcome::kFormatted, std::move(laid), {}};
}

std::vector<LineEdit> line_edits(std::string_view before, std::string_view after) {
  const std::vector<std::size_t> a = line_starts(before);
  const std::vector<std::size_t> b = line_starts(after);
  std::vector<LineEdit> edits;
  // Each start list ends with its text's end, so i + 1 stays a valid index. Lines past the shorter
  // text are not compared.
  for (std::size_t i = 0; i + 1 < std::min(a.size(), b.size()); ++i) {
    const std::string_view old_line = line_text(before, a[i], a[i + 1]);
    const std::string_view new_line = line_text(after, b[i], b[i + 1]);
    if (old_line != new_line) edits.push_back({i, std::string(new_line)});
  }
  return edits;
}

}  // namespace tracciato
