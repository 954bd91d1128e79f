/*
 * Checks that at least one file is named and that none is the standard-input marker, because files
 * are rewritten in place. It then hands them with --check and --quiet to format_files, which
 * writes to standard output and error and decides the exit status.
 */
#include "commands/format/format_command.h"

#include <algorithm>
#include <iostream>

#include "cli/description_argument.h"
#include "cli/written_files.h"
#include "commands/format/format_files.h"

namespace tracciato {

namespace {

ExitStatus run(const Arguments& args, const CommandContext& /*context*/) {
  const std::vector<std::string>& files = args.positionals;
  // A missing FILE is a usage failure (status 2), not an empty success.
  if (files.empty()) throw usage_failure("format takes one FILE or more");
  if (std::ranges::find(files, kStandardInput) != files.end()) {
    // "-" is refused before any file is touched, even when other files are named alongside it.
    throw usage_failure("format rewrites files in place: - names no file");
  }
  return format_files(files, {.check = args.flag("--check"), .quiet = args.flag("--quiet")},
                      std::cout, std::cerr);
}

}  // namespace

// The summary is the help text; the tests expect its statuses: 1 for a file that would change or
// could not be proven, 3 for a file that cannot be read or written.
const Command kFormatCommand{
    .name = "format",
    .forms = {"FILE... [--check] [--quiet]"},
    .summary =
        "lay each description out in place in the columns decompile writes,\n"
        "tabs turned into blanks, every other byte kept: comments, text, names\n"
        "and a row whose reading hangs on its blanks stay as written; a file is\n"
        "rewritten only once it is proven to compile, with the partner its name\n"
        "finds beside it, to the very same bytes (or the same findings), else\n"
        "it stays and the status is 1; --check writes nothing, lists the files\n"
        "that would change and is status 1 when there are any; a file that\n"
        "cannot be read or written is status 3\n",
    .options = {{"--check", "", "write nothing: list the files that would change"},
                {"--quiet", "", "leave out the closing line that names the files formatted"}},
    .positionals = {},
    .run = run,
};

}  // namespace tracciato
