/*
 * Checks texts bound for header records against kLongestRecordText and turns an overlong one into
 * a recorded error. During the compile, store_header_text either tells the context at once or
 * keeps the first overlong text in the Scenario. refuse_overlong_texts then applies that kept
 * error when the header is written, and checks the base name and train number last.
 */
#include "compile/header_texts.h"

#include <string>

#include "compile/field_values.h"
#include "model/error_codes.h"

namespace tracciato {

namespace {

// Builds the message with thousands separators on both the text's length and the record's limit.
std::string too_long(std::string_view what, std::size_t bytes) {
  return std::string(what) + " is " + thousands(static_cast<std::int64_t>(bytes)) +
         " bytes long; a header record holds a text of " +
         thousands(static_cast<std::int64_t>(kLongestRecordText)) + " bytes at most";
}

ErrorState overlong(std::string_view what, std::size_t bytes, const SourceLocation& at) {
  ErrorState e;
  e.record(error_code::kUnexpectedFailure, too_long(what, bytes), at);
  return e;
}

}  // namespace

void store_header_text(Scenario& s, const CompileContext& context, std::string_view text,
                       std::string_view what, const SourceLocation& at) {
  // A text that fits leaves everything untouched.
  if (text.size() <= kLongestRecordText) return;
  ErrorState e = overlong(what, text.size(), at);
  // When tell takes the error, as it does for a check, nothing is kept for later.
  if (context.tell(e)) return;
  // Only the first overlong text is kept; later ones cannot replace it.
  if (!s.overlong_text) s.overlong_text = std::move(e);
}

void refuse_overlong_texts(Scenario& s, const CompileContext& context) {
  // A check never fails on the kept text, since it was already told of it at its row.
  if (s.overlong_text && !context.checking()) s.errors = *s.overlong_text;
  // The names come from the command line, and name the files as well: no row to point at.
  const auto name = [&](const std::string& text, std::string_view what) {
    // An earlier failure wins, so at most one error comes out of these two names.
    if (s.errors.failed() || text.size() <= kLongestRecordText) return;
    s.errors = overlong(what, text.size(), {});
    context.tell(s.errors);
  };
  name(s.base_name, "the base name");
  name(s.train_number, "the train number");
}

}  // namespace tracciato
