/*
 * Keeps the application's settings in an ini file, with one shared object as the way in. The
 * file's path is chosen when that object is made, and its constructor reads the language at once;
 * window position, last folder and clock offset are read from the file at each call. Values from
 * the file are checked or limited before use, since it may hold anything. Writes pass through
 * WriteString, which makes the folder when needed. Language and map option are also held in
 * memory.
 */
#include "settings/AppSettings.h"

#include "parser/TextFormat.h"
#include "settings/IniFile.h"
#include "strings/AppStrings.h"
#include "strings/LanguageTable.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A Qor.ini in the current folder is used when one is there (portable use); otherwise the
// user's configuration folder holds it: $XDG_CONFIG_HOME/velmor/Qor.ini, by default
// ~/.config/velmor/Qor.ini.
std::string SettingsPath()
{
    std::error_code ec;
    const fs::path folder = fs::current_path(ec);
    // If the current folder cannot be determined, the bare relative name stands in for it.
    const fs::path local = ec ? fs::path("Qor.ini") : folder / "Qor.ini";
    // symlink_status does not follow links, so even a link whose target is gone selects the local
    // file.
    if (fs::exists(fs::symlink_status(local, ec)))
        return local.string();
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    fs::path config;
    // A relative XDG_CONFIG_HOME is passed over in favour of HOME; with neither usable, the local
    // path is returned although no file is there yet.
    if (xdg && fs::path(xdg).is_absolute())
        config = xdg;
    else if (home && *home)
        config = fs::path(home) / ".config";
    else
        return local.string();
    return (config / "velmor" / "Qor.ini").string();
}

bool PathExists(const std::string& path)
{
    std::error_code ec;
    // The error code overload does not throw for a folder that cannot be examined; such a path
    // counts as absent.
    return !path.empty() && fs::exists(path, ec);
}

// `value` limited to low..high (high wins when the range is empty).
long long Limit(long long value, long long low, long long high)
{
    return std::min(std::max(value, low), high);
}

} // namespace

std::unique_ptr<CAppSettings>& CAppSettings::Slot()
{
    static std::unique_ptr<CAppSettings> instance;
    return instance;
}

CAppSettings& CAppSettings::Instance()
{
    auto& instance = Slot();
    if (!instance)
        instance.reset(new CAppSettings(SettingsPath()));
    return *instance;
}

// References taken from Instance() earlier dangle after this. The next Instance() call chooses the
// path and reads the language afresh.
void CAppSettings::ResetInstance()
{
    Slot().reset();
}

// The starting index comes from "JPN", which must be in the table, as it is used to index it
// unchecked. ReadString needs iniPath_, so the file is consulted only in the body.
CAppSettings::CAppSettings(std::string iniPath)
    : iniPath_(std::move(iniPath)),
      languageIndex_(LanguageIndexFromCode("JPN")),
      languageId_(LanguageTable()[languageIndex_].Id())
{
    // A missing key gives the environment's language (English when it has no table); a code
    // that is not in the table keeps Japanese.
    const std::string code = ReadString(SettingsKey::Ui, SettingsKey::Language,
                                        LanguageCode(StartLanguageIndex(LanguageEnvironmentNow())));
    const int index = LanguageIndexFromCode(code);
    if (index >= 0)
        languageIndex_ = index;
    // Index and id must change together, so the id is taken again after the index is settled.
    languageId_ = LanguageTable()[languageIndex_].Id();
}

// An index outside the table changes nothing. Otherwise the new language holds in memory even when
// the write fails and false is returned.
bool CAppSettings::SetLanguage(int index)
{
    if (index < 0 || index >= kLanguageCount)
        return false;
    languageIndex_ = index;
    languageId_ = LanguageTable()[index].Id();
    return WriteString(SettingsKey::Ui, SettingsKey::Language, LanguageCode(index));
}

int CAppSettings::ReadMapOption()
{
    // Goes through the setter for its limits: a stored 5 becomes 1, a stored -3 becomes 0.
    SetMapOption(ReadInt(SettingsKey::Ui, SettingsKey::Map, 0));
    return mapOption_;
}

