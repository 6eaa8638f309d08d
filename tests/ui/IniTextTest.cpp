/*
 * Checks that the text "12" parses to the number 12.
 */
#include "ui/IniText.h"
#include <gtest/gtest.h>
TEST(IniText, Smoke) { EXPECT_EQ(ParseIniInt("12"), 12); }
