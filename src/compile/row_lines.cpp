#include "compile/row_lines.h"

#include <algorithm>
#include <optional>

#include "base/unexpected_failure.h"
#include "textio/field_reader.h"
#include "textio/keyword.h"

namespace tracciato {

namespace {

// Comment fields skipped in a row, as the compilers skip them: in the line's general
// section, among its objects and in the train.
constexpr int kGeneralCommentSkips = 10;
constexpr int kObjectCommentSkips = 2;
constexpr int kTrainCommentSkips = 2;

class RowScan {
 public:
  explicit RowScan(std::string_view text) : reader_(text) {}

  // Reads as the compile does, until the text ends where the compile would read on (an
  // empty text, a comment field last in the general section): the rows found so far stand.
  std::vector<RowLine> line() {
    try {
      if (line_lead_in()) line_sections();
    } catch (const UnexpectedFailure&) {
      return std::move(rows_);
    }
    return std::move(rows_);
  }

  std::vector<RowLine> train() {
    try {
      if (!train_lead_in()) return {};
      while (const auto field = keyword(kTrainCommentSkips, true)) row(*field, Section::kTrain);
    } catch (const UnexpectedFailure&) {
      return std::move(rows_);
    }
    return std::move(rows_);
  }

 private:
  // The line compiler's lead-in: a "[generale]" that is the text's last field starts nothing.
  bool line_lead_in() {
    for (;;) {
      const std::string_view field = reader_.read_text();
      if (reader_.at_end()) return false;
      if (contains_any_case(field, "[generale]")) return true;
    }
  }
  bool train_lead_in() {
    std::string_view field;
    do {
      field = reader_.read_text();
    } while (!contains_any_case(field, "[generale]") && !reader_.at_end());
    return contains_any_case(field, "[generale]");
  }

  // The general section up to the first header that ends it, then the objects.
  void line_sections() {
    Section section = Section::kLineGeneral;
    while (const auto field = keyword(
               section == Section::kLineGeneral ? kGeneralCommentSkips : kObjectCommentSkips,
               section != Section::kLineGeneral)) {
      row(*field, section);
      if (section == Section::kLineGeneral && ends_general(*field)) section = Section::kLineObjects;
    }
  }

  // The next row's keyword, as the compilers read it; nothing at the text's end.
  std::optional<std::string_view> keyword(int comment_skips, bool end_in_comments) {
    if (reader_.at_end()) return std::nullopt;
    std::string_view field = reader_.read_text();
    if (reader_.at_end()) return std::nullopt;
    for (int i = 0; i < comment_skips && contains_exact(field, "-"); ++i) {
      field = reader_.read_text();
      if (end_in_comments && reader_.at_end()) return std::nullopt;
    }
    return field;
  }

  static bool ends_general(std::string_view field) {
    return contains_exact(field, "[") && contains_exact(field, "]") && field.front() != '-';
  }

  // Reads the row `field` names, as every kind it names reads its fields in turn, and
  // keeps its line when the row is the whole of it.
  void row(std::string_view field, Section section) {
    std::vector<const RowKind*> kinds;
    for (const RowKind& kind : rows_of(section)) {
      if (names(kind, field)) kinds.push_back(&kind);
    }
    if (kinds.empty()) return;
    const bool starts_line = reader_.field_starts_line();
    reader_.begin_row();
    const FieldSpan keyword_span = reader_.row_field(0);
    try {
      for (const RowKind* kind : kinds) read_fields(*kind);
    } catch (const UnexpectedFailure&) {
      // The check goes on at the next line; a row the compile stops at is no whole row.
      reader_.skip_rest_of_line(reader_.failure_span().line);
      return;
    }
    if (kinds.size() != 1 || !starts_line) return;
    const std::string_view line = reader_.line_text(keyword_span);
    const std::size_t fields = kinds.front()->fields.size();
    if (static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) != fields) return;
    for (std::size_t k = 1; k <= fields; ++k) {
      const FieldSpan& span = reader_.row_field(k);
      if (span.line != keyword_span.line || span.more_text) return;
    }
    rows_.push_back(
        {keyword_span.line_start, keyword_span.line_start + line.size(), kinds.front()});
  }

  void read_fields(const RowKind& kind) {
    for (const FieldSpec& f : kind.fields) {
      if (f.storage == Storage::kText) {
        reader_.read_text();
      } else {
        reader_.read_number();
      }
    }
  }

  FieldReader reader_;
  std::vector<RowLine> rows_;
};

}  // namespace

std::vector<RowLine> whole_row_lines(std::string_view text, DescriptionKind kind) {
  RowScan scan(text);
  return kind == DescriptionKind::kLine ? scan.line() : scan.train();
}

}  // namespace tracciato
