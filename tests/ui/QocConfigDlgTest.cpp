/*
 * Works the map, language and clock offset controls of CQocConfigDlg and checks the texts shown,
 * the values stored and the messages posted to the owner window. Tests that need a starting state
 * write the ini text before building the dialog. The Apply buttons store and post at once, while
 * the clock offset is stored only by OK. The owner's message list grows through a test, so each
 * comparison also covers the messages that came before.
 */
#include "ui/QocConfigDlg.h"

#include "ui/DialogTestSupport.h"
#include "support/SettingsFolder.h"
#include "playback/MessageNumbers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

using Messages = std::vector<CPostedMessages::Message>;
using namespace ConfigControl;

class ConfigDialog : public SettingsFolder {
protected:
    // The stored value of a key, as a fresh start of the program reads it.
    int StoredMap()
    {
        // Drops the settings held in memory, so the value comes from what was saved. Later
        // Instance() calls in the same test get the new object.
        CAppSettings::ResetInstance();
        return CAppSettings::Instance().ReadMapOption();
    }
    std::string StoredLanguage() const { return CAppSettings::Instance().ReadString("UI", "LANGID"); }

    QComboBox* List(QWidget& dialog, const char* name) { return Control<QComboBox>(dialog, name); }

    // The dialogs are locals of the test bodies, so they are destroyed before this window, which
    // they are given as owner.
    CPostedMessages owner;
};

} // namespace

