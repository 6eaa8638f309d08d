#pragma once

#include <filesystem>
#include <string>

// The demo card (tools/demo-card), written once per test program into a temporary folder that
// goes at exit; tests work on copies of it. Throws std::runtime_error when the tool fails.
const std::filesystem::path& DemoCardMaster();

// A fresh copy of the demo card at destination (made with its parents), with the card's
// permissions (FILE0008.AVI stays read-only).
void CopyDemoCard(const std::filesystem::path& destination);
