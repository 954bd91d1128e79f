#pragma once

#include <string>

#include "model/error_codes.h"

namespace tracciato {

// An error code told in full, as `tracciato explain CODE` prints it and the editor shows
// it: its summary, rule, fix and an example row, in lines of at most 78 characters.
std::string code_explanation(const ErrorCodeInfo& info);

}  // namespace tracciato
