/*
 * Checks FormatC's printf-style output: a decimal point even under a comma locale, and a
 * 1004-character result that arrives without truncation.
 */
#include "parser/TextFormat.h"

#include <clocale>
#include <gtest/gtest.h>

TEST(TextFormat, IgnoresCommaDecimalLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the storage behind the returned pointer, so the name is
    // copied before the switch.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(FormatC("movpos(%f, %f)", 25.041667, 121.5), "movpos(25.041667, 121.500000)");
    EXPECT_EQ(FormatC("%f,%f,%d", -0.5, 1e-7, -12), "-0.500000,0.000000,-12");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(TextFormat, LongOutputIsComplete)
{
    const std::string long_text(1000, 'x');
    EXPECT_EQ(FormatC("%s|%3d", long_text.c_str(), 7), long_text + "|  7");
}
