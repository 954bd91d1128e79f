/*
 * Implements the hooks a compiler calls around each row so that diagnostics can name the row's
 * fields. begin_row resets the per-row state and, when warnings are on, tells a tab in the keyword
 * and odd keyword readings; end_row, called once a row's fields are read, tells a row that ran on
 * into later lines or left fields on its own line. A failure met in a row goes through
 * record_failure, and report hands recorded codes to the context, which in a check tells and
 * clears them. run_on_ carries the last run-on row forward so that an error found after it gets a
 * note pointing back to where it began. The row's kind is looked up only when needed and cached in
 * kind_ until the next begin_row.
 */
#include "compile/check_hooks.h"

#include <utility>

#include "base/cp1252.h"
#include "base/edit_distance.h"
#include "compile/row_checks.h"
#include "model/positions.h"
#include "textio/keyword.h"

namespace tracciato {

namespace {

// Joins the count and the word, adding an s unless n is 1: (0, "field") gives "0 fields" and (1,
// "field") gives "1 field".
std::string plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Falls back to "row" when no kind was found, so messages still read naturally.
std::string kind_name(const RowKind* kind) {
  return kind != nullptr ? std::string(kind->name) : std::string("row");
}

}  // namespace

void CheckHooks::begin_row(std::string_view keyword, Section section) {
  reader_.begin_row();
  keyword_ = keyword;
  section_ = section;
  // Emptying the cache makes kind() look this row's keyword up again instead of keeping the last
  // row's kind.
  kind_.reset();
  text_cut_ = false;
  row_starts_line_ = reader_.field_starts_line();
  // With warnings off, the kind stays unresolved here and is looked up only if a diagnostic later
  // calls kind().
  if (!warns()) return;
  // A keyword as the writer writes it names its own kind alone: most rows are told apart
  // by that, without testing every kind's words.
  const RowKind* written = written_kind(section, keyword);
  // Seeding the cache spares kind() its own lookup by name.
  if (written != nullptr) kind_ = written;
  const RowKind* kind = this->kind();
  if (kind == nullptr) return;
  // A tab in a number field is refused with its own hint; in the keyword it is told here,
  // at the tab.
  if (const std::size_t tab = keyword.find('\t'); tab != std::string_view::npos) {
    // The mark covers the tab's one character: a keyword starting at column 4 with the tab at
    // offset 3 gives columns 7 to 8.
    SourceLocation at_tab = at(0);
    at_tab.column += static_cast<int>(tab);
    at_tab.end_column = at_tab.column + 1;
    context_.warn({std::move(at_tab), std::nullopt,
                   "the " + std::string(kind->name) + " holds a tab, which is no separator",
                   std::string(kTabHint)});
  }
  // Only a keyword not in the writer's own form is checked for other readings.
  if (written == nullptr) warn_keyword_reading(keyword, section);
}

const RowKind* CheckHooks::kind() const {
  // An empty kind_ means not yet looked up, and a stored nullptr means looked up and not found, so
  // a failed lookup is not repeated.
  if (!kind_) kind_ = named_kind(section_, keyword_);
  return *kind_;
}

SourceLocation CheckHooks::at(std::size_t k) const {
  const FieldSpan& span = reader_.row_field(k);
  return located(path_, span.line, span.column, span.end_column, reader_.line_text(span));
}

SourceLocation CheckHooks::row_place() const {
  SourceLocation place = at(0);
  // Columns 0 to 0 mark the whole line rather than one field.
  place.column = 0;
  place.end_column = 0;
  return place;
}

bool CheckHooks::report() {
  if (!checking()) return false;
  // The note is added before telling, since tell clears errors_.
  note_run_on_row(run_on_);
  context_.tell(errors_);
  return true;
}

bool CheckHooks::skip_row() {
  if (!report()) return false;
  // A false report() means no check: the error stands and nothing is skipped.
  reader_.skip_rest_of_line(reader_.field_line());
  return true;
}

void CheckHooks::record_failure(UnexpectedFailure& failure) {
  // Recorded already at the row that holds the value.
  if (failure.recorded) return;
  // A failure that is neither a refused number field nor a short row is recorded as an unexpected
  // failure at the span the reader gives for it, with the failure's hint.
  if (!record_field_failure(failure)) {
    const FieldSpan span = reader_.failure_span();
    errors_.record(error_code::kUnexpectedFailure, failure.what(), place(span));
    errors_.hint = failure.hint;
  }
  if (!failure.note.empty()) errors_.add_note(failure.note);
  // Marked so that a failure rethrown through an enclosing row() is recorded only once.
  failure.recorded = true;
  // With no check the error stays standing and gets its run-on note now; in a check report() adds
  // it before telling.
  if (!checking()) note_run_on_row(run_on_);
}

std::optional<CheckHooks::RunOnRow> CheckHooks::run_on_row(std::size_t fields) const {
  const int line = reader_.row_field(0).line;
  // Fields only move on through the text: a row ran on when its last field is on a
  // later line. Asked at every row, so the common answer costs no loop.
  const int last_line = fields > 1 ? reader_.row_field(fields - 1).line : line;
  if (last_line == line) return std::nullopt;
  std::size_t on_its_line = 0;
  // Counts the fields after the keyword on its line: keyword plus 4 fields with 2 on its line
  // gives on_its_line 2 and read 4.
  for (std::size_t k = 1; k < fields; ++k) {
    if (reader_.row_field(k).line == line) ++on_its_line;
  }
  const RowKind* row_kind = kind();
  return RunOnRow{row_place(), row_kind != nullptr ? row_kind->name : "row", on_its_line,
                  fields - 1, last_line};
}

void CheckHooks::end_row() {
  const std::size_t fields = reader_.row_fields_read();
  // run_on_ now describes this row, and previous the row before it.
  const std::optional<RunOnRow> previous = std::exchange(run_on_, run_on_row(fields));
  // A compile stops at the error its row left standing; a check has told it already.
  if (!checking()) note_run_on_row(previous);
  if (!warns()) return;
  if (run_on_) {
    warn_at(run_on_->at, std::nullopt,
            "the " + kind_name(kind()) + " has only " + plural(run_on_->on_its_line, "field") +
                " on its line: the compile reads the other " +
                std::to_string(run_on_->read - run_on_->on_its_line) + " from line " +
                std::to_string(run_on_->last_line) +
                (run_on_->last_line - run_on_->at.line > 1 ? " and the lines before it" : ""));
  }
  const bool number_told = warn_number_end(fields);
  const int left = reader_.fields_left_on_line();
  // A row that read no field is one the compile leaves alone, curves without a plan say.
  if (left > 0 && !text_cut_ && !number_told && kind() != nullptr && fields > 1 &&
      reader_.row_field(fields - 1).line == row_line()) {
    // A kind taking 3 fields with 2 more left on its line gives "has 5 fields but takes 3"; a
    // run-on row, or one whose text or last number was already told, is not told again.
    warn_at(row_place(), std::nullopt,
            "the " + kind_name(kind()) + " has " + plural(fields - 1 + left, "field") +
                " but takes " + std::to_string(fields - 1) +
                ": the compile reads what follows them as a new row");
  }
}

void CheckHooks::note_run_on_row(const std::optional<RunOnRow>& previous) {
  const std::optional<RunOnRow> current = run_on_row(reader_.row_fields_read());
  // The row being read is used first; the previous row only when this one did not run on.
  const std::optional<RunOnRow>& row = current ? current : previous;
  // Notes only a standing error in this same file.
  if (!row || !errors_.failed() || errors_.where.path != path_) return;
  const int error_line = errors_.where.line;
  if (error_line <= row->at.line || error_line > row->last_line + 1) return;
  errors_.add_note("the " + std::string(row->kind) + " that begins here has only " +
                       plural(row->on_its_line, "field") +
                       " on its line and took the rest from the lines after it",
                   row->at);
}

void CheckHooks::warn_at(const SourceLocation& at, std::optional<std::int32_t> position,
                         const std::string& message, const std::string& hint) const {
  if (warns()) context_.warn({at, position, message, hint});
}

void CheckHooks::warn(std::size_t k, const std::string& message,
                      std::optional<std::int32_t> position, const std::string& hint) const {
  if (warns()) warn_at(at(k), position, message, hint);
}

void CheckHooks::warn_noted(std::size_t k, const std::string& message,
                            std::vector<Note> notes) const {
  if (warns()) context_.warn({at(k), std::nullopt, message, {}, std::move(notes)});
}

void CheckHooks::warn_file(const std::string& message) const {
  warn_at(whole_file(), std::nullopt, message);
}

void CheckHooks::warn_byte_order_mark(std::string_view text) const {
  // Looks only for the three UTF-8 byte-order-mark bytes at the very start.
  if (warns() && text.starts_with("\xEF\xBB\xBF")) {
    context_.warn({whole_file(), std::nullopt, "the file begins with a UTF-8 byte-order mark",
                   std::string(kUtf8Hint)});
  }
}

void CheckHooks::warn_off_grid(const char* what, std::int32_t p) const {
  if (warns() && !on_cell_grid(p)) {
    // Rounds half to even: p = 1275 gives 25.5, so 26 cells, 1300 m; p = 1225 gives 24.5, so 24
    // cells, 1200 m.
    warn(1,
         std::string(what) + " at " + metres(p) +
             " is not on a multiple of 50 m: it is placed at the nearest cell boundary, " +
             metres(static_cast<std::int64_t>(round_half_even(static_cast<double>(p) / 50)) * 50),
         p);
  }
}

void CheckHooks::warn_utf8(std::size_t k, const char* what, std::string_view text) const {
  if (warns() && looks_like_utf8(text)) {
    context_.warn({at(k), std::nullopt,
                   std::string(what) + " \"" + std::string(text) +
                       "\" is UTF-8 text, which the simulator shows byte for byte",
                   std::string(kUtf8Hint)});
  }
}

void CheckHooks::warn_out_of_order(const char* kind, std::int32_t p,
                                   std::optional<std::int32_t>& last) const {
  // The first row only sets last, and an equal position counts as out of order.
  if (warns() && last && p <= *last) {
    warn(1,
         std::string("the ") + kind + " row at " + metres(p) +
             " does not come after the previous one at " + metres(*last),
         p);
  }
  // Updated for every row, told or not, so each is compared with the one just before it.
  last = p;
}

}  // namespace tracciato