TEST_F(ConfigDialog, OpensWithTheStoredChoicesAndTheLanguagesInTheirOwnNames)
{
    Write(Ini(), "[UI]\nLANGID=GER\nMAP=7\n");
    CQocConfigDlg dialog(&owner);

    const QStringList names = {"English", "简体中文", "繁體中文", "español", "русский", "português",
                               "日本語", "Deutsch", "français", "한국어", "italiano", "Latviski",
                               "Polski", "Română", "Slovenčina", "Українська"};
    auto* languages = List(dialog, LanguageList);
    auto* maps = List(dialog, MapList);
    ASSERT_EQ(languages->count(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(languages->itemText(i), names[i]);
    EXPECT_EQ(languages->currentText(), "Deutsch");
    EXPECT_EQ(maps->currentIndex(), 1); // 7 reads as 1
    EXPECT_EQ(dialog.MapOption(), 1);
    EXPECT_EQ(dialog.windowTitle(), "Einstellungen");
    EXPECT_TRUE(languages->isEditable() && maps->isEditable());
    // Filling the lists and selecting the stored entries must not post anything.
    EXPECT_TRUE(owner.Delivered().empty());
}

TEST_F(ConfigDialog, MapApplyStoresAndPostsOnceAndCancelKeepsIt)
{
    CQocConfigDlg dialog(&owner);
    const int result = RunModal<CQocConfigDlg>(dialog, [&](CQocConfigDlg& open) {
        auto* maps = List(open, MapList);
        EXPECT_EQ(maps->currentText(), "OpenStreetMap");
        QTest::keyClick(maps, Qt::Key_Down);
        EXPECT_EQ(maps->currentText(), "AutoNavi (China)");
        Click(open, MapApply);
        EXPECT_EQ(CAppSettings::Instance().MapOption(), 1);
        EXPECT_EQ(owner.Delivered(), (Messages{{UM_MAP_PROVIDER_CHANGED, 1}}));
        Click(open, Cancel);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialog.MapOption(), 1);
    // Delivered() returns everything received so far, so a single entry here shows that Cancel
    // posted nothing further.
    EXPECT_EQ(owner.Delivered(), (Messages{{UM_MAP_PROVIDER_CHANGED, 1}}));
    EXPECT_EQ(StoredMap(), 1);
}

TEST_F(ConfigDialog, OkPostsMapLanguageLanguageInThatOrder)
{
    Write(Ini(), "[UI]\nMAP=1\n");
    CQocConfigDlg dialog(&owner);
    const int result = RunModal<CQocConfigDlg>(dialog, [&](CQocConfigDlg& open) {
        QTest::keyClick(List(open, MapList), Qt::Key_Up);
        TypeOver(List(open, LanguageList), "Deutsch");
        Click(open, Ok);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The number sent is the list index: the map went from 1 up to 0, and Deutsch is entry 7
    // counting from English as 0.
    EXPECT_EQ(owner.Delivered(), (Messages{{UM_MAP_PROVIDER_CHANGED, 0},
                                           {UM_LANGUAGE_CHANGED, 7},
                                           {UM_LANGUAGE_CHANGED, 7}}));
    EXPECT_EQ(dialog.MapOption(), 0);
    EXPECT_EQ(StoredLanguage(), "GER");
    EXPECT_EQ(StoredMap(), 0);
}

TEST_F(ConfigDialog, TypedTextsThatMatchNoEntryGiveMapZeroAndKeepTheLanguage)
{
    Write(Ini(), "[UI]\nLANGID=FRA\nMAP=1\n");
    CQocConfigDlg dialog(&owner);
    bool closedByReturn = false;
    RunModal<CQocConfigDlg>(dialog, [&](CQocConfigDlg& open) {
        TypeOver(List(open, MapList), "Moon Map");
        TypeOver(List(open, LanguageList), "Klingon");
        // The lists still hold their old index; the typed text decides.
        EXPECT_EQ(List(open, MapList)->currentIndex(), 1);
        // Return adds no entry and presses OK.
        QTest::keyClick(List(open, MapList)->lineEdit(), Qt::Key_Return);
        // Read while still inside the step. If Return had left the dialog open, the click on OK
        // below ends exec(), so the test fails at the check instead of hanging.
        closedByReturn = !open.isVisible();
        if (!closedByReturn)
            Click(open, Ok);
    });
    EXPECT_TRUE(closedByReturn);
    EXPECT_EQ(List(dialog, MapList)->count(), 2);
    EXPECT_EQ(List(dialog, LanguageList)->count(), 16);
    // The unmatched map text falls back to 0 although index 1 was still selected. The unmatched
    // language keeps français, index 8, and is posted twice all the same.
    EXPECT_EQ(owner.Delivered(), (Messages{{UM_MAP_PROVIDER_CHANGED, 0},
                                           {UM_LANGUAGE_CHANGED, 8},
                                           {UM_LANGUAGE_CHANGED, 8}}));
    EXPECT_EQ(CAppSettings::Instance().LanguageIndex(), 8);
    EXPECT_EQ(StoredLanguage(), "FRA");
    EXPECT_EQ(StoredMap(), 0);
}

TEST_F(ConfigDialog, EachLanguageApplyRetitlesTheDialogAndPosts)
{
    CQocConfigDlg dialog(&owner);
    // Shown without exec(), since Apply leaves the dialog open and the test can go on using it
    // directly.
    dialog.show();
    auto* languages = List(dialog, LanguageList);

    TypeOver(languages, "日本語");
    Click(dialog, LanguageApply);
    EXPECT_EQ(dialog.windowTitle(), "設定");
    EXPECT_EQ(Control<QGroupBox>(dialog, LanguageGroup)->title(), "言語の選択");
    EXPECT_EQ(Control<QPushButton>(dialog, Cancel)->text(), "キャンセル");
    // The map list's entries keep the language they were filled in.
    EXPECT_EQ(List(dialog, MapList)->itemText(1), "AutoNavi (China)");
    EXPECT_EQ(StoredLanguage(), "JPN");

    TypeOver(languages, "English");
    Click(dialog, LanguageApply);
    EXPECT_EQ(dialog.windowTitle(), "Config");
    EXPECT_EQ(Control<QGroupBox>(dialog, MapGroup)->title(), "Select map");
    // One message for each Apply, in contrast to OK, which posts the language twice.
    EXPECT_EQ(owner.Delivered(), (Messages{{UM_LANGUAGE_CHANGED, 6}, {UM_LANGUAGE_CHANGED, 0}}));
    EXPECT_EQ(StoredLanguage(), "ENG");
}

TEST_F(ConfigDialog, ClockOffsetShowsTheStoredValueAndOnlyOkStoresTheChoice)
{
    Write(Ini(), "[UI]\nCLOCK_OFFSET=-02:15\n");
    // Enters a sign, hours and minutes and then presses the given button. In the sign list "+"
    // stands above "-", so Up selects plus and Down selects minus.
    const auto choose = [this](CQocConfigDlg& open, int signKey, const char* hours,
                               const char* minutes, const char* button) {
        QTest::keyClick(Control<QComboBox>(open, ClockSign), static_cast<Qt::Key>(signKey));
        for (const auto& [name, text] : {std::pair{ClockHours, hours}, std::pair{ClockMinutes, minutes}}) {
            auto* box = Control<QSpinBox>(open, name);
            // Selects the old number so that the typed digits replace it and are not added to it.
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        Click(open, button);
    };
    const auto stored = [] {
        CAppSettings::ResetInstance();
        return CAppSettings::Instance().ReadClockOffset().Text();
    };

    CQocConfigDlg first(&owner);
    EXPECT_EQ(Control<QComboBox>(first, ClockSign)->currentText(), "-");
    EXPECT_EQ(Control<QSpinBox>(first, ClockHours)->value(), 2);
    EXPECT_EQ(Control<QSpinBox>(first, ClockMinutes)->value(), 15);
    EXPECT_EQ(Control<QGroupBox>(first, ClockGroup)->title(), "Camera clock offset");
    // The same input is used with Cancel and then with OK, so only the button can account for the
    // different stored values.
    RunModal<CQocConfigDlg>(first, [&](CQocConfigDlg& open) { choose(open, Qt::Key_Up, "1", "30", Cancel); });
    EXPECT_EQ(stored(), "-02:15");

    CQocConfigDlg second(&owner);
    RunModal<CQocConfigDlg>(second, [&](CQocConfigDlg& open) { choose(open, Qt::Key_Up, "1", "30", Ok); });
    EXPECT_EQ(stored(), "+01:30");

    // Out-of-range typing is held to 99 hours and 59 minutes.
    CQocConfigDlg third(&owner);
    RunModal<CQocConfigDlg>(third, [&](CQocConfigDlg& open) { choose(open, Qt::Key_Down, "123", "75", Ok); });
    // A digit that would exceed the maximum is refused as it is typed: "123" stops at 12 because
    // 123 is over 99, and "75" stops at 7 because 75 is over 59. The minutes are then written with
    // two digits.
    EXPECT_EQ(stored(), "-12:07");
}
