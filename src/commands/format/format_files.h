#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/failure.h"
#include "compile/format_description.h"

namespace tracciato {

// A description file read for formatting, with the partner its name finds beside it: a
// train's NAME_linea.txt, a line's NAME_NUMBER-.txt changed last.
struct DescriptionFile {
  std::string path;
  DescriptionKind kind = DescriptionKind::kLine;
  ScenarioNames names;
  std::string text;
  std::optional<std::string> partner_path;
  std::optional<std::string> partner;  // none when none is there or it cannot be read

  FormatSubject subject() const { return {kind, text, partner, names}; }
};

// The file at `path` read: a usage failure when its name tells no description, a file
// failure when it cannot be read.
Result<DescriptionFile> read_description_file(const std::string& path);

using Formatter = std::function<Formatted(const FormatSubject&)>;

struct FormatRun {
  bool check = false;  // write nothing: list the files that would change
  bool quiet = false;  // no closing line
  Formatter formatter = [](const FormatSubject& s) { return format_description(s); };
};

// Formats each file in place, written whole under a temporary name then renamed over it;
// with `check`, lists on `out` the files that would change. Each file that cannot be
// formatted is told on `err` and the others go on. The status: the worst of the files',
// 1 for a file that would change under `check` or that the proof refused.
ExitStatus format_files(const std::vector<std::string>& paths, const FormatRun& run,
                        std::ostream& out, std::ostream& err);

}  // namespace tracciato
