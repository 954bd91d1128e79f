/*
 * Checks that a plan read through a reader callback, one piece at a time, gives the same layout,
 * points, byte comparison and damage as the same plan held whole. A generated 10 km scenario makes
 * the plan span many pieces.
 */
#include "compile/decompile/geometry_bytes.h"

#include <gtest/gtest.h>

#include <cstring>

#include "compile/description.h"
#include "compile/output_files.h"
#include "compile/pipeline.h"
#include "testing/scenario_generator.h"

namespace tracciato {
namespace {

// The plan of the generated 10 km scenario: several hundred kilobytes, many pieces.
std::vector<std::uint8_t> generated_plan() {
  const test_support::GeneratedScenario g = test_support::generate_scenario(10'000);
  MemoryDescription line("line", g.line);
  MemoryDescription train("train", g.train);
  const Scenario s = memorizza_percorso({line, train, {g.base_name, g.train_number}, 1});
  const EncodedBuild build = encode_build(s, g.base_name, g.train_number);
  std::vector<std::uint8_t> plan;
  for (const auto part : build.geometry) plan.insert(plan.end(), part.begin(), part.end());
  return plan;
}

// The same bytes as a file gives them, copied into the reader's buffer.
GeometryBytes as_file(const std::vector<std::uint8_t>& bytes) {
  // The lambda holds a reference to bytes, so the vector must outlive the returned object, as the
  // fixture's plan does.
  return {bytes.size(), [&bytes](std::uint64_t offset, std::span<std::uint8_t> into) {
            std::memcpy(into.data(), bytes.data() + offset, into.size());
          }};
}

class GeometryReadInPieces : public ::testing::Test {
 protected:
  // Built anew for each test, so the truncation in the damage test leaves the other tests' plan
  // whole.
  std::vector<std::uint8_t> plan = generated_plan();
};

TEST_F(GeometryReadInPieces, GivesTheLayoutAndEveryPointOfTheWholeFile) {
  const GeometryLayout whole = survey_geometry(std::span<const std::uint8_t>(plan));
  const GeometryBytes file = as_file(plan);
  for (const GeometryLayout& pieces :
       {survey_geometry(file), survey_geometry(file, whole.metres)}) {
    EXPECT_FALSE(pieces.damage.has_value());
    EXPECT_EQ(pieces.metres, whole.metres);
    EXPECT_EQ(pieces.along_offset, whole.along_offset);
  }
  PointReader expected(plan, whole);
  PointStream read(file, whole);
  DecodedPoint a;
  DecodedPoint b;
  while (expected.next(a)) {
    ASSERT_TRUE(read.next(b));
    ASSERT_EQ(b.metre, a.metre);
    EXPECT_EQ(b.lateral.offset, a.lateral.offset);
    EXPECT_EQ(b.lateral.value, a.lateral.value);
    EXPECT_EQ(b.along.tag, a.along.tag);
    EXPECT_EQ(b.along.value, a.along.value);
  }
  // The piecewise stream must run out exactly when the held reader does.
  EXPECT_FALSE(read.next(b));
}

TEST_F(GeometryReadInPieces, EqualsItsPartsOnlyWhenEveryByteIs) {
  const std::span<const std::uint8_t> all(plan);
  const std::size_t half = plan.size() / 2;
  const GeometryBytes file = as_file(plan);
  EXPECT_TRUE(file.same_as({all.first(half), all.subspan(half)}));
  // The first half alone covers too little of the file, so the closing length check fails.
  EXPECT_FALSE(file.same_as({all.first(half)}));
  std::vector<std::uint8_t> changed = plan;
  // A byte three from the end changes the last piece read.
  changed[plan.size() - 3] ^= 1;
  EXPECT_FALSE(file.same_as({changed}));
}

TEST_F(GeometryReadInPieces, FindsTheDamageWhereTheWholeFileShowsIt) {
  plan.resize(plan.size() - 5);
  const GeometryLayout whole = survey_geometry(std::span<const std::uint8_t>(plan));
  ASSERT_TRUE(whole.damage.has_value());
  const GeometryBytes file = as_file(plan);
  for (const GeometryLayout& pieces :
       {survey_geometry(file), survey_geometry(file, whole.values / 2)}) {
    ASSERT_TRUE(pieces.damage.has_value());
    EXPECT_EQ(pieces.damage->offset(), whole.damage->offset());
    EXPECT_STREQ(pieces.damage->what(), whole.damage->what());
  }
}

}  // namespace
}  // namespace tracciato
