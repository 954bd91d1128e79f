#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/error_state.h"

namespace tracciato {

// What a compile accepts silently but an author rarely means.
struct Warning {
  SourceLocation at;
  std::optional<std::int32_t> position;
  std::string message;
  std::string hint;
  // Other rows the warning concerns, each at its own place.
  std::vector<Note> notes = {};
};

// Where a compile run for its findings tells them: its warnings, and in a check every
// code it records. What it hears is decided by the compile's mode, never by the sink.
class FindingSink {
 public:
  virtual ~FindingSink() = default;
  virtual void error(const ErrorState& recorded) = 0;
  virtual void warning(const Warning& warning) = 0;
};

}  // namespace tracciato