// Changes the value in memory only; the file is not written.
void CAppSettings::SetMapOption(int option)
{
    mapOption_ = std::clamp(option, 0, 1);
}

int CAppSettings::ReadInt(const std::string& section, const std::string& key, int fallback) const
{
    return ReadIniInt(iniPath_, section, key, fallback);
}

std::string CAppSettings::ReadString(const std::string& section, const std::string& key,
                                     const std::string& fallback) const
{
    return ReadIniString(iniPath_, section, key, fallback);
}

bool CAppSettings::WriteInt(const std::string& section, const std::string& key, int value)
{
    return WriteString(section, key, FormatC("%d", value));
}

bool CAppSettings::WriteString(const std::string& section, const std::string& key,
                               const std::string& value)
{
    // The configuration folder is made on the first write.
    std::error_code ec;
    // A bare file name has an empty parent, and then there is no folder to make.
    const fs::path folder = fs::path(iniPath_).parent_path();
    if (!folder.empty() && !fs::exists(folder, ec))
        fs::create_directories(folder, ec);
    return WriteIniString(iniPath_, section, key, value);
}

// Fits the saved rectangle into the work area: size first, then position. With a work area 0 to
// 1920 wide and a saved left of 1500 and right of 2300, the width is 800, x moves back to 1120 and
// the right edge is 1920.
WindowRect CAppSettings::ReadWindowRect(const WindowRect& workArea) const
{
    using namespace SettingsKey;
    const long long left = ReadInt(WinPos, Left, 0);
    const long long top = ReadInt(WinPos, Top, 0);
    const long long right = ReadInt(WinPos, Right, 800);
    const long long bottom = ReadInt(WinPos, Bottom, 560);
    // The leading 0LL makes the whole sum 64-bit, so extreme coordinates cannot overflow; an
    // inverted area counts as 0 wide.
    const long long areaWidth = std::max(0LL, 0LL + workArea.right - workArea.left);
    const long long areaHeight = std::max(0LL, 0LL + workArea.bottom - workArea.top);

    // The area's limit is applied last, so on a screen narrower than 800 the window shrinks below
    // its minimum instead of sticking out.
    const long long width = std::min(std::max(right - left, 800LL), areaWidth);
    const long long height = std::min(std::max(bottom - top, 560LL), areaHeight);
    const long long x = Limit(left, workArea.left, workArea.left + areaWidth - width);
    const long long y = Limit(top, workArea.top, workArea.top + areaHeight - height);
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width),
            static_cast<int>(y + height)};
}

bool CAppSettings::WriteWindowRect(const WindowRect& rect)
{
    using namespace SettingsKey;
    bool ok = WriteInt(WinPos, Left, rect.left);
    // The write stands before "&& ok", so it is carried out even if an earlier one failed.
    ok = WriteInt(WinPos, Top, rect.top) && ok;
    ok = WriteInt(WinPos, Right, rect.right) && ok;
    return WriteInt(WinPos, Bottom, rect.bottom) && ok;
}

std::string CAppSettings::ReadLastFolder() const
{
    std::string folder = ReadString(SettingsKey::Ui, SettingsKey::Folder);
    // The folder may have gone since it was saved, for instance with a removed card; the caller
    // then gets an empty string.
    return PathExists(folder) ? folder : std::string();
}

bool CAppSettings::WriteLastFolder(const std::string& folder)
{
    // A folder that does not exist is stored as empty text, which replaces the one remembered
    // before.
    return WriteString(SettingsKey::Ui, SettingsKey::Folder,
                       PathExists(folder) ? folder : std::string());
}

ClockOffset CAppSettings::ReadClockOffset() const
{
    // Text that does not parse gives a default ClockOffset, not an error.
    return ClockOffset::Parse(ReadString(SettingsKey::Ui, SettingsKey::ClockOffset))
        .value_or(ClockOffset());
}

bool CAppSettings::WriteClockOffset(const ClockOffset& offset)
{
    return WriteString(SettingsKey::Ui, SettingsKey::ClockOffset, offset.Text());
}
