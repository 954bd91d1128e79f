/*
 * Collects the findings of a check or a compile into a bounded `FindingList`, and runs the compile
 * and checking passes so that the compile's own error appears among the check's findings. Each
 * error or warning told becomes a `Finding` that is matched against the expected compile error,
 * streamed, and then either kept or only counted. `expect_reported` must come before the checking
 * run and `finish` after it.
 */
#include "cli/findings.h"

namespace tracciato {

namespace {

Finding from_error(const ErrorState& e) {
  Finding f;
  // Copies only the `Diagnostic` part, and sets a position only when the error recorded one.
  static_cast<Diagnostic&>(f) = diagnostic_of(e);
  if (e.position_recorded) f.position = e.error_position;
  return f;
}

// Warnings and code-less file problems never match, because both findings must be errors.
bool same_error(const Finding& a, const Finding& b) {
  return a.error && b.error && a.code == b.code && a.where.path == b.where.path &&
         a.where.line == b.where.line;
}

// The bytes a kept finding holds.
std::size_t footprint(const Finding& f) {
  // Counts the structs and the characters of their strings, but not the spare capacity of strings
  // or vectors.
  std::size_t bytes = sizeof(Finding) + f.where.path.size() + f.where.source.size() +
                      f.message.size() + f.hint.size();
  for (const Note& note : f.notes) {
    bytes += sizeof(Note) + note.at.path.size() + note.at.source.size() + note.text.size();
  }
  return bytes;
}

}  // namespace

// Each run of digits becomes one '#'. Example: error 7 in "a.txt" with "row 12 too long" gives
// "7|a.txt|row # too long", the same key as "row 345 too long". The key already ends in '|' before
// the loop, so `back` is never called on an empty string.
std::string mistake_key(const Finding& f) {
  std::string key = (f.error ? std::to_string(f.code) : "w") + "|" + f.where.path + "|";
  for (const char c : f.message) {
    if (c < '0' || c > '9') {
      key += c;
    } else if (key.back() != '#') {
      key += '#';
    }
  }
  return key;
}

void FindingList::error(const ErrorState& recorded) {
  add(from_error(recorded));
}

void FindingList::warning(const Warning& w) {
  Finding f;
  f.error = false;
  f.where = w.at;
  f.message = w.message;
  f.hint = w.hint;
  f.position = w.position;
  f.notes = w.notes;
  add(std::move(f));
}

void FindingList::file_problem(const std::string& path, const std::string& message) {
  Finding f;
  f.where.path = path;
  f.message = message;
  add(std::move(f));
}

void FindingList::expect_reported(const ErrorState& compile) {
  expected_.reset();
  expected_met_ = false;
  if (!compile.failed()) return;
  expected_ = from_error(compile);
  expected_->reported = true;
}

bool FindingList::is_reported(const Finding& f) const {
  return expected_ && !expected_met_ && same_error(f, *expected_);
}

void FindingList::add(Finding f) {
  // These totals count every finding told, kept or not.
  ++(f.error ? errors_ : warnings_);
  // Only the first match is marked, since `expected_met_` then blocks the rest; it takes the
  // compile's position, wording and notes.
  if (is_reported(f)) {
    f.position = expected_->position;
    f.message = expected_->message;
    f.notes = expected_->notes;
    f.reported = true;
    expected_met_ = true;
  }
  // The stream sees every finding before retention decides its fate.
  if (stream_) stream_(f);
  std::string key = mistake_key(f);
  const auto known = mistakes_.find(key);
  // With `per_mistake` 3, the fourth and later repeats of a mistake only raise its count, and an
  // error left out is credited to the next finding kept.
  if (known != mistakes_.end() && !f.reported && retention_.per_mistake &&
      mistake_kept_[known->second] >= *retention_.per_mistake) {
    ++mistake_counts_[known->second];
    if (f.error) ++errors_left_out_after_;
    return;
  }
  const bool full = findings_.size() >= retention_.findings || bytes_ >= retention_.bytes;
  // The compile's own error is kept even past both bounds.
  if (full && !f.reported) {
    ++(f.error ? errors_not_kept_ : warnings_not_kept_);
    return;
  }
  keep(std::move(f), std::move(key), known == mistakes_.end());
}

void FindingList::keep(Finding f, std::string key, bool new_mistake) {
  std::size_t mistake = 0;
  if (new_mistake) {
    mistake = mistake_counts_.size();
    // The key's bytes also count toward the byte bound.
    bytes_ += key.size() + sizeof(std::size_t);
    mistakes_.emplace(std::move(key), mistake);
    mistake_counts_.push_back(0);
    mistake_kept_.push_back(0);
  } else {
    mistake = mistakes_.at(key);
  }
  ++mistake_kept_[mistake];
  // `ordinal` is the mistake's running total, left-out repeats included, so a fifth occurrence
  // kept after one left out has ordinal 5.
  kept_.push_back({mistake, ++mistake_counts_[mistake], errors_left_out_after_});
  errors_left_out_after_ = 0;
  bytes_ += footprint(f) + sizeof(Kept);
  findings_.push_back(std::move(f));
}

void FindingList::finish() {
  // Nothing to add when the compile passed or its error was already met.
  if (!expected_ || expected_met_) return;
  Finding own = *expected_;
  expected_met_ = true;
  ++errors_;
  if (stream_) stream_(own);
  std::string key = mistake_key(own);
  const bool new_mistake = !mistakes_.contains(key);
  keep(std::move(own), std::move(key), new_mistake);
}

void FindingList::clear() {
  // The stream is set aside because assigning a fresh list replaces it; the bounds carry over
  // through the constructor.
  auto stream = std::move(stream_);
  *this = FindingList(retention_);
  stream_ = std::move(stream);
}

namespace {

BuildRequest run_as(const BuildRequest& request, CompileMode mode, FindingSink* sink) {
  BuildRequest run = request;
  run.mode = mode;
  run.sink = sink;
  return run;
}

// Up to its first code a compile takes the very steps of the check, so its error is among
// the check's; one that is not is added, so that the check never passes a pair the compile
// refuses. The compile runs first, so that its error is marked as it is met and the
// findings can go out as they come.
Scenario checking_run(const BuildRequest& request, FindingList& list, const ErrorState& own) {
  list.expect_reported(own);
  Scenario checked = memorizza_percorso(run_as(request, CompileMode::kCheck, &list));
  list.finish();
  return checked;
}

}  // namespace

Scenario check_descriptions(const BuildRequest& request, FindingList& list, CheckRun run) {
  // With `kAlways` the compile runs without a sink, only to learn its error.
  if (run == CheckRun::kAlways) {
    const ErrorState own =
        memorizza_percorso(run_as(request, CompileMode::kCompile, nullptr)).errors;
    return checking_run(request, list, own);
  }
  Scenario compiled = memorizza_percorso(run_as(request, CompileMode::kCompileWithWarnings, &list));
  if (compiled.errors.failed()) {
    // Drops what the failed compile told, so that its warnings are not listed twice once the
    // checking run tells them again.
    list.clear();
    Scenario checked = checking_run(request, list, compiled.errors);
    if (run == CheckRun::kWhenCompileFailsGivingTheCheck) return checked;
  }
  // With `kWhenCompileFails` the compiled scenario is returned even when the compile failed.
  return compiled;
}

// Runs with the default `CheckRun::kAlways`.
FindingList check_descriptions(const BuildRequest& request, Scenario* checked) {
  FindingList list;
  Scenario s = check_descriptions(request, list);
  if (checked != nullptr) *checked = std::move(s);
  return list;
}

}  // namespace tracciato
