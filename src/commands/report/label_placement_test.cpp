/*
 * Tests label placement. For several sets of labels, the shown labels must stay in the room, never
 * overlap, and include the first label. Further tests cover specific behaviour: two close
 * neighbours both shown, a better rank winning in a crowd, boxes kept off a track, the segment
 * test, and the plan built from the embedded scenario, where only kilometre labels may be hidden.
 */
#include "commands/report/label_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/report/report_plan.h"
#include "compile/embedded_descriptions.h"
#include "compile/pipeline.h"
#include "model/embedded_scenario.h"

namespace tracciato {
namespace {

constexpr Box kRoom{0, 0, 1000, 400};

// A label of `characters` at 7 px a character, 14 px high.
LabelRequest label(double x, double y, int characters, int rank = 0) {
  // The brace list sets the first five fields, so `rings` keeps its default of 3. Eight characters
  // give a 56-px width.
  return {x, y, characters * 7.0, 14, rank};
}

struct PlacementCase {
  const char* name;
  std::vector<LabelRequest> labels;
};

class LabelPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(LabelPlacement, ShownLabelsNeverOverlapAndStayInTheRoom) {
  const std::vector<LabelRequest>& labels = GetParam().labels;
  const std::vector<LabelPlace> places = place_labels(labels, kRoom);
  ASSERT_EQ(places.size(), labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (!places[i].shown) continue;
    EXPECT_TRUE(within(box_of(labels[i], places[i]), kRoom)) << i;
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      if (places[j].shown) {
        EXPECT_FALSE(overlap(box_of(labels[i], places[i]), box_of(labels[j], places[j])))
            << i << " and " << j;
      }
    }
  }
  // The first-ranked label always finds a place in an open room.
  EXPECT_TRUE(places[0].shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelPlacement,
    ::testing::Values(
        // The two pairs whose names ran into each other, at their points on the embedded plan.
        PlacementCase{"OstrenzaBesideRivalchia",
                      {label(669.7, 150.2, 8, 1), label(689.9, 136.7, 9, 1)}},
        PlacementCase{"CamposernioBesideSanFolviano",
                      {label(810.3, 83.9, 11, 1), label(843.7, 62.8, 12, 1)}},
        PlacementCase{"ThreeOnOnePoint",
                      {label(500, 200, 10), label(500, 200, 10), label(500, 200, 10)}},
        PlacementCase{"AgainstTheRightEdge", {label(995, 200, 16), label(980, 205, 10, 2)}},
        PlacementCase{"ACrowdOfFifty",
                      [] {
                        std::vector<LabelRequest> crowd(50);
                        // Fifty anchors 1 px apart on one row, with ranks cycling 0, 1, 2, so the
                        // order of placement interleaves them.
                        for (int i = 0; i < 50; ++i) crowd[i] = label(400 + i, 200, 9, i % 3);
                        return crowd;
                      }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelPlacement, PlacesTwoNeighboursApartRatherThanDropOne) {
  const std::vector<LabelRequest> labels = {label(669.7, 150.2, 8), label(689.9, 136.7, 9)};
  const std::vector<LabelPlace> places = place_labels(labels, kRoom);
  EXPECT_TRUE(places[0].shown);
  EXPECT_TRUE(places[1].shown);
}

TEST(LabelPlacement, TheBetterRankedLabelKeepsItsPlaceInACrowd) {
  // Given last, ranked first: it is placed first, beside its anchor.
  std::vector<LabelRequest> labels(40, label(300, 200, 12, 3));
  labels.push_back(label(300, 200, 12, 0));
  const std::vector<LabelPlace> places = place_labels(labels, kRoom);
  EXPECT_TRUE(places.back().shown);
  EXPECT_FALSE(places[20].shown);
}

TEST(LabelPlacement, NoLabelStandsOverTheTrack) {
  // A zigzag through the anchors: every place right beside them is crossed.
  const std::vector<Point> track = {{0, 200}, {300, 180}, {320, 220}, {340, 180}, {1000, 200}};
  const std::vector<LabelRequest> labels = {label(320, 200, 8), label(330, 190, 6, 1)};
  const std::vector<LabelPlace> places = place_labels(labels, kRoom, 2, track);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    ASSERT_TRUE(places[i].shown) << i;
    for (std::size_t k = 0; k + 1 < track.size(); ++k) {
      // The plain box is checked here; placement also kept the grown box off the track.
      EXPECT_FALSE(crosses(box_of(labels[i], places[i]), track[k], track[k + 1])) << i << k;
    }
  }
}

TEST(LabelPlacement, ASegmentCrossesABoxOnlyWhereItMeetsIt) {
  const Box b{10, 10, 20, 20};
  EXPECT_TRUE(crosses(b, {0, 15}, {30, 15}));   // straight through
  EXPECT_TRUE(crosses(b, {15, 15}, {16, 16}));  // wholly inside
  EXPECT_FALSE(crosses(b, {0, 0}, {30, 5}));    // passing above
  // Worked: at x = 20 the segment is at y = 30.5 and it ends at y = 21, so it never reaches the
  // box's bottom edge at 20.
  EXPECT_FALSE(crosses(b, {0, 40}, {40, 21}));  // ending short of the corner
}

TEST(LabelPlacement, TheEmbeddedPlanShowsEveryStationApart) {
  EmbeddedDescriptions d = embedded_descriptions(embedded_scenario());
  const Scenario s = memorizza_percorso({d.line, d.train, d.names, 1});
  ASSERT_FALSE(s.errors.failed());
  const ReportContent c = read_content(s);
  const std::vector<PlanLabel> labels = plan_labels(*s.geometry, c);
  std::vector<std::string> hidden;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Hidden labels are collected for the check after the loop; overlap is tested only between
    // shown ones.
    if (!labels[i].place.shown) {
      hidden.push_back(labels[i].text);
      continue;
    }
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      if (labels[j].place.shown) {
        EXPECT_FALSE(overlap(box_of(labels[i].request, labels[i].place),
                             box_of(labels[j].request, labels[j].place)))
            << labels[i].text << " and " << labels[j].text;
      }
    }
  }
  // The plan has room for every station's name; only kilometres may give way.
  for (const std::string& text : hidden) EXPECT_TRUE(text.ends_with(" km")) << text;
}

}  // namespace
}  // namespace tracciato
