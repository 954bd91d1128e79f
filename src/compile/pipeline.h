#pragma once

#include <cstdint>

#include "compile/compile_context.h"
#include "compile/description.h"
#include "model/file_names.h"
#include "model/scenario.h"

namespace tracciato {

struct BuildRequest {
  Description& line;
  Description& train;
  ScenarioNames names;  // as the author spells them (UTF-8); they also name the files
  std::int32_t j = 1;   // also build the geometry table
  CompileMode mode = CompileMode::kCompile;
  FindingSink* sink = nullptr;  // hears what the mode tells; none: a plain compile
};

// Compiles both descriptions, runs the signal code pass and stamps the model: everything
// before the compiled files are written. The outcome, or the one code to report, is in
// the returned scenario's errors. A compile, with its warnings or without, stops at its
// first code; a check runs the same steps, telling each code and going on past it.
Scenario memorizza_percorso(const BuildRequest& request);

}  // namespace tracciato
