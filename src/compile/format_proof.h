#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "compile/format_description.h"

namespace tracciato {

// Whether `formatted` reads as the subject's text does. The two are compiled with the
// subject's partner, or without one with what can run of them alone: a line with no
// train, a train on a long empty line. Where the text compiles, the formatted one must
// give the very same compiled bytes. Where it does not, both must stop at the same code,
// row and field, and a check must find the same errors in both, and in the formatted
// text no warning the text did not have (a tab turned into a blank takes one away).
// Nothing when they agree; else the first difference, in words.
std::optional<std::string> reading_difference(const FormatSubject& subject,
                                              std::string_view formatted);

}  // namespace tracciato
