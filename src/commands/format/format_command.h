#pragma once

#include "cli/command.h"

namespace tracciato {

// Descriptions laid out in the writer's columns, in place, each proven to compile as
// before.
extern const Command kFormatCommand;

}  // namespace tracciato
