/*
 * Checks the two steps that turn a table entry into text for the user. LoadAppString takes the
 * language from the CAppSettings singleton at each call and looks the id up in the string tables,
 * and SubstitutePath then puts a file path in place of the pattern's %s.
 */
#include "settings/AppText.h"

#include "settings/AppSettings.h"
#include "strings/LanguageTable.h"
#include "strings/StringTables.h"
#include "support/SettingsFolder.h"

#include <gtest/gtest.h>

using AppText = SettingsFolder;

// Tables are keyed by language id: 10 and 16 are the neutral Spanish and Italian tables, 1041 is
// 0x0411. A language change takes effect on the next call without a reset. Id 150 is in no table,
// so it must give an empty text in every language.
TEST_F(AppText, FollowsTheInterfaceLanguage)
{
    CAppSettings& s = CAppSettings::Instance();
    EXPECT_EQ(LoadAppString(108), "Cancel");
    s.SetLanguage(LanguageIndexFromCode("ESP"));
    EXPECT_EQ(LoadAppString(108), StringTables().at(10).at(108));
    s.SetLanguage(LanguageIndexFromCode("ITA"));
    EXPECT_EQ(LoadAppString(116), StringTables().at(16).at(116));
    s.SetLanguage(LanguageIndexFromCode("JPN"));
    EXPECT_EQ(LoadAppString(107), StringTables().at(1041).at(107));
    for (int row = 0; row < kLanguageCount; ++row) {
        s.SetLanguage(row);
        EXPECT_EQ(LoadAppString(150), "") << row;
    }
}

// A path put into a sentence stands on its own line, so a message box never breaks it; what
// stands around it in the tables (quotes, a closing stop) is tidied, the path itself never.
TEST(SubstitutePath, ThePathStandsOnItsOwnLine)
{
    const std::string path = "/media/my card/DCIM/MOVI0001F.MOV";
    const struct {
        const char* pattern;
        std::string expected;
    } cases[] = {
        {"File \"%s\" is already exist. Are you sure to overwrite it?",
         "File\n" + path + "\nis already exist. Are you sure to overwrite it?"},
        {"Die Datei \xE2\x80\x9E%s\xE2\x80\x9C ist bereits vorhanden.",
         "Die Datei\n" + path + "\nist bereits vorhanden."},
        {"Le fichier \xC2\xAB %s \xC2\xBB existe d\xC3\xA9j\xC3\xA0.",
         "Le fichier\n" + path + "\nexiste d\xC3\xA9j\xC3\xA0."},
        {"\"%s\" \xED\x8C\x8C\xEC\x9D\xBC", path + "\n\xED\x8C\x8C\xEC\x9D\xBC"},
        {"Save KML file:%s Failed.", "Save KML file:\n" + path + "\nFailed."},
        {"The snapshot could not be saved as %s.", "The snapshot could not be saved as\n" + path},
        {"\xE6\x97\xA0\xE6\xB3\x95 %s\xE3\x80\x82", "\xE6\x97\xA0\xE6\xB3\x95\n" + path},
        {"no mark", "no mark"},
    };
    // Quotes and blanks next to the mark go, and a closing stop goes when nothing else follows it.
    // A line break is added only on a side where text remains, so a pattern starting with the mark
    // starts with the path.
    for (const auto& c : cases)
        EXPECT_EQ(SubstitutePath(c.pattern, path), c.expected) << c.pattern;
    EXPECT_EQ(SubstitutePath("%s", "%s \"x\"."), "%s \"x\".") << "the path is never taken apart";
}
