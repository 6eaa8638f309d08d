#pragma once

#include <filesystem>
#include <string>

// The demo card, made by the real card tool once for the build tree (kept under
// Testing/e2e-demo-card and made again when the tool changes), and copied afresh for each test,
// read-only file included.
class DemoCard {
public:
    // A fresh copy of the card at dest (which must not exist yet). Fails the calling test and
    // returns false when the card cannot be made.
    static bool CopyTo(const std::filesystem::path& dest);
    // The build tree's card; empty when it could not be made (the reason on standard error).
    static std::filesystem::path Master();
};

// Files of the card, relative to its root.
namespace CardFile {
inline constexpr char Front1[] = "DCIM/MOVIE/MOVI0001F.MOV";
inline constexpr char Rear1[] = "DCIM/MOVIE/MOVI0001R.MOV";
inline constexpr char EventFront[] = "DCIM/MOVIE/MOVG0003F.MOV";
inline constexpr char EventRear[] = "DCIM/MOVIE/MOVG0003R.MOV";
inline constexpr char Avi7[] = "DCIM/AVI/FILE0007.AVI";
inline constexpr char Avi8[] = "DCIM/AVI/FILE0008.AVI";
} // namespace CardFile

// The output of a shell command (stdout and stderr) and its exit status.
std::string RunShell(const std::string& command, int* status = nullptr);
std::string Quoted(const std::string& text);
std::string ReadFileBytes(const std::filesystem::path& file);
