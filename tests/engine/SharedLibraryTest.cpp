// Libraries opened at run time: a present function is callable; a missing library or function
// leaves ok() false with a message naming it, and the first failure is the one kept.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/io/SharedLibrary.h"

namespace engine::testing {
namespace {

TEST(SharedLibraryTest, BindsPresentFunctionsAndNamesWhatIsMissing) {
  SharedLibrary c("libc.so.6");
  decltype(&std::strlen) length = nullptr;
  c.Bind(length, "strlen");
  ASSERT_TRUE(c.ok()) << c.error();
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("plate"), 5u);

  void (*missing)() = nullptr;
  c.Bind(missing, "plateful_no_such_function");
  EXPECT_EQ(missing, nullptr);
  EXPECT_FALSE(c.ok());
  EXPECT_NE(c.error().find("libc.so.6 has no plateful_no_such_function"), std::string::npos) << c.error();
  void (*another)() = nullptr;
  c.Bind(another, "plateful_another_missing_one");
  EXPECT_EQ(c.error().find("another"), std::string::npos) << "the first failure is kept: " << c.error();

  SharedLibrary none("libplateful-absent.so.9");
  decltype(&std::strlen) unbound = &std::strlen;
  none.Bind(unbound, "strlen");
  EXPECT_EQ(unbound, nullptr);
  EXPECT_FALSE(none.ok());
  EXPECT_NE(none.error().find("cannot open libplateful-absent.so.9"), std::string::npos) << none.error();
}

}  // namespace
}  // namespace engine::testing
