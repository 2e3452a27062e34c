#include <gtest/gtest.h>
#include "TestWorld.h"
TEST(Smoke, Builds) { vktest::TestWorld w; w.Step(); }
