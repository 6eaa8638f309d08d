#pragma once

#include <cstdlib>

// Exports the test-data and build folders to the test's environment (VELMOR_TEST_DATA,
// VELMOR_BINARY_DIR) unless the caller set them.
inline void ExportTestEnvironment()
{
    setenv("VELMOR_TEST_DATA", VELMOR_TEST_DATA, 0);
    setenv("VELMOR_BINARY_DIR", VELMOR_BINARY_DIR, 0);
}
