#pragma once

#include <filesystem>

// The demo card (tools/demo-card), made by the card tool once for the build tree (kept under
// Testing/demo-card and made again when the tool changes); tests work on copies of it. Throws
// std::runtime_error when the tool fails.
const std::filesystem::path& DemoCardMaster();

// A fresh copy of the demo card at destination (made with its parents), with the card's
// permissions (FILE0008.AVI stays read-only).
void CopyDemoCard(const std::filesystem::path& destination);

// Files of the card, relative to its root.
namespace CardFile {
inline constexpr char Front1[] = "DCIM/MOVIE/MOVI0001F.MOV";
inline constexpr char Rear1[] = "DCIM/MOVIE/MOVI0001R.MOV";
inline constexpr char EventFront[] = "DCIM/MOVIE/MOVG0003F.MOV";
inline constexpr char EventRear[] = "DCIM/MOVIE/MOVG0003R.MOV";
inline constexpr char Avi7[] = "DCIM/AVI/FILE0007.AVI";
inline constexpr char Avi8[] = "DCIM/AVI/FILE0008.AVI";
} // namespace CardFile
