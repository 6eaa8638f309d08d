/*
 * Exercises the settings singleton against real files: Ini() in the current folder and ConfigIni()
 * in the configuration folder. Instance() settles which file is used and caches the start
 * language, so a test that changes the file choice or the stored language calls ResetInstance()
 * before it looks again. Other reads, such as the map option, go back to the file on each call.
 * Writes return whether the value was stored, and several tests compare the whole file text to
 * show that nothing else was touched.
 */
#include "settings/AppSettings.h"
#include "strings/LanguageTable.h"

#include "support/ScopedEnv.h"
#include "support/SettingsFolder.h"

#include <climits>
#include <sys/stat.h>

namespace fs = std::filesystem;

using AppSettings = SettingsFolder;

// Each read falls back to its own default, and none may leave a trace on disk. The window
// rectangle has no stored corners here, so it comes out as the 800 x 560 minimum at the work
// area's origin.
TEST_F(AppSettings, NoFileGivesTheDefaults)
{
    CAppSettings& s = CAppSettings::Instance();
    EXPECT_EQ(s.IniPath(), ConfigIni());
    EXPECT_EQ(s.LanguageIndex(), 0);
    EXPECT_EQ(s.LanguageId(), 0x0409);
    EXPECT_EQ(s.ReadMapOption(), 0);
    EXPECT_EQ(s.ReadInt("UI", "MAP_ENABLE", 1), 1);
    EXPECT_EQ(s.ReadInt("UI", "GSNR_ENABLE", 1), 1);
    EXPECT_EQ(s.ReadLastFolder(), "");
    EXPECT_EQ(s.ReadWindowRect({0, 0, 1920, 1040}), (WindowRect{0, 0, 800, 560}));
    EXPECT_FALSE(fs::exists(Ini()));
    EXPECT_FALSE(fs::exists(Path("config"))) << "reading made the configuration folder";
}

// Only a missing key asks the environment. A key that is present but matches no code, even an
// empty one, gives row 6 instead of the environment's row 10, which is why the environment is set
// to a language that differs from both 0 and 6.
TEST_F(AppSettings, StartLanguageFollowsTheStoredCode)
{
    struct Case {
        const char* file;
        int index;
    };
    ScopedEnv messages("LC_MESSAGES", "it_IT.UTF-8");
    const Case cases[] = {
        {"[UI]\nMAP=1\n", 10},     // no key: the environment's language
        {"[UI]\nLANGID=ENG\n", 0},
        {"[ui]\nlangid= UKR \n", 15},
        {"[UI]\nLANGID=jpn\n", 6},  // codes are case-sensitive: not found, Japanese stays
        {"[UI]\nLANGID=XYZ\n", 6},
        {"[UI]\nLANGID=\n", 6},
        {"[UI]\nLANGID=ESP\n", 3},
    };
    for (const Case& c : cases) {
        Write(Ini(), c.file);
        // The language is cached in the instance, so without the reset each later row would still
        // see the first row's language.
        CAppSettings::ResetInstance();
        const CAppSettings& s = CAppSettings::Instance();
        EXPECT_EQ(s.LanguageIndex(), c.index) << c.file;
        EXPECT_EQ(s.LanguageId(), LanguageTable()[c.index].Id()) << c.file;
    }
}

TEST_F(AppSettings, TheCurrentFolderFileWinsElseTheConfigurationFolderHoldsIt)
{
    // No Qor.ini here: the configuration folder's file, whose folder the first write makes.
    CAppSettings& s = CAppSettings::Instance();
    EXPECT_EQ(s.IniPath(), ConfigIni());
    ASSERT_TRUE(s.WriteInt("UI", "MAP", 1));
    EXPECT_EQ(Read(ConfigIni()), "[UI]\nMAP=1\n");
    EXPECT_FALSE(fs::exists(Ini()));

    // A Qor.ini in the current folder is used instead (portable use), and the path stays fixed
    // when the current folder changes later.
    Write(Ini(), "[UI]\nMAP=0\n");
    // The file is chosen when the instance is made. The old instance would stay with the
    // configuration folder's file although Ini() now exists.
    CAppSettings::ResetInstance();
    CAppSettings& local = CAppSettings::Instance();
    EXPECT_EQ(local.IniPath(), Ini());
    EXPECT_EQ(local.ReadMapOption(), 0);
    fs::create_directory(Path("elsewhere"));
    fs::current_path(Path("elsewhere"));
    EXPECT_EQ(CAppSettings::Instance().IniPath(), Ini());

    // Without XDG_CONFIG_HOME (or with a relative one) the folder is ~/.config.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // HOME is redirected only after its old value has been copied, because setenv may invalidate
    // the pointer that getenv returned.
    setenv("HOME", Path("home").c_str(), 1);
    for (const char* xdg : {"", "relative/config"}) {
        setenv("XDG_CONFIG_HOME", xdg, 1);
        CAppSettings::ResetInstance();
        EXPECT_EQ(CAppSettings::Instance().IniPath(), Path("home/.config/velmor/Qor.ini").string())
            << xdg;
    }
    setenv("HOME", home.c_str(), 1);
}

