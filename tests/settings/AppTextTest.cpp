#include "settings/AppText.h"

#include "settings/AppSettings.h"
#include "strings/LanguageTable.h"
#include "strings/StringTables.h"
#include "support/SettingsFolder.h"

#include <gtest/gtest.h>

using AppText = SettingsFolder;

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
