#include "support/TestEnvironment.h"

#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ExportTestEnvironment();
    // Take the locale from the environment, as a Qt application does, so that formatting that
    // depends on LC_NUMERIC fails here instead of in front of a user.
    std::setlocale(LC_ALL, "");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