// Valid rows are 0 to 15. A rejected row changes neither the cached language nor the disk, while
// an accepted one is stored as its three-letter code and not as its number, here ITA for row 10.
TEST_F(AppSettings, SetLanguageStoresTheCodeAndRejectsRowsOutsideTheTable)
{
    CAppSettings& s = CAppSettings::Instance();
    EXPECT_FALSE(s.SetLanguage(16));
    EXPECT_FALSE(s.SetLanguage(-1));
    EXPECT_EQ(s.LanguageIndex(), 0);
    EXPECT_FALSE(fs::exists(ConfigIni()));

    ASSERT_TRUE(s.SetLanguage(10));
    EXPECT_EQ(s.LanguageIndex(), 10);
    EXPECT_EQ(s.LanguageId(), 0x0410);
    EXPECT_EQ(Read(ConfigIni()), "[UI]\nLANGID=ITA\n");
    CAppSettings::ResetInstance();
    EXPECT_EQ(CAppSettings::Instance().LanguageIndex(), 10);
}

// A false result from SetLanguage has two meanings: a row outside the table leaves the language
// alone, but a failed write still switches it in memory. Here row 7 is active until the reset,
// after which the file's FRA gives row 8 again.
TEST_F(AppSettings, FailedWritesKeepTheCachedLanguageForThisRunOnly)
{
    Write(Ini(), "[UI]\nLANGID=FRA\n");
    ::chmod(Ini().c_str(), 0444);
    CAppSettings& s = CAppSettings::Instance();
    EXPECT_FALSE(s.SetLanguage(7));
    EXPECT_EQ(s.LanguageIndex(), 7);
    EXPECT_EQ(s.LanguageId(), 0x0407);
    EXPECT_FALSE(s.WriteInt("UI", "MAP", 1));
    EXPECT_FALSE(s.WriteWindowRect({1, 2, 803, 564}));

    CAppSettings::ResetInstance();
    EXPECT_EQ(CAppSettings::Instance().LanguageIndex(), 8);
    EXPECT_EQ(Read(Ini()), "[UI]\nLANGID=FRA\n");
}

// MapOption() returns what the latest ReadMapOption() or SetMapOption() left behind, so the read
// has to come first in the loop. Text such as "china" parses as 0, and 7 and -3 are pulled to the
// nearer end of the range.
TEST_F(AppSettings, MapOptionIsClampedToZeroOrOne)
{
    struct Case {
        const char* value;
        int option;
    };
    const Case cases[] = {{"0", 0}, {"1", 1}, {"7", 1}, {"-3", 0}, {"china", 0}, {"", 0}};
    for (const Case& c : cases) {
        Write(Ini(), std::string("[UI]\nMAP=") + c.value + "\n");
        // There is no reset in this loop: the passes work only because ReadMapOption reads the
        // rewritten file anew each time.
        CAppSettings& s = CAppSettings::Instance();
        EXPECT_EQ(s.ReadMapOption(), c.option) << c.value;
        EXPECT_EQ(s.MapOption(), c.option) << c.value;
    }
    CAppSettings& s = CAppSettings::Instance();
    s.SetMapOption(5);
    EXPECT_EQ(s.MapOption(), 1);
    s.SetMapOption(0);
    EXPECT_EQ(s.MapOption(), 0);
}

