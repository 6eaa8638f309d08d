/*
 * Hands each input that libFuzzer makes to the MOV check.
 */
#include "fuzz/FuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzMovParser(data, size);
    return 0;
}
