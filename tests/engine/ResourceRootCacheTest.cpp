// A value kept per resource root and read ahead on a thread of its own: what each use gets, and
// how often the folder is read.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/resources/ResourceRootCache.h"
#include "engine/resources/Resources.h"
#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

TEST(ResourceRootCacheTest, EachUseGetsTheCurrentRootsValueReadOnce) {
  testing::TempFolder first, second;
  std::atomic<int> reads = 0;
  ResourceRootCache<std::string> cache([&reads](const std::filesystem::path& root) {
    ++reads;
    return root.string();
  });

  Resources::SetRoot(first.path());
  cache.StartReading();
  cache.StartReading();  // under way: not read twice
  EXPECT_EQ(cache.Get(), first.path().string());
  cache.StartReading();  // kept: not read again
  EXPECT_EQ(cache.Get(), first.path().string());
  EXPECT_EQ(reads, 1);

  // A read started under one root is not taken under another.
  Resources::SetRoot(first.path() / "elsewhere");
  cache.StartReading();
  Resources::SetRoot(second.path());
  EXPECT_EQ(cache.Get(), second.path().string());
  EXPECT_EQ(reads, 3);

  // A value set in place of the root's wins over a read under way.
  cache.StartReading();  // kept for this root: nothing starts
  Resources::SetRoot(first.path());
  cache.StartReading();
  cache.Set("given");
  EXPECT_EQ(cache.Get(), "given");
  EXPECT_EQ(reads, 4);
  Resources::Reset();
}

}  // namespace
}  // namespace engine
