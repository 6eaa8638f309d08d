/*
 * Hands each input that libFuzzer makes to the AVI check.
 */
#include "fuzz/FuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzAviParser(data, size);
    return 0;
}