TEST_F(AppSettings, IntegersAndTextsAreWrittenAsDecimalAndReadBack)
{
    // The tests run under a comma-decimal locale with grouping: the file must not care.
    CAppSettings& s = CAppSettings::Instance();
    // Grouping would turn -32000 into something like -32.000, which an integer read would cut off
    // at -32.
    ASSERT_TRUE(s.WriteWindowRect({-32000, -32000, -31840, -31973}));
    ASSERT_TRUE(s.WriteInt("UI", "MAP_ENABLE", 0));
    ASSERT_TRUE(s.WriteString("UI", "MAP_TILES", "https://tile.example/{z}/{x}/{y}.png"));
    EXPECT_EQ(Read(ConfigIni()), "[WINPOS]\nLEFT=-32000\nTOP=-32000\nRIGHT=-31840\nBOTTOM=-31973\n\n"
                           "[UI]\nMAP_ENABLE=0\nMAP_TILES=https://tile.example/{z}/{x}/{y}.png\n");
    // Section and key are found in any case, and the stored number wins over the default of 800.
    EXPECT_EQ(s.ReadInt("winpos", "right", 800), -31840);
    EXPECT_EQ(s.ReadString("UI", "MAP_TILES"), "https://tile.example/{z}/{x}/{y}.png");
    EXPECT_EQ(s.ReadString("UI", "MAP_KEY", "none"), "none");
}

// The size is settled before the position: raised to at least 800 x 560, then cut to the work
// area, then the rectangle is moved inside. For example 1500,900 to 2300,1460 keeps its 800 x 560
// and moves until its right and bottom edges meet 1920 and 1040, which puts its corner at
// 1120,480. The INT_MIN and INT_MAX rows have widths that do not fit an int, so the sums need a
// wider type.
TEST_F(AppSettings, WindowRectangleIsFittedIntoTheWorkArea)
{
    struct Case {
        WindowRect stored;
        WindowRect workArea;
        WindowRect expected;
    };
    const WindowRect screen{0, 0, 1920, 1040};
    const Case cases[] = {
        {{100, 50, 1300, 850}, screen, {100, 50, 1300, 850}},        // fits: unchanged
        {{100, 100, 400, 300}, screen, {100, 100, 900, 660}},        // too small: 800 x 560
        {{-50, -10, 750, 550}, screen, {0, 0, 800, 560}},            // off the top left
        {{1500, 900, 2300, 1460}, screen, {1120, 480, 1920, 1040}},  // off the bottom right
        {{-100, -100, 3000, 2000}, screen, {0, 0, 1920, 1040}},      // too large
        {{-32000, -32000, -31840, -31973}, screen, {0, 0, 800, 560}},  // closed while minimised
        {{0, 0, 800, 560}, {0, 0, 640, 480}, {0, 0, 640, 480}},      // screen below 800 x 560
        {{0, 0, 800, 560}, {0, 27, 1920, 1080}, {0, 27, 800, 587}},  // panel at the top
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, screen, {0, 0, 1920, 1040}},
        {{INT_MAX, INT_MAX, INT_MIN, INT_MIN}, screen, {1120, 480, 1920, 1040}},
    };
    CAppSettings& s = CAppSettings::Instance();
    for (const Case& c : cases) {
        ASSERT_TRUE(s.WriteWindowRect(c.stored));
        const WindowRect r = s.ReadWindowRect(c.workArea);
        EXPECT_EQ(r, c.expected) << c.stored.left << "," << c.stored.top << " -> " << r.left
                                 << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

// Existence is checked on both sides: a read hides a folder that is gone but leaves its entry in
// the file, and a write of a missing folder succeeds while storing an empty text.
TEST_F(AppSettings, LastFolderMustExist)
{
    const fs::path card = Path("card ");  // a trailing blank must survive the file
    fs::create_directory(card);
    CAppSettings& s = CAppSettings::Instance();
    ASSERT_TRUE(s.WriteLastFolder(card.string()));
    EXPECT_EQ(s.ReadLastFolder(), card.string());

    fs::remove(card);
    EXPECT_EQ(s.ReadLastFolder(), "");
    EXPECT_NE(Read(ConfigIni()).find(card.string()), std::string::npos);

    ASSERT_TRUE(s.WriteLastFolder(Path("missing").string()));
    // The fallback "unset" tells a key stored with an empty value from a key that is absent.
    EXPECT_EQ(s.ReadString("UI", "Folder", "unset"), "");

    // A name with a line break cannot be stored without breaking the file.
    const fs::path odd = Path("two\nlines");
    fs::create_directory(odd);
    EXPECT_FALSE(s.WriteLastFolder(odd.string()));
    EXPECT_EQ(s.ReadString("UI", "Folder", "unset"), "");
}
