#pragma once

#include <filesystem>
#include <string>

// Every failed assertion of a test keeps a grab of the whole screen, taken at the moment of
// the failure, as a PNG in the test's artefact folder (Testing/e2e-artefacts/<suite>.<test>
// in the build tree). Installed once per program by the first call.
void KeepGrabsOfFailures();

// The artefact folder of the running test (not to be asked while gtest reports a result).
std::filesystem::path ArtefactFolder();
