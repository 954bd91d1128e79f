/*
 * Tests `edit_distance` on pairs of words, each pair checked in both orders, and `nearest` on
 * short lists, covering its length limit, an empty word and how ties are broken, including
 * candidates skipped for their length alone.
 */
#include "base/edit_distance.h"

#include <gtest/gtest.h>

#include <array>

namespace tracciato {
namespace {

struct DistanceCase {
  const char* name;
  std::string_view a, b;
  std::size_t distance;
};

class EditDistance : public ::testing::TestWithParam<DistanceCase> {};

// Both orders must give the same count, since insertions and deletions cost the same.
TEST_P(EditDistance, CountsTheFewestEdits) {
  const DistanceCase& c = GetParam();
  EXPECT_EQ(edit_distance(c.a, c.b), c.distance);
  EXPECT_EQ(edit_distance(c.b, c.a), c.distance);
}

// The last argument names each instance after its case; "Unrelated" costs 2 because "report" and
// "export" differ in their first two letters.
INSTANTIATE_TEST_SUITE_P(Words, EditDistance,
                         ::testing::Values(DistanceCase{"Same", "pendenza", "pendenza", 0},
                                           DistanceCase{"CaseIsIgnored", "PENDENZA", "pendenza", 0},
                                           DistanceCase{"SwappedNeighbours", "pendnza", "pendenza",
                                                        1},
                                           DistanceCase{"SwapCountsOnce", "compiel", "compile", 1},
                                           DistanceCase{"OneLetterOut", "segnal", "segnale", 1},
                                           DistanceCase{"Substitution", "dunp", "dump", 1},
                                           DistanceCase{"FromNothing", "", "check", 5},
                                           DistanceCase{"Unrelated", "report", "export", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Nearest, OffersOnlyWhatIsNearEnough) {
  const std::array<std::string_view, 4> commands{"compile", "check", "dump", "report"};
  EXPECT_EQ(nearest("compiel", commands), "compile");
  EXPECT_EQ(nearest("chekc", commands), "check");
  // "xyz" allows 1 edit, and every candidate needs more than that.
  EXPECT_EQ(nearest("xyz", commands), std::nullopt);
  EXPECT_EQ(nearest("compile", commands), "compile");
  // An empty word allows 1 edit, but every candidate is at least 4 letters longer, so each is
  // skipped on length.
  EXPECT_EQ(nearest("", commands), std::nullopt);
}

TEST(Nearest, TiesGoToTheEarlierCandidateWhateverItsLength) {
  const std::array<std::string_view, 3> longer_first{"curvas", "curve", "curvatura"};
  const std::array<std::string_view, 3> same_first{"curvatura", "curve", "curvas"};
  // Both "curvas" and "curve" are 1 edit from "curva". Listed first, "curvas" wins; after "curve"
  // is found, "curvatura" and "curvas" are skipped on length alone.
  EXPECT_EQ(nearest("curva", longer_first), "curvas");
  EXPECT_EQ(nearest("curva", same_first), "curve");
  // "segnal" allows 2 edits. "segnalare" is 3 letters longer and is skipped, which leaves
  // "segnale" at 1 edit.
  EXPECT_EQ(nearest("segnal", std::array<std::string_view, 2>{"segnalare", "segnale"}), "segnale");
}

}  // namespace
}  // namespace tracciato
