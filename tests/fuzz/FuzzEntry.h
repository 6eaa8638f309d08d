#pragma once

#include <cstddef>
#include <cstdint>

// The fuzz entry points: parse the bytes as an AVI or a MOV clip and check what a successful
// parse promises. Shared by the libFuzzer targets and the corpus replay test.
void FuzzAviParser(const uint8_t* data, size_t size);
void FuzzMovParser(const uint8_t* data, size_t size);
