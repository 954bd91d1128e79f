/*
 * Explains the one word given: a whole number within int32 is looked up as an error code and
 * printed; any other word is looked up as row kinds, each of which is printed. An unknown word
 * raises a usage failure that carries a close row name when one is found, or else points to the
 * help lists.
 */
#include "commands/explain_command.h"

#include <iostream>
#include <limits>

#include "cli/code_help.h"
#include "cli/exit_status.h"
#include "cli/row_help.h"
#include "model/error_codes.h"

namespace tracciato {

namespace {

// Every row kind the word names, one after the other.
ExitStatus explain_rows(const std::string& word) {
  const std::vector<const RowKind*> rows = rows_named(word);
  if (rows.empty()) {
    // An empty suggestion falls back to naming the two help commands.
    const std::string meant = did_you_mean_row(word);
    throw usage_failure(
        word + " is no error code or row keyword" +
        (meant.empty() ? "; tracciato help codes and tracciato help rows list them" : meant));
  }
  // Empty for the first row, so a newline goes only between explanations.
  const char* separator = "";
  for (const RowKind* row : rows) {
    std::cout << separator << row_explanation(*row);
    separator = "\n";
  }
  return ExitStatus::kOk;
}

ExitStatus run(const Arguments& args, const CommandContext& /*context*/) {
  const std::string& word = args.positionals.front();
  const auto code = whole_number_of(word);
  // A word that is not a whole number is read as a row keyword.
  if (!code) return explain_rows(word);
  // A number outside int32 is no code, so it is never narrowed by a cast that could wrap onto a
  // real one.
  const ErrorCodeInfo* info = *code >= std::numeric_limits<std::int32_t>::min() &&
                                      *code <= std::numeric_limits<std::int32_t>::max()
                                  ? error_code_info(static_cast<std::int32_t>(*code))
                                  : nullptr;
  if (info == nullptr)
    throw usage_failure(word + " is no error code; tracciato help codes lists them");
  std::cout << code_explanation(*info);
  return ExitStatus::kOk;
}

}  // namespace

const Command kExplainCommand{
    .name = "explain",
    .forms = {"CODE | ROW"},
    .summary =
        "what an error code means, its rule, the fix and a row that raises it;\n"
        "or a row kind (stazione, segnale, station): its keyword, section and\n"
        "fields with unit, range and storage; tracciato help codes and\n"
        "tracciato help rows list them\n",
    .options = {},
    .positionals = {{"", {1}, "one CODE or ROW"}},
    .run = run,
};

}  // namespace tracciato
