/*
 * Measures how far apart two words are, ignoring the case of ASCII letters, and picks the nearest
 * of a list of candidates within a limit set by the word's length. `edit_distance` fills the
 * optimal string alignment table one row at a time, and `nearest` calls it only for candidates
 * whose difference in length does not already rule them out.
 */
#include "base/edit_distance.h"

#include <algorithm>
#include <vector>

namespace tracciato {

namespace {
// Only A to Z are folded, so other bytes, UTF-8 ones included, must match exactly.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::size_t edit_distance(std::string_view a, std::string_view b) {
  // Three rows of the optimal string alignment table.
  std::vector<std::size_t> before(b.size() + 1);
  std::vector<std::size_t> previous(b.size() + 1);
  std::vector<std::size_t> row(b.size() + 1);
  // Row 0: reaching the first j letters of `b` from nothing takes j insertions, so an empty `a`
  // returns `b.size()`.
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + change});
      // Two neighbouring letters swapped count as one edit, taken from two rows back: "compiel" to
      // "compile" costs 1, not 2.
      if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
          lower(a[i - 2]) == lower(b[j - 1])) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
    // After both swaps `previous` holds the row just filled and `before` the one above it, and the
    // old `row` is overwritten on the next pass.
    before.swap(previous);
    previous.swap(row);
  }
  return previous[b.size()];
}

std::optional<std::string_view> nearest(std::string_view word,
                                        std::span<const std::string_view> candidates) {
  // A third of the word's length, at least 1: a 7-letter word accepts up to 2 edits and a 5-letter
  // word only 1, so `best_distance` starts one above that limit.
  const std::size_t limit = std::max<std::size_t>(1, word.size() / 3);
  std::optional<std::string_view> best;
  std::size_t best_distance = limit + 1;
  for (const std::string_view candidate : candidates) {
    // Lengths this far apart take at least as many edits: no nearer than the best.
    const std::size_t apart =
        std::max(word.size(), candidate.size()) - std::min(word.size(), candidate.size());
    if (apart >= best_distance) continue;
    const std::size_t d = edit_distance(word, candidate);
    // Strict less-than keeps the earlier candidate on a tie.
    if (d < best_distance) {
      best = candidate;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace tracciato
