#pragma once

#include "model/error_state.h"
#include "model/finding_sink.h"

namespace tracciato {

// What a compile is run for. A plain compile tells nothing and stops at its first code. A
// compile with warnings keeps those very rules, its sink hearing the warnings. A check's
// sink hears every code as well, each cleared as it is told, and every step goes on past
// its codes wherever that still means something.
enum class CompileMode { kCompile, kCompileWithWarnings, kCheck };

// What the compile steps are handed beside the scenario they build.
class CompileContext {
 public:
  CompileContext() = default;
  // A mode without a sink to tell is a plain compile.
  CompileContext(CompileMode mode, FindingSink* sink)
      : mode_(sink != nullptr ? mode : CompileMode::kCompile), sink_(sink) {}

  // Whether warnings are told: in a compile with warnings and in a check.
  bool warns() const { return mode_ != CompileMode::kCompile; }
  // Whether the compile goes on past its codes: a check.
  bool checking() const { return mode_ == CompileMode::kCheck; }

  void warn(const Warning& warning) const {
    if (warns()) sink_->warning(warning);
  }
  // Tells a check the code just recorded and clears it, so the compile goes on as if it
  // had not been; false, and nothing done, for a compile or when no code stands.
  bool tell(ErrorState& errors) const {
    if (!checking() || !errors.failed()) return false;
    sink_->error(errors);
    errors.reset();
    return true;
  }

 private:
  CompileMode mode_ = CompileMode::kCompile;
  FindingSink* sink_ = nullptr;
};

}  // namespace tracciato
