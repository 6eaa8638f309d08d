/*
 * Checks the translated string tables and the choice of language for them. The first tests compare
 * the built-in tables with each other, using the id list and the placeholder finder below, and
 * then try parsing and lookup on small tables made on the spot. The later ones follow the path
 * from locale names and environment variables to a language id or table row, with ScopedEnv
 * setting the variables for the length of a scope.
 */
#include "strings/AppStrings.h"
#include "strings/LanguageTable.h"
#include "strings/StringTables.h"
#include "support/ScopedEnv.h"


#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <set>

namespace {

// The 180 ids that each table must hold, no more and no fewer. A string added to the tables needs
// its id here too, or the size comparison fails. The gaps are meant as such: 150, for one, serves
// other tests as an id without text.
std::vector<int> AllIds()
{
    std::vector<int> ids;
    for (int id = 101; id <= 145; ++id)
        ids.push_back(id);
    for (int id = 179; id <= 209; ++id)
        ids.push_back(id);
    for (int id = 210; id <= 228; ++id)
        ids.push_back(id);
    for (int id = 230; id <= 237; ++id)
        ids.push_back(id);
    for (int id = 250; id <= 259; ++id)
        ids.push_back(id);
    ids.push_back(270);
    for (int id = 280; id <= 294; ++id)
        ids.push_back(id);
    for (int id = 300; id <= 310; ++id)
        ids.push_back(id);
    for (int id = 330; id <= 361; ++id)
        ids.push_back(id);
    for (int id = 370; id <= 373; ++id)
        ids.push_back(id);
    ids.push_back(390);
    for (int id = 400; id <= 402; ++id)
        ids.push_back(id);
    return ids;
}

// Returns the printf-style conversions in the order they occur, so "%d of %d files" gives two
// entries of "%d". A doubled percent sign is listed as well.
std::vector<std::string> Placeholders(const std::string& text)
{
    // Static, so the costly regex is compiled once and not for each of the many strings.
    static const std::regex conversion(R"(%[-+ #0]*[0-9]*(\.[0-9]+)?[a-zA-Z%])");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

} // namespace

TEST(StringTables, EveryLanguageHoldsEveryStringWithTheEnglishPlaceholders)
{
    const StringTableSet& tables = StringTables();
    ASSERT_EQ(tables.size(), 16u);
    const StringTable& english = tables.at(1033);
    for (const auto& [languageId, table] : tables) {
        for (const int id : AllIds()) {
            const auto it = table.find(id);
            // This has to be an ASSERT, since the lines below dereference the iterator.
            ASSERT_NE(it, table.end()) << "table " << languageId << " lacks " << id;
            EXPECT_FALSE(it->second.empty()) << languageId << "/" << id;
            // Order counts, not just number: arguments are passed by position, so a translation
            // that swapped %d and %s would format the wrong values.
            EXPECT_EQ(Placeholders(it->second), Placeholders(english.at(id)))
                << languageId << "/" << id << ": " << it->second;
        }
        EXPECT_EQ(table.size(), AllIds().size()) << languageId;
        // The ampersand marks the menu entry's access key, and a translation loses it easily.
        EXPECT_NE(table.at(101).find('&'), std::string::npos) << languageId;
    }
}

// Collecting the table addresses in a set shows that no two languages share a table: a row falling
// back to another row's table would leave fewer than 16.
TEST(StringTables, EveryLanguageRowFindsItsOwnTable)
{
    std::set<const StringTable*> found;
    for (const LanguageEntry& row : LanguageTable()) {
        const StringTable* table = FindStringTable(StringTables(), row.Id());
        EXPECT_NE(table, nullptr) << row.code;
        found.insert(table);
    }
    EXPECT_EQ(found.size(), 16u);
    // Spanish and Italian are stored under their neutral sublanguage.
    EXPECT_EQ(FindStringTable(StringTables(), 0x040A), &StringTables().at(10));
    EXPECT_EQ(FindStringTable(StringTables(), 0x0410), &StringTables().at(16));
}

// The wording is compared letter for letter, spelling included, so a change to one of these table
// texts has to be made here as well.
TEST(StringTables, EnglishKeepsItsOwnWording)
{
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {102, "Media player encountered a error."},
        {126, "Save KML file:%s Failed."},
        {135, "No seletected files. Please select some files and try this operation again."},
        {141, "File \"%s\" is already exist. Are you sure to overwrite it?"},
        {200, "%d of %d files could not be copied."},
        {201, "The snapshot could not be saved as %s."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookUpString(StringTables(), 0x0409, c.id), c.text);
}

// The about entry names the product the same way in every language.
TEST(StringTables, AboutEntryNamesTheProductInEveryLanguage)
{
    for (const auto& [language, table] : StringTables())
        EXPECT_EQ(StringFrom(&table, 101), "&About Velmor PC Viewer\u2026") << "table " << language;
}

// Only the first tab separates id and text, so later tabs belong to the text. A line without a tab
// or with an id that is not a number is dropped, but an id with nothing after its tab is kept with
// an empty text.
TEST(StringTables, ParsingSkipsCommentsAndMalformedLines)
{
    const StringTable table = ParseStringTable("# comment\n101\tOne\r\n\n102 no tab\nx3\tbad\n"
                                               "103\t\n104\tTab\tinside");
    EXPECT_EQ(table, (StringTable{{101, "One"}, {103, ""}, {104, "Tab\tinside"}}));
}

// The neutral id is the low ten bits of the language id: 0x040A and 0x080A both lead to 0x000A.
// When that table lacks the text, as with 103, the Japanese one is next and English is not tried.
TEST(StringTables, LookUpFallsBackToNeutralThenJapaneseThenEmpty)
{
    const StringTableSet tables = {
        {0x0411, {{101, "ja-101"}, {102, "ja-102"}, {103, "ja-103"}}},
        {0x0409, {{101, "en-101"}, {102, ""}}},
        {0x000A, {{101, "es-101"}}},
    };
    struct Case {
        std::uint16_t language;
        int id;
        const char* text;
    };
    const Case cases[] = {
        {0x0409, 101, "en-101"},
        {0x0409, 102, "ja-102"},  // empty text: Japanese
        {0x0409, 103, "ja-103"},  // missing: Japanese
        {0x040A, 101, "es-101"},  // no table 0x040A: neutral Spanish
        {0x080A, 101, "es-101"},
        {0x040A, 103, "ja-103"},
        {0x0413, 101, "ja-101"},  // a language without any table
        {0x0409, 150, ""},        // no table holds it
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookUpString(tables, c.language, c.id), c.text) << c.language << "/" << c.id;
}


// Regions without a table of their own go to the one their language has, such as pt_BR to 0x0816.
// Chinese is split by region, with Hong Kong sharing Taiwan's table and a bare "zh" taking 0x0804.
// Zero means that no table fits, and the caller then picks the fallback.
TEST(PlatformStrings, LocaleNamesMapToTheLanguagesWithTables)
{
    struct Case {
        const char* locale;
        std::uint16_t id;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", 0x0407}, {"de_AT", 0x0407},        {"es_MX.UTF-8", 0x040A},
        {"zh_CN.UTF-8", 0x0804}, {"zh_TW.UTF-8", 0x0404}, {"zh_HK", 0x0404},
        {"zh", 0x0804},          {"pt_BR.UTF-8", 0x0816}, {"sk_SK@euro", 0x041B},
        {"uk_UA.UTF-8", 0x0422}, {"ja", 0x0411},          {"en_GB.UTF-8", 0x0409},
        {"nl_NL.UTF-8", 0},      {"C", 0},                {"POSIX", 0},
        {"C.UTF-8", 0},          {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageIdFromLocale(c.locale), c.id) << c.locale;
}

TEST(PlatformStrings, ComeFromTheLocaleLanguageOrEnglish)
{
    // LC_ALL and LC_MESSAGES both outrank LANG, so values inherited from the shell have to be out
    // of the way first.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "it_IT.UTF-8");
    EXPECT_EQ(LoadPlatformString(102), StringTables().at(16).at(102));
    {
        // The guards need names: an unnamed one would be destroyed at the end of its own statement
        // and put the variable back at once. At the closing brace they are undone in reverse
        // order, which lets LANG decide again.
        ScopedEnv m("LC_MESSAGES", "ko_KR.UTF-8");
        EXPECT_EQ(LoadPlatformString(103), StringTables().at(1042).at(103));
        ScopedEnv a("LC_ALL", "nl_NL.UTF-8");  // no Dutch table: English, not Japanese
        EXPECT_EQ(LoadPlatformString(102), "Media player encountered a error.");
    }
    ScopedEnv c("LANG", "C");
    EXPECT_EQ(LoadPlatformString(103), "Windows sockets initialization failed.");
}

// The locale is the first non-empty value of LC_ALL, LC_MESSAGES and LANG. LANGUAGE is consulted
// only if that locale is set and is not "C", and its entries are tried from left to right: in
// "nl:pt_BR:de" Dutch has no table, so Portuguese is taken and German is never reached.
TEST(StartLanguage, ComesFromTheEnvironmentWhenItHasATableElseEnglish)
{
    struct Case {
        LanguageEnvironment environment; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        const char* code;
    };
    const Case cases[] = {
        {{"", "", "", ""}, "ENG"},
        {{"", "", "", "de_DE.UTF-8"}, "GER"},
        {{"", "", "fr_FR.UTF-8", "de_DE.UTF-8"}, "FRA"},       // LC_MESSAGES before LANG
        {{"", "ja_JP.UTF-8", "fr_FR.UTF-8", "de_DE"}, "JPN"},  // LC_ALL before both
        {{"uk:de", "", "", "de_DE.UTF-8"}, "UKR"},             // LANGUAGE first
        {{"nl:pt_BR:de", "", "", "en_US.UTF-8"}, "POR"},       // first entry with a table
        {{"nl", "", "", "it_IT.UTF-8"}, "ITA"},                // none has one: the locale
        {{"de", "", "", "C.UTF-8"}, "ENG"},                    // "C" locale: LANGUAGE ignored
        {{"de", "", "", ""}, "ENG"},
        {{"", "", "", "nl_NL.UTF-8"}, "ENG"},                  // no Dutch table
        {{"", "", "", "zh_TW.UTF-8"}, "CHT"},
        {{"", "", "sk_SK", "POSIX"}, "SLV"},
        {{"", "", "C", "de_DE.UTF-8"}, "ENG"},                 // C messages: English texts
    };
    for (const Case& c : cases) {
        const LanguageEnvironment& e = c.environment;
        EXPECT_EQ(LanguageCode(StartLanguageIndex(e)), c.code)
            << e.language << "|" << e.lcAll << "|" << e.lcMessages << "|" << e.lang;
    }
    // The last check goes through the real environment. LC_MESSAGES holds a locale other than "C",
    // so that LANGUAGE counts, and LC_ALL is cleared because it would come before it.
    ScopedEnv language("LANGUAGE", "ko");
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", "pl_PL.UTF-8");
    EXPECT_EQ(LanguageCode(StartLanguageIndex(LanguageEnvironmentNow())), "KOR");
}
