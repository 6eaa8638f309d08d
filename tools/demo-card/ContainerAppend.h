#pragma once

#include "CameraElements.h"

#include <filesystem>
#include <vector>

// Writes the camera's elements after the movie data of a finished clip, as the camera does:
// top-level boxes after "moov"/"mdat" in a MOV file, chunks after "idx1" in the RIFF form of an
// AVI file (whose size is extended to cover them). Throws std::runtime_error on a file that is
// not of the expected form or on a write error.
void AppendMovBoxes(const std::filesystem::path& file, const std::vector<CameraElement>& elements);
void AppendAviChunks(const std::filesystem::path& file, const std::vector<CameraElement>& elements);
