/*
 * Shows one compiled file (a header, cell or geometry file) as text or JSON, or compares two such
 * files. Each file is read whole into an OpenedFile, whose kind comes from its name or, when the
 * name says neither compiled file nor description, from its bytes. A file of no kind is refused
 * with a usage failure that sends descriptions and other text to check. run hands the bytes to
 * dump_file, which writes what decodes and returns any damage. run_diff first makes sure both
 * files open, share one kind and hold no damage, and only then counts their differences. The
 * writer is chosen by --json and the colour palette.
 */
#include "commands/dump/dump_command.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "base/utf8_path.h"
#include "cli/colour_option.h"
#include "cli/exit_status.h"
#include "commands/dump/dump_json.h"
#include "commands/dump/dump_text.h"
#include "commands/dump/dump_walk.h"
#include "model/file_names.h"
#include "platform/input_file.h"

namespace tracciato {

namespace fs = std::filesystem;

namespace {

// One compiled file, read whole, with the kind its name or else its bytes give.
struct OpenedFile {
  explicit OpenedFile(const std::string& word) : path(utf8_path(word)) {}
  fs::path path;
  std::vector<std::uint8_t> contents;
  // A view of contents, valid only while contents is not reassigned or resized; name() reports its
  // size.
  std::span<const std::uint8_t> bytes;
  std::optional<CompiledKind> kind;
  DumpedFile name() const { return {shown_path(path), bytes.size()}; }
};

// Reads the file; false, with the complaint written, when it cannot be read. It is read,
// not mapped: another program that shortens a mapped file would end the process.
bool open(OpenedFile& file) {
  std::string why;
  // On failure InputFile::open leaves its reason in why and gives a handle that tests false.
  auto input = InputFile::open(file.path, why);
  if (!input) {
    std::cerr << "tracciato: cannot read " << shown_path(file.path) << ": " << why << '\n';
    return false;
  }
  try {
    // A ReadError carries the offset where reading stopped, shown the same way as damage.
    file.contents = input->read_all();
  } catch (const ReadError& error) {
    std::cerr << "tracciato: " << shown_path(file.path) << ": offset " << error.offset() << ": "
              << error.what() << '\n';
    return false;
  }
  // Set only after the read: a span taken before read_all filled contents would view the old,
  // empty buffer.
  file.bytes = file.contents;
  file.kind = compiled_kind_from_name(file.path);
  // A description whose length happens to fit a kind of compiled file is still one.
  if (!file.kind && !description_name(shown_path(file.path))) {
    file.kind = compiled_kind_from_content(file.bytes);
  }
  return true;
}

// Text, not the bytes of a compiled file: no compiled file is without a zero byte.
bool holds_text(const OpenedFile& file) {
  // An empty file does not count as text; a single zero byte anywhere makes the file bytes.
  return !file.bytes.empty() && std::ranges::find(file.bytes, 0) == file.bytes.end();
}

// Why dump refuses a file of no compiled kind; a description is sent to check.
std::string unknown_kind(const OpenedFile& file) {
  const std::string shown = shown_path(file.path);
  // The name alone decides whether the file is a description and whether it is a line or a train
  // description; "holds text" is used only when the name says nothing.
  const auto description = description_name(shown);
  const std::string what = !description                                  ? "holds text"
                           : description->kind == DescriptionKind::kLine ? "is a line description"
                                                                         : "is a train description";
  // Descriptions and text without a zero byte are pointed to check; anything else gets the list of
  // file names dump knows.
  if (description || holds_text(file)) {
    return "'" + shown + "' " + what + ", not a compiled file: `tracciato check " + shown +
           "` checks a description, and `tracciato compile` turns descriptions into the "
           "compiled files dump shows";
  }
  return "cannot tell what '" + shown +
         "' holds: its name is not NAME_NUMBER.sim, NAME_NUMBER.dat or NAME_linea.dat and its "
         "bytes fit none of them";
}

void tell_damage(const OpenedFile& file, const DecodeError& error) {
  std::cerr << "tracciato: " << shown_path(file.path) << ": offset " << error.offset() << ": "
            << error.what() << '\n';
}

std::unique_ptr<DumpWriter> writer(const Arguments& args) {
  // JSON ignores the palette; text gets colour only when the palette has a non-empty reset
  // sequence, that is, when colour is on.
  if (args.flag("--json")) return json_dump_writer(std::cout);
  const Palette colours = chosen_palette(args, true);
  return text_dump_writer(std::cout, !colours.reset.empty());
}

ExitStatus run_diff(const Arguments& args, const DumpRange& range) {
  OpenedFile a(args.positionals[0]);
  OpenedFile b(args.positionals[1]);
  // The || stops at the first file that cannot be read, so only that file's complaint is written.
  if (!open(a) || !open(b)) return ExitStatus::kFileProblem;
  for (const OpenedFile* f : {&a, &b}) {
    // Both kinds are checked before they are compared, so a file of unknown kind gets its own
    // reason rather than the mismatch message.
    if (!f->kind) throw usage_failure(unknown_kind(*f));
  }
  if (*a.kind != *b.kind) throw usage_failure("--diff compares two files of one kind");
  for (const OpenedFile* f : {&a, &b}) {
    // Damage in either file stops the diff before anything is written to standard output.
    if (const auto damage = find_damage(*f->kind, f->bytes)) {
      tell_damage(*f, *damage);
      return ExitStatus::kError;
    }
  }
  const std::size_t differences =
      dump_differences(*a.kind, a.name(), a.bytes, b.name(), b.bytes, range, *writer(args));
  // As cmp and diff do: 0 when nothing in range differs, 1 otherwise.
  return differences == 0 ? ExitStatus::kOk : ExitStatus::kError;
}

ExitStatus run(const Arguments& args, const CommandContext& /*context*/) {
  DumpOptions options;
  options.range.from = args.whole("--from");
  options.range.to = args.whole("--to");
  // JSON is read by programs: it always holds every item.
  options.all = args.flag("--all") || args.flag("--json");
  // The diff takes only the range; options.all plays no part there.
  if (args.flag("--diff")) return run_diff(args, options.range);
  OpenedFile file(args.positionals.front());
  if (!open(file)) return ExitStatus::kFileProblem;
  if (!file.kind) throw usage_failure(unknown_kind(file));
  // dump_file writes everything before the damage and returns the damage, if any, which becomes
  // the complaint on standard error and status 1.
  const auto damage = dump_file(*file.kind, file.name(), file.bytes, options, *writer(args));
  std::cout.flush();
  if (!damage) return ExitStatus::kOk;
  tell_damage(file, *damage);
  return ExitStatus::kError;
}

}  // namespace

// With --diff the command takes two positionals, without it one. The colour option keeps its name,
// value and type but gets help that speaks of the diff's changed fields.
const Command kDumpCommand{
    .name = "dump",
    .forms = {"FILE [--json] [--all] [--from METRES] [--to METRES]",
              "--diff A B [--json] [--from METRES] [--to METRES]\n[--color WHEN]"},
    .summary =
        "show a compiled file (.sim, .dat or _linea.dat; other names by their\n"
        "bytes) as text, one record, cell or metre per line, named fields in\n"
        "their units (free records as one line, cells without an object and\n"
        "most metres left out unless --all), or as JSON; values the format\n"
        "does not allow are marked !. A damaged file is shown up to the\n"
        "damage, then the offset: status 1. A description or any file of no\n"
        "compiled kind is refused: status 2 (check reads descriptions).\n"
        "--diff shows what differs between two files of one kind: first the\n"
        "runs of items that differ in the same way, then each item as < A and\n"
        "> B with its changed fields marked, then the count: status 0 same,\n"
        "1 different or a file damaged, 3 a file unreadable\n",
    .options = {{"--json", "", "one JSON object, raw and decoded values side by side"},
                {"--all", "", "also the cells without an object and every metre (JSON always)"},
                {"--from", "METRES", "only what lies from this route metre on", kAnyWholeNumber},
                {"--to", "METRES", "only what lies up to this route metre", kAnyWholeNumber},
                {"--diff", "", "the records, cells or metres that differ between A and B"},
                {kColourOption.name, kColourOption.value,
                 "changed fields in colour: auto (the default) on a terminal without NO_COLOR",
                 kColourOption.type}},
    .positionals = {{"--diff", {2}, "two FILEs"}, {"", {1}, "one FILE"}},
    .run = run,
};

}  // namespace tracciato
