/*
 * Tests the INI rules on text in memory, without files. FindIniValue returns an empty optional
 * when the key is absent, SetIniValue returns the whole new text or an empty optional when
 * something cannot be stored, and ParseIniInt turns a value into a number. Finding and setting
 * must agree on blanks, quotes and case, since whatever is set has to be found again unchanged.
 */
#include "settings/IniText.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// A file as a person edits it: comments, odd case, blanks around names and values, blank
// lines, a key before any section and a section that occurs twice.
const std::string kHandEdited =
    "; Velmor settings\n"
    "orphan=1\n"
    "\n"
    "[ ui ]\n"
    "  LangID = GER   \n"
    "# the map page\n"
    "map=1\n"
    "Folder=\"  /media/card \"\n"
    "\n"
    "; where the window was\n"
    "[WinPos]\n"
    "LEFT=10\n"
    "[UI]\n"
    "MAP=0\n"
    "EXTRA=later\n";

} // namespace

TEST(IniText, FindsValuesWithoutRegardToCaseAndBlanks)
{
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"UI", "LANGID", "GER"},
        {"ui", "langid", "GER"},
        {"UI", "MAP", "1"},                   // the first of two sections of that name counts
        {"UI", "EXTRA", "later"},             // ... but keys of the second one are found
        {"UI", "Folder", "  /media/card "},   // quotes keep blanks
        {"WINPOS", "left", "10"},
        {"UI", "orphan", std::nullopt},       // keys before any section belong to none
        {"UI", "; Velmor settings", std::nullopt},
        {"UI", "# the map page", std::nullopt},
        {"WINPOS", "TOP", std::nullopt},
        {"NONE", "MAP", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindIniValue(kHandEdited, c.section, c.key), c.value)
            << c.section << "/" << c.key;
}

// The mark must be skipped, or the first line would not begin with a bracket and its section would
// be missed. The carriage return must not end up in the value, and the last line needs no line
// break.
TEST(IniText, ReadsCrLfAndByteOrderMark)
{
    const std::string text = "\xEF\xBB\xBF[UI]\r\nLANGID=FRA\r\nMAP=1";
    EXPECT_EQ(FindIniValue(text, "UI", "LANGID"), "FRA");
    EXPECT_EQ(FindIniValue(text, "UI", "MAP"), "1");
}

TEST(IniText, WriteChangesOnlyItsOwnKey)
{
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        std::string expected;
    };
    std::string replaced = kHandEdited;
    // The blanks after the old value belong to what is replaced, so six characters go and three
    // come.
    replaced.replace(replaced.find("GER   "), 6, "KOR");
    std::string added = kHandEdited;
    // Adding 1 steps past the line break that ends the Folder line, so the new key lands directly
    // below it and the blank line still separates the sections.
    added.insert(added.find("\n\n; where") + 1, "GSNR_ENABLE=0\n");
    std::string quoted = kHandEdited;
    // The new folder has a blank only in its middle, which survives trimming, so it is written
    // without quotes.
    quoted.replace(quoted.find("\"  /media/card \""), 16, "/mnt/new folder");

    const Case cases[] = {
        {"UI", "langid", "KOR", replaced},
        {"ui", "GSNR_ENABLE", "0", added},  // after the last key of the first [UI]
        {"UI", "FOLDER", "/mnt/new folder", quoted},
        {"Extra", "Key", "v", kHandEdited + "\n[Extra]\nKey=v\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SetIniValue(kHandEdited, c.section, c.key, c.value), c.expected) << c.key;
}

// A new section is set off by one blank line: an unterminated last line is ended first, and a
// blank line already there is not doubled. Added lines take the text's own line ending.
TEST(IniText, WriteKeepsLineEndingsAndAddsToEmptyOrUnterminatedText)
{
    EXPECT_EQ(SetIniValue("", "UI", "MAP", "1"), "[UI]\nMAP=1\n");
    EXPECT_EQ(SetIniValue("[UI]", "UI", "MAP", "1"), "[UI]\nMAP=1\n");
    EXPECT_EQ(SetIniValue("[UI]\nA=1", "WINPOS", "TOP", "5"), "[UI]\nA=1\n\n[WINPOS]\nTOP=5\n");
    EXPECT_EQ(SetIniValue("[UI]\r\nA=1\r\n", "UI", "B", "2"), "[UI]\r\nA=1\r\nB=2\r\n");
    EXPECT_EQ(SetIniValue("[UI]\r\nA=1\r\n", "UI", "a", "3"), "[UI]\r\nA=3\r\n");
    EXPECT_EQ(SetIniValue("[UI]\nA=1\n\n", "X", "k", "v"), "[UI]\nA=1\n\n[X]\nk=v\n");
}

// Blanks at the ends would be trimmed and a surrounding pair of quotes would be stripped on
// reading, so such values need quotes of their own when written.
TEST(IniText, WrittenValuesReadBackUnchanged)
{
    const std::string values[] = {
        "", "plain", " leading", "trailing\t", "\"quoted\"", "\"", "a=b;c#d",
        "/media/用户/Кадры 2024", "[not a section]",
    };
    for (const std::string& value : values) {
        const auto text = SetIniValue("[UI]\nFolder=old\n", "UI", "Folder", value);
        ASSERT_TRUE(text) << value;
        EXPECT_EQ(FindIniValue(*text, "UI", "Folder"), value);
        EXPECT_EQ(FindIniValue(*text, "UI", "Other"), std::nullopt);
    }
}

// Each of these would read back as something else: a line break starts a new line and could even
// open a section, an equals sign ends the key early, a leading blank is trimmed off, a semicolon
// makes the line a comment and a bracket closes the section name.
TEST(IniText, RefusesWhatCannotBeStoredInALine)
{
    // The length is given because a string built from the bare literal would stop at the zero
    // byte.
    const std::string nul("a\0b", 3);
    EXPECT_FALSE(SetIniValue("", "UI", "Folder", "/media/x\n[UI]\nLANGID=XYZ"));
    EXPECT_FALSE(SetIniValue("", "UI", "Folder", "a\rb"));
    EXPECT_FALSE(SetIniValue("", "UI", "Folder", nul));
    EXPECT_FALSE(SetIniValue("", "UI", "A=B", "1"));
    EXPECT_FALSE(SetIniValue("", "UI", " MAP", "1"));
    EXPECT_FALSE(SetIniValue("", "UI", "", "1"));
    EXPECT_FALSE(SetIniValue("", "U]I", "MAP", "1"));
    EXPECT_FALSE(SetIniValue("", "UI", ";MAP", "1"));
}

// Reading skips blanks, takes one sign and stops at the first character that is not a digit, so
// "0x10" gives 0 and "1.5" gives 1. Numbers beyond the int range stop at its ends instead of
// wrapping.
TEST(IniText, ParsesIntegersAsThePrivateProfileReadDoes)
{
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"0", 0},           {"7", 7},          {"-3", -3},        {"+12", 12},
        {"  42 ", 42},      {"12abc", 12},     {"abc", 0},        {"", 0},
        {"-", 0},           {"0x10", 0},       {"1.5", 1},        {"2147483647", INT_MAX},
        {"99999999999999999999", INT_MAX},     {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIniInt(c.text), c.value) << '"' << c.text << '"';
}
