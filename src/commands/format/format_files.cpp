/*
 * Formats description files in place, or under `check` only lists the files that would change.
 * Each path is read together with its partner file, and the pair goes to `run.formatter`. The
 * formatter's outcome decides whether the file is refused, kept as it is, listed, or replaced
 * whole. A file that fails is reported on `err` and the loop moves on to the next path. The exit
 * status is the worst seen across all files, and a closing summary line follows only when files
 * were written and the run is not quiet.
 */
#include "commands/format/format_files.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "base/file_error.h"
#include "base/utf8_path.h"
#include "compile/description.h"
#include "model/description_files.h"
#include "platform/replacing_file.h"

namespace tracciato {

namespace {

// Loads the file through FileDescription. On failure it sets `why` to the read problem and returns
// nothing; on success it leaves `why` untouched.
std::optional<std::string> read_text(const std::string& path, std::string& why) {
  FileDescription file(utf8_path(path), false, path);
  const auto text = file.load();
  if (!text) {
    why = file.read_problem();
    return std::nullopt;
  }
  return std::string(*text);
}

// A train's partner is the line file beside it, and only when that is a regular file: an error
// from the check also counts as no partner. A line's partner is the first entry of
// `trains_beside`, or none when that list is empty.
std::optional<std::string> partner_path(const std::string& path, const DescriptionName& d) {
  if (d.kind == DescriptionKind::kTrain) {
    std::string line = line_beside(path, d.names.base_name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(utf8_path(line), ec)) return std::nullopt;
    return line;
  }
  std::vector<std::string> trains = trains_beside(path, d.names.base_name);
  if (trains.empty()) return std::nullopt;
  return std::move(trains.front());
}

// Keeps whichever status has the higher exit code, so kOk then kError gives kError; on a tie `a`
// is kept.
ExitStatus worse(ExitStatus a, ExitStatus b) {
  return exit_code(b) > exit_code(a) ? b : a;
}

void tell(std::ostream& err, const Failure& failure) {
  err << "tracciato: " << failure.what() << '\n';
}

// Puts the formatted text in place of the file, as a whole: a failure leaves it as it was.
std::optional<Failure> replace(const DescriptionFile& file, const std::string& text) {
  try {
    ReplacingFile replacing(utf8_path(file.path));
    // The read-only check comes before any write, so a read-only file is never touched.
    if (replacing.earlier().read_only) {
      return file_failure("cannot write " + file.path + ": it is read-only");
    }
    replacing.write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    replacing.commit();
  } catch (const FileError& error) {
    // A FileError from opening, writing or committing becomes a write failure, so the caller
    // reports it and moves on.
    return write_failure(error);
  }
  return std::nullopt;
}

// "formatted A, B", and "(C already formatted)" after it for those that were.
void tell_formatted(std::ostream& err, const std::vector<std::string>& formatted,
                    const std::vector<std::string>& kept) {
  // With nothing formatted, the kept files get a one-line note and no list; if both lists are
  // empty, nothing is printed.
  if (formatted.empty()) {
    if (!kept.empty()) err << "nothing to format: every file is laid out already\n";
    return;
  }
  err << "formatted";
  // For formatted {a, b} and kept {c}, these three writes give "formatted a, b (c already
  // formatted)".
  for (std::size_t i = 0; i < formatted.size(); ++i) err << (i == 0 ? " " : ", ") << formatted[i];
  for (std::size_t i = 0; i < kept.size(); ++i) err << (i == 0 ? " (" : ", ") << kept[i];
  err << (kept.empty() ? "\n" : " already formatted)\n");
}

}  // namespace

Result<DescriptionFile> read_description_file(const std::string& path) {
  const auto d = description_name(path);
  if (!d) {
    return usage_failure("cannot tell whether " + path +
                         " is a line (NAME_linea.txt) or a train (NAME_NUMBER-.txt)");
  }
  std::string why;
  auto text = read_text(path, why);
  // The reason is appended only when the read gave one.
  if (!text) return file_failure("cannot read " + path + (why.empty() ? "" : ": " + why));
  // The partner path is found from the name alone; its text is read separately below.
  DescriptionFile file{path, d->kind, d->names, std::move(*text), partner_path(path, *d), {}};
  if (file.partner_path) {
    // A partner that cannot be read leaves `partner` empty; the reason written into `why` goes
    // unused.
    file.partner = read_text(*file.partner_path, why);
    const auto partner = description_name(*file.partner_path);
    // A line file has no train number in its own name, so it takes its names from the partner
    // train's name.
    if (file.kind == DescriptionKind::kLine && partner) file.names = partner->names;
  }
  return file;
}

ExitStatus format_files(const std::vector<std::string>& paths, const FormatRun& run,
                        std::ostream& out, std::ostream& err) {
  ExitStatus status = ExitStatus::kOk;
  std::vector<std::string> formatted;
  std::vector<std::string> kept;
  for (const std::string& path : paths) {
    const Result<DescriptionFile> file = read_description_file(path);
    // A file that cannot be read only worsens the status; the remaining paths are still processed.
    if (!file) {
      tell(err, file.failure());
      status = worse(status, file.failure().status());
      continue;
    }
    const Formatted f = run.formatter(file->subject());
    // A refused file is never written and never listed on `out`, even under `check`.
    if (f.outcome == Formatted::Outcome::kRefused) {
      err << "tracciato: " << path << " is not formatted: " << f.refusal << '\n';
      status = worse(status, ExitStatus::kError);
    } else if (f.outcome == Formatted::Outcome::kUnchanged) {
      kept.push_back(path);
    } else if (run.check) {
      out << path << '\n';
      status = worse(status, ExitStatus::kError);
    } else if (const auto failure = replace(*file, f.text)) {
      tell(err, *failure);
      status = worse(status, failure->status());
    } else {
      formatted.push_back(path);
    }
  }
  // The summary goes to `err` and appears only when files were actually written.
  if (!run.check && !run.quiet) tell_formatted(err, formatted, kept);
  return status;
}

}  // namespace tracciato
