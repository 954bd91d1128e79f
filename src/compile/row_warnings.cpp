// Warnings about what the simulator gets other than what a row plainly says: the compile
// takes all of these silently, by the format's rules, and an author rarely means them.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "base/edit_distance.h"
#include "base/rounding.h"
#include "compile/check_hooks.h"
#include "compile/field_diagnostics.h"
#include "compile/field_values.h"
#include "compile/row_checks.h"
#include "model/positions.h"
#include "textio/keyword.h"

namespace tracciato {

namespace {

// Wraps the text in double quotes without escaping any quote inside it.
std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Only trailing blanks are dropped and leading ones stay; the rest is lowercased byte by byte, so
// "[Pendenze] " becomes "[pendenze]".
std::string lower_trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Case-blind equality of two strings of the same length, compared byte by byte.
bool same_letters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Whether the keyword is one the writer writes for its kind, letter case aside. Asked of
// every row a warning pass reads, so it makes no copy.
bool as_written(const RowKind& row, std::string_view keyword) {
  while (!keyword.empty() && keyword.back() == ' ') keyword.remove_suffix(1);
  return std::any_of(row.keywords.begin(), row.keywords.end(),
                     [&](std::string_view w) { return same_letters(w, keyword); });
}

// A hyphen between two letters: a keyword's underscore or blank typed as a hyphen.
bool hyphen_in_a_word(std::string_view field) {
  // The loop starts at 1 and stops before the last byte, so both neighbours exist. "a-b" counts;
  // "-ab" and "ab-" do not.
  for (std::size_t i = 1; i + 1 < field.size(); ++i) {
    if (field[i] == '-' && std::isalpha(static_cast<unsigned char>(field[i - 1])) != 0 &&
        std::isalpha(static_cast<unsigned char>(field[i + 1])) != 0) {
      return true;
    }
  }
  return false;
}

// Each try replaces every hyphen, first with an underscore and then with a blank. The first result
// that names a kind in the section wins.
const RowKind* named_with_hyphens_read(Section section, std::string_view field) {
  for (const char joint : {'_', ' '}) {
    std::string mended(field);
    std::replace(mended.begin(), mended.end(), '-', joint);
    if (const RowKind* kind = named_kind(section, mended)) return kind;
  }
  return nullptr;
}

// Another format's comment mark at a line's start.
std::string_view comment_mark(std::string_view keyword) {
  // Only a prefix counts, so "--" matches none of these marks, while "#x" returns "#".
  for (const std::string_view mark : {"//", "#", ";"}) {
    if (keyword.starts_with(mark)) return mark;
  }
  return {};
}

// "a gradient row", "an adhesion row".
std::string a(std::string_view name) {
  // Only a lowercase a, e, i, o or u as the first letter takes "an".
  const bool vowel =
      !name.empty() && std::string_view("aeiou").find(name.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(name);
}

constexpr std::string_view kCommentHint =
    R"(a comment is a field holding "-": begin the line with "--")";

// warn_header compares fields exactly against these lists, and they are the candidates offered
// when a nearest name is sought.
constexpr std::array<std::string_view, 7> kLineHeaders = {
    "[generale]", "[curve]", "[pendenze]", "[montagne]", "[cartelli]", "[indicazioni]", "[fine]"};
constexpr std::array<std::string_view, 8> kTrainHeaders = {
    "[generale]", "[aderenze]",      "[segnali]", "[vel_limite]",
    "[stazioni]", "[rallentamenti]", "[codici]",  "[fine]"};

std::span<const std::string_view> headers_of(Section section) {
  if (section == Section::kTrain) return kTrainHeaders;
  return kLineHeaders;
}

}  // namespace

// Reads keywords field for field as RowScan::keyword does, adding only a warning for each comment
// field it skips. A check therefore ends at the same field a compile does.
std::optional<std::string_view> CheckHooks::read_keyword(int comment_skips, bool end_in_comments,
                                                         Section section) {
  if (reader_.at_end()) return std::nullopt;
  std::string_view field = reader_.read_text();
  if (reader_.at_end()) return std::nullopt;
  for (int i = 0; i < comment_skips && contains_exact(field, "-"); ++i) {
    if (warns()) warn_comment_keyword(field, section);
    field = reader_.read_text();
    if (end_in_comments && reader_.at_end()) return std::nullopt;
  }
  return field;
}

void CheckHooks::warn_comment_keyword(std::string_view field, Section section) const {
  // Warns only for a field that names a kind as written, or once its hyphens are read as
  // underscores or blanks. A lone "-" or "--" has no hyphen between letters and passes silently.
  if (!hyphen_in_a_word(field)) return;
  const RowKind* kind = named_kind(section, field);
  if (kind == nullptr) kind = named_with_hyphens_read(section, field);
  if (kind == nullptr) return;
  const FieldSpan span = reader_.failure_span();
  context_.warn({located(path_, span.line, span.column, span.end_column, reader_.line_text(span)),
                 std::nullopt,
                 quoted(field) + " holds \"-\", so the reader takes it for a comment: the " +
                     std::string(kind->name) +
                     " it looks like is dropped, and its values are read as keywords",
                 "write " + quoted(kind->keyword)});
}

void CheckHooks::warn_keyword_reading(std::string_view keyword, Section section) const {
  const RowKind* kind = this->kind();
  // The checks run in order and only the first that fits warns: header brackets, another format's
  // comment mark, a keyword that names a second kind, then the curve and repetition readings.
  if (kind == nullptr || as_written(*kind, keyword)) return;
  if (keyword.starts_with('[')) {
    const auto meant = nearest(lower_trimmed(keyword), headers_of(section));
    warn(0,
         "the header " + quoted(keyword) + " holds " + quoted(kind->words.front().word) +
             ", so it is read as " + a(kind->name),
         std::nullopt, meant ? "did you mean " + quoted(*meant) + "?" : std::string());
    return;
  }
  if (const std::string_view mark = comment_mark(keyword); !mark.empty()) {
    context_.warn({at(0), std::nullopt,
                   quoted(mark) + " marks no comment here: the line is read as " + a(kind->name),
                   std::string(kCommentHint)});
    return;
  }
  const auto rows = rows_of(section);
  // Looks for the first other kind in this section that the same keyword names.
  const auto other = std::find_if(
      rows.begin(), rows.end(), [&](const RowKind& r) { return &r != kind && names(r, keyword); });
  if (other != rows.end()) {
    warn(0, "the keyword " + quoted(keyword) + " names both " + a(kind->name) + " and " +
                a(other->name) + ": the compile reads one of each, one after the other");
    return;
  }
  if (kind->id == RowId::kCurve) {
    static constexpr std::array<std::string_view, 6> kRadius = {
        "10,000 m", "5,000 m", "2,500 m", "1,000 m", "500 m", "about 333 m"};
    // Digits are tried from 1 upward, so the smallest digit from 1 to 6 that is present sets the
    // class. A keyword holding both 4 and 2 is told as class 2. An "s" in either case anywhere
    // makes the curve left-hand.
    for (std::size_t c = 0; c < kRadius.size(); ++c) {
      if (keyword.find(static_cast<char>('1' + c)) == std::string_view::npos) continue;
      const bool left = contains_any_case(keyword, "s");
      warn(0, "the curve keyword " + quoted(keyword) + " is read as a " +
                  (left ? "left" : "right") + "-hand curve of class " + std::to_string(c + 1) +
                  " (radius " + std::string(kRadius[c]) + "), because it holds " +
                  (left ? "an \"s\"" : "no \"s\"") + " and " + std::to_string(c + 1) +
                  " is the first of the digits 1 to 6 in it");
      return;
    }
  }
  if (kind->id == RowId::kSignalRepetition) {
    // "4" is tested before "9", so a keyword holding both is told as 4 codes. One holding neither
    // gets no warning.
    const char* count = contains_exact(keyword, "4")   ? "4"
                        : contains_exact(keyword, "9") ? "9"
                                                       : "";
    if (*count == '\0') return;
    warn(0, "the signal-repetition keyword " + quoted(keyword) + " is read as " + count +
                " codes, because it holds a " + quoted(count));
  }
}

void CheckHooks::warn_stored(RowId row, std::size_t k, std::int64_t v) const {
  const RowKind& kind = row_kind(row);
  const FieldSpec* f = field_of(kind, k);
  // Nothing is told when warnings are off, nor for an index past the kind's fields.
  if (!warns() || f == nullptr) return;
  // A number with more text after it in the row's last field is told with its stored value
  // by the warning about that text.
  if (k + 1 == reader_.row_fields_read() && reader_.row_field(k).more_text) return;
  // back is the written value as it reads back after storage. If there is no value, or it equals
  // v, only the packed range check below can warn.
  const std::optional<std::int64_t> back = stored_in_unit(*f, v);
  std::string told;
  if (back && *back != v) {
    told = field_phrase(kind, k) + " is written as " + with_unit(v, f->unit) + " and stored as " +
           with_unit(*back, f->unit) + " (" + std::string(storage_words(f->storage)) +
           "; the field holds " + range_words(*f) + ")";
    // The climb or descent note is added only when the sign of the stored value, positive or not,
    // differs from the sign of the written one.
    if (f->storage == Storage::kPlus100Low8 && (*back > 0) != (v > 0)) {
      told += std::string(": a ") + (*back > 0 ? "climb" : "descent") + " where a " +
              (v > 0 ? "climb" : "descent") + " was written";
    }
  } else if (f->storage == Storage::kPacked && (v < f->low || v > f->high)) {
    told = field_phrase(kind, k) + " is written as " + with_unit(v, f->unit) +
           ", beyond what its field holds (" + range_words(*f) +
           "): packed with the other fields, it reads back as another value";
  }
  if (!told.empty()) warn(k, told);
}

bool CheckHooks::warn_text_cut(std::size_t k, std::string_view text) {
  // Warns only when fields remain on the line after this text and the text field sits on the row's
  // own line. text_cut_ then records that this row was cut.
  if (!warns() || reader_.fields_left_on_line() <= 0 || reader_.row_field(k).line != row_line()) {
    return false;
  }
  const RowKind* kind = this->kind();
  warn(k, field_phrase(*kind, k) + " ends at the comma: it is stored as " + quoted(text) +
              ", and what follows the comma is read as further rows");
  text_cut_ = true;
  return true;
}

void CheckHooks::warn_in_tail(RowId row, std::int32_t p, std::int32_t route_length) const {
  // A position equal to the route length is not past it. Only larger positions warn, and the
  // warning points at field 1.
  if (!warns() || p <= route_length) return;
  warn(1,
       "the " + std::string(row_kind(row).name) + " at " + metres(p) +
           " lies past the route's end at " + metres(route_length) +
           ", in the 7,000 m of track the compile adds after it",
       p);
}

void CheckHooks::unknown_keyword(std::string_view field) const {
  const bool header = contains_exact(field, "[") && contains_exact(field, "]");
  const bool comment = contains_exact(field, "-");
  // Only a row that starts its line, holds no "-" and is not empty is told. The header test comes
  // next, so "[x]" goes to warn_header rather than to the keyword search.
  if (!warns() || !row_starts_line_ || comment || field.empty()) return;
  if (header) {
    warn_header(field, section_);
    return;
  }
  if (const std::string_view mark = comment_mark(field); !mark.empty()) {
    warn(0,
         quoted(mark) + " marks no comment: the line is read as fields, and " + quoted(field) +
             " names no row kind, so it is skipped",
         std::nullopt, std::string(kCommentHint));
    return;
  }
  // A keyword that belongs to another section or description is told by other_description_row, and
  // nothing more is said.
  if (other_description_row(field)) return;
  // Told at the tab, which the hint names.
  if (const std::size_t tab = field.find('\t'); tab != std::string_view::npos) {
    // at(0) points at the keyword. The column moves by the tab's offset within the field, and the
    // span is one character wide.
    SourceLocation at_tab = at(0);
    at_tab.column += static_cast<int>(tab);
    at_tab.end_column = at_tab.column + 1;
    context_.warn({std::move(at_tab), std::nullopt,
                   "\"" + std::string(field) + "\" names no row kind: the line is skipped",
                   std::string(kTabHint)});
    return;
  }
  // Every keyword of every kind in the section is a candidate, so the hint may name any spelling a
  // kind accepts.
  std::vector<std::string_view> keywords;
  for (const RowKind& kind : rows_of(section_)) {
    keywords.insert(keywords.end(), kind.keywords.begin(), kind.keywords.end());
  }
  const auto meant = nearest(field, keywords);
  context_.warn({at(0), std::nullopt,
                 "\"" + std::string(field) + "\" names no row kind: the line is skipped",
                 meant ? "did you mean \"" + std::string(*meant) + "\"?" : std::string()});
}

bool CheckHooks::other_description_row(std::string_view field) const {
  // In the line, the other line section is searched first, so a general row among the objects is
  // told as misplaced within the line before the train is searched.
  if (section_ != Section::kTrain) {
    const bool general = section_ == Section::kLineGeneral;
    if (const RowKind* kind =
            named_kind(general ? Section::kLineObjects : Section::kLineGeneral, field)) {
      warn(0, a(kind->name) + " is not read in " + std::string(section_words(section_)) + ": " +
                  (general ? "objects come after the first header that follows \"[generale]\""
                           : "general rows come between \"[generale]\" and the next header"));
      return true;
    }
  }
  const bool train = section_ == Section::kTrain;
  const Section other = train ? Section::kLineObjects : Section::kTrain;
  const RowKind* kind = named_kind(other, field);
  // A keyword in the train is sought among the line's objects first, then among its general rows.
  if (kind == nullptr && train) kind = named_kind(Section::kLineGeneral, field);
  if (kind == nullptr) return false;
  warn(0,
       quoted(field) + " is the keyword of " + a(kind->name) + ", which belongs in the " +
           (train ? "line" : "train") + " description: the " + (train ? "train" : "line") +
           " description skips it",
       std::nullopt,
       train ? "move the row into NAME_linea.txt" : "move the row into NAME_NUMBER-.txt");
  return true;
}

void CheckHooks::warn_header(std::string_view field, Section section) const {
  const std::span<const std::string_view> headers = headers_of(section);
  // Only trailing blanks are removed. The comparison below is exact and case-sensitive, so
  // "[Generale]" warns, and its lowercased copy is what nearest searches.
  const std::string header = [&] {
    std::string h(field);
    while (!h.empty() && h.back() == ' ') h.pop_back();
    return h;
  }();
  if (std::find(headers.begin(), headers.end(), header) != headers.end()) return;
  const auto meant = nearest(lower_trimmed(header), headers);
  warn(0,
       quoted(header) + " is not one of the " +
           std::string(section == Section::kTrain ? "train" : "line") +
           " description's section headers",
       std::nullopt, meant ? "did you mean " + quoted(*meant) + "?" : std::string());
}

}  // namespace tracciato
