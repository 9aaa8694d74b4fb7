// The shared random source: reproducible from a seed, and within the ranges it promises.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Random.h"
#include "engine/core/RandomStream.h"

namespace engine::test {
namespace {

std::vector<double> Draw() {
  std::vector<double> values;
  for (int i = 0; i < 50; ++i) {
    values.push_back(Random::Range(0, 10));
    values.push_back(Random::Value());
    values.push_back(Random::Range(-2.5f, 2.5f));
  }
  return values;
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random::Seed(1234);
  const std::vector<double> first = Draw();
  Random::Seed(1234);
  EXPECT_EQ(Draw(), first);
  Random::Seed(1235);
  EXPECT_NE(Draw(), first);
}

// A stream of its own runs the shared source's sequence and does not move the shared one.
TEST(RandomTest, AStreamOfItsOwnLeavesTheSharedSourceAlone) {
  Random::Seed(99);
  const std::vector<double> shared = Draw();
  Random::Seed(99);
  RandomStream own(99);
  std::vector<double> ownValues;
  for (int i = 0; i < 50; ++i) {
    ownValues.push_back(own.Range(0, 10));
    ownValues.push_back(own.Value());
    ownValues.push_back(own.Range(-2.5f, 2.5f));
  }
  EXPECT_EQ(ownValues, shared);
  EXPECT_EQ(Draw(), shared);
}

TEST(RandomTest, ValuesStayInTheirRangesAndReachEveryInteger) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
    const float f = Random::Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
    const float g = Random::Range(2.0f, 1.0f);  // bounds in either order
    ASSERT_GE(g, 1.0f);
    ASSERT_LE(g, 2.0f);
  }
  EXPECT_EQ(seen.size(), 7u);
  const int wide = Random::Range(INT_MIN, INT_MAX);  // the span does not overflow
  EXPECT_LT(wide, INT_MAX);
}

TEST(RandomTest, AnEmptyRangeIsReportedAndGivesItsLowerBound) {
  ErrorCapture errors;
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(errors.messages.size(), 2u);
}

}  // namespace
}  // namespace engine::test
