/*
 * Builds the scenario embedded in the program into a folder, with a window or the console showing
 * the progress. run picks the face and the folder (the one given by --out, else the program's
 * own), then, unless --force, refuses before anything is written when a description already there
 * differs from the embedded one or an output file is read-only. build_embedded then writes the
 * texts, compiles them (which deletes the temporary descriptions) and reports the outcome on the
 * face. Both the refusal path and the build path end by passing the files left behind to
 * tell_written.
 */
#include "commands/default_run.h"

#include <algorithm>

#include "base/file_error.h"
#include "base/utf8_path.h"
#include "cli/colour_option.h"
#include "cli/exit_status.h"
#include "cli/output_directory.h"
#include "cli/reporter.h"
#include "cli/written_files.h"
#include "compile/build_files.h"
#include "compile/output_files.h"
#include "documents/scenario_texts.h"
#include "model/file_names.h"
#include "platform/process.h"
#include "platform/program_start.h"

namespace tracciato {

namespace {

namespace fs = std::filesystem;

// The window where there is a desktop, the console otherwise.
std::unique_ptr<Face> choose_face(bool headless, const CommandContext& context,
                                  const Palette& colours) {
  // A headless run never asks for a window, and open_window may also give none; in both cases the
  // console face below is used.
  std::unique_ptr<Face> window = headless ? nullptr : context.open_window();
  if (window) {
    // The program's own console is hidden only once a window stands in for it; on the console path
    // it stays.
    hide_own_console();
    return window;
  }
  return std::make_unique<ConsoleFace>(colours);
}

// A failure when a description stands where the run writes its own that an author may have
// edited, which the run would replace and then delete.
void refuse_edited_descriptions(const EmbeddedScenario& scenario, const fs::path& dir) {
  const std::string base_name(scenario.base_name);
  // Only these two names are compared, so the scenario's other texts (the driver documents) are
  // skipped by the find below.
  const std::string descriptions[] = {
      line_description_name(base_name),
      train_description_name(base_name, std::string(scenario.train_number))};
  std::vector<std::string> kept;
  for (const ScenarioText& text : scenario_texts(scenario)) {
    if (std::ranges::find(descriptions, text.name) == std::end(descriptions)) continue;
    const fs::path file = dir / utf8_path(text.name);
    // earlier_file compares what stands at the path with the embedded text. Only the kOther kind,
    // with its reason in why, stops the run; any other kind lets it go on.
    const EarlierFile earlier = earlier_file(file, text.utf8);
    if (earlier.kind == EarlierFile::kOther) kept.push_back(shown_path(file) + " " + earlier.why);
  }
  if (kept.empty()) return;
  const bool one = kept.size() == 1;
  // The message names the first kept file and, when there are more, the last; with both
  // descriptions kept it reads "A why, and B why", and every pronoun after it switches from "it"
  // to "them".
  std::string message = kept.front();
  if (!one) message += ", and " + kept.back();
  throw file_failure(message + "; the run would replace " + (one ? "it" : "them") + " and delete " +
                     (one ? "it" : "them") + ": give --force for that, or build " +
                     (one ? "it" : "them") + " with tracciato compile");
}

// A failure when files the run would replace are read-only.
void refuse_read_only_files(const EmbeddedScenario& scenario, const fs::path& dir) {
  const std::string base_name(scenario.base_name);
  const std::string train_number(scenario.train_number);
  std::vector<std::string> outputs;
  // Every embedded text plus the geometry, header and cell files is checked, since the run
  // replaces all of them.
  for (const ScenarioText& text : scenario_texts(scenario)) outputs.push_back(text.name);
  outputs.insert(outputs.end(),
                 {geometry_file_name(base_name), header_file_name(base_name, train_number),
                  cell_file_name(base_name, train_number)});
  const auto read_only = read_only_outputs(dir, outputs);
  // An empty optional means none of them is read-only.
  if (!read_only) return;
  std::string message;
  for (std::size_t i = 0; i < read_only->size(); ++i) {
    // Joins the names as a list: with three names, i = 1 adds ", " and i = 2, the last, adds " and
    // ", giving "a, b and c".
    if (i > 0) message += i + 1 == read_only->size() ? " and " : ", ";
    message += shown_path(dir / utf8_path((*read_only)[i]));
  }
  const bool one = read_only->size() == 1;
  throw file_failure(message + (one ? " is" : " are") + " read-only: give --force to replace " +
                     (one ? "it" : "them"));
}

// The files a run leaves: the texts it wrote that the compile did not delete, then the
// compiled files.
std::vector<std::string> left_behind(const std::vector<std::string>& texts, const fs::path& dir,
                                     const BuildOutcome& outcome) {
  std::vector<std::string> left;
  std::error_code ec;
  for (const std::string& name : texts) {
    // The error_code overload of exists does not throw, so a path that cannot be checked counts as
    // absent; texts the compile deleted drop out here.
    if (fs::exists(dir / utf8_path(name), ec)) left.push_back(name);
  }
  for (const WrittenFile& f : outcome.written) left.push_back(f.name);
  return left;
}

// Texts, compile (which deletes the temporary descriptions), compiled files; `written`
// receives what is left of them.
ExitStatus build_embedded(const EmbeddedScenario& scenario, const fs::path& dir, Face& face,
                          bool force, std::vector<std::string>& written) {
  face.show_waiting();
  const std::string base_name(scenario.base_name);
  const std::string train_number(scenario.train_number);
  try {
    // write_scenario_texts appends each name it writes to written. A FileError becomes a Failure
    // whose message the face shows and whose status is returned, with no compile attempted.
    write_scenario_texts(scenario, dir, &written);
  } catch (const FileError& error) {
    const Failure failure = write_failure(error);
    face.failure(failure.what());
    return failure.status();
  }
  const std::string line_name = line_description_name(base_name);
  const std::string train_name = train_description_name(base_name, train_number);
  FileDescription line(dir / utf8_path(line_name), true, line_name);
  FileDescription train(dir / utf8_path(train_name), true, train_name);
  // The two descriptions are the files just written into dir, under the same names the refusal
  // checks looked at.
  const BuildRequest request{line, train, {base_name, train_number}, 1};
  const BuildOutcome outcome = build_files(request, dir, force);
  // written is replaced, not added to: only the texts still present, then the compiled files,
  // remain.
  written = left_behind(written, dir, outcome);
  return report_build(outcome, face);
}

ExitStatus run(const Arguments& args, const CommandContext& context) {
  const std::unique_ptr<Face> face =
      choose_face(args.flag("--headless"), context, chosen_palette(args, false));
  const auto out = args.value("--out");
  // Without --out the files go beside the executable, not into the working directory.
  const fs::path dir = out ? utf8_path(*out) : executable_path().parent_path();
  try {
    // Inside the try, so a Failure raised while taking the folder is shown and reported in the
    // same way as the refusals below.
    output_directory(dir).value();
    // The checks run before anything is written; --force skips both and is also passed on to
    // build_files.
    if (!args.flag("--force")) {
      refuse_edited_descriptions(context.scenario, dir);
      refuse_read_only_files(context.scenario, dir);
    }
  } catch (const Failure& refusal) {
    face->failure(refusal.what());
    // Nothing was written, so the list is empty; true marks the run as failed, as status != kOk
    // does below.
    tell_written(args, {}, dir, true);
    return refusal.status();
  }
  std::vector<std::string> written;
  const ExitStatus status =
      build_embedded(context.scenario, dir, *face, args.flag("--force"), written);
  tell_written(args, written, dir, status != ExitStatus::kOk);
  return status;
}

}  // namespace

// The empty name and the one positional form with a count of 0 fit a run given only options, as
// the positional's text says.
const Command kDefaultRun{
    .name = "",
    .forms = {"[--out DIR] [--headless] [--force] [--quiet] [--color WHEN]"},
    .summary =
        "build the embedded scenario: write its descriptions and driver documents,\n"
        "compile them and write the compiled files beside the program (or in DIR);\n"
        "a window shows while it works where there is a desktop (not --headless);\n"
        "a description there that differs from the embedded one (an edit) stops\n"
        "the run before it writes anything, unless --force; a last line on\n"
        "standard error names the files written\n",
    .options = {out_directory_option("write everything into DIR, not beside the program"),
                {"--headless", "", "show no window, even where there is a desktop"},
                {"--force", "", "replace edited descriptions and read-only files"},
                kQuietOption,
                kColourOption},
    .positionals = {{"", {0}, "options only, or a command first"}},
    .run = run,
};

}  // namespace tracciato
