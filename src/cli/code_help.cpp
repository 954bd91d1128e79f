/*
 * Writes an error code's help: a heading with the code and its summary, then the rule and the fix,
 * each wrapped to 78 columns, then the example row indented by four spaces.
 */
#include "cli/code_help.h"

#include <sstream>
#include <string_view>

namespace tracciato {

namespace {

constexpr std::size_t kWidth = 78;

// `text` broken between words into lines of at most kWidth characters.
std::string wrapped(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::string out;
  std::string line;
  for (std::string word; words >> word;) {
    // A single word longer than kWidth still goes on a line of its own, unbroken.
    if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
      out += line + '\n';
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  // Empty text gives a lone newline.
  return out + line + '\n';
}

}  // namespace

std::string code_explanation(const ErrorCodeInfo& info) {
  return "error " + std::to_string(info.code) + ": " + info.summary + "\n\n" + wrapped(info.rule) +
         '\n' + wrapped(std::string("fix: ") + info.fix) + "\nexample:\n    " + info.example + '\n';
}

}  // namespace tracciato
