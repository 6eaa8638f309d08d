#pragma once

#include "settings/ClockOffset.h"
#include "window/PixelGeometry.h"

#include <cstdint>
#include <memory>
#include <string>

// Names of the sections and keys of Qor.ini.
namespace SettingsKey {
inline constexpr char Ui[] = "UI";
inline constexpr char WinPos[] = "WINPOS";
inline constexpr char Language[] = "LANGID";      // UI: code of the language table
inline constexpr char Map[] = "MAP";              // UI: map option 0 or 1
inline constexpr char MapEnable[] = "MAP_ENABLE";  // UI: map view shown, default 1
inline constexpr char GSensorEnable[] = "GSNR_ENABLE";  // UI: G-sensor curve shown, default 1
inline constexpr char RouteBySpeed[] = "ROUTE_BY_SPEED"; // UI: route coloured by speed, default 1
inline constexpr char Folder[] = "Folder";        // UI: folder last chosen as a source
inline constexpr char ClockOffset[] = "CLOCK_OFFSET"; // UI: camera clock offset, default "+00:00"
inline constexpr char Left[] = "LEFT";            // WINPOS: main window rectangle
inline constexpr char Top[] = "TOP";
inline constexpr char Right[] = "RIGHT";
inline constexpr char Bottom[] = "BOTTOM";
} // namespace SettingsKey

// A rectangle in screen coordinates; right and bottom lie just outside it.
using WindowRect = PixelRect;

// The settings file Qor.ini (the current folder's when it has one, else
// $XDG_CONFIG_HOME/velmor/Qor.ini), and the values many parts consult: the
// interface language and the map option. One object per process, on the user-interface thread.
// Writes return whether they reached the file; callers carry on either way, and the cached
// values change regardless.
class CAppSettings {
public:
    // The one object, created on first use. Its path is fixed then, whatever the current
    // directory becomes later: "Qor.ini" in the current folder when that file exists, else
    // $XDG_CONFIG_HOME/velmor/Qor.ini (default ~/.config/velmor/Qor.ini).
    static CAppSettings& Instance();
    // Drops the object, so that the next Instance() starts afresh from the current directory and
    // the file. For tests; the viewer keeps one object for its whole run.
    static void ResetInstance();

    const std::string& IniPath() const { return iniPath_; }

    // The interface language: a row of the language table and its language identifier.
    int LanguageIndex() const { return languageIndex_; }
    std::uint16_t LanguageId() const { return languageId_; }
    // Selects row `index` (0..15) and stores its code under UI/LANGID; returns whether the
    // write succeeded. An index outside 0..15 changes and writes nothing and returns false.
    bool SetLanguage(int index);

    // Reads UI/MAP (default 0), clamped to 0..1, caches it and returns it.
    int ReadMapOption();
    int MapOption() const { return mapOption_; }
    // Caches a new map option (clamped to 0..1) without writing it.
    void SetMapOption(int option);

    // Plain reads and writes of any key of the file; integers are decimal text. A missing file
    // or key gives `fallback`; an integer key holding no number reads as 0.
    int ReadInt(const std::string& section, const std::string& key, int fallback) const;
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& fallback = {}) const;
    bool WriteInt(const std::string& section, const std::string& key, int value);
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);

    // The main window's start rectangle: WINPOS (default 0, 0, 800, 560) fitted into the work
    // area of the primary screen: at least 800 x 560 and at most the work area in size, moved
    // inside the work area.
    WindowRect ReadWindowRect(const WindowRect& workArea) const;
    // Stores the main window's rectangle as WINPOS LEFT, TOP, RIGHT, BOTTOM, in that order;
    // true when all four writes succeeded.
    bool WriteWindowRect(const WindowRect& rect);

    // UI/Folder, or empty when it names no existing file or folder.
    std::string ReadLastFolder() const;
    // Stores `folder` under UI/Folder, or an empty text when it does not exist.
    bool WriteLastFolder(const std::string& folder);

    // UI/CLOCK_OFFSET; a missing or malformed value reads as zero.
    ClockOffset ReadClockOffset() const;
    bool WriteClockOffset(const ClockOffset& offset);

private:
    explicit CAppSettings(std::string iniPath);

    static std::unique_ptr<CAppSettings>& Slot();

    std::string iniPath_;
    int languageIndex_;
    std::uint16_t languageId_;
    int mapOption_ = 0;
};
