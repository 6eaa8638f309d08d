// The recent sources as a user meets them: the card and a clip opened in turn are offered again
// by the open button's context menu, newest first; choosing one opens it; once the card has
// gone its entries are greyed, and choosing one takes it off the list with a message.
#include "e2e/ViewerJourney.h"
#include "playback/PlaybackControl.h"
#include "settings/IniFile.h"
#include "support/DemoCard.h"
#include "ui/MediaOpenDialog.h"
#include "widgets/GdipButton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace fs = std::filesystem;

namespace {

using RecentSources = ViewerJourney;

struct MenuLine {
    QString text;
    bool gone = false;
};

// Runs the open button's context menu; `use` sees its lines and closes it (by choosing a line,
// or with Escape).
std::vector<MenuLine> RunOpenMenu(CGdipButton* open, const std::function<void(QMenu&)>& use)
{
    std::vector<MenuLine> lines;
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || seen)
            return;
        seen = true;
        for (const QAction* action : menu->actions())
            lines.push_back({action->text(), action->property("gone").toBool()});
        use(*menu);
    });
    poll.start();
    const QPoint centre = open->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, centre, open->mapToGlobal(centre));
    QApplication::sendEvent(open, &event);
    EXPECT_TRUE(seen) << "the open button showed no menu";
    return lines;
}

std::function<void(QMenu&)> ChooseLine(int index)
{
    return [index](QMenu& menu) {
        menu.setActiveAction(menu.actions().at(index));
        QTest::keyClick(&menu, Qt::Key_Return);
    };
}

TEST_F(RecentSources, AreOfferedByTheOpenButtonAndAGoneOneIsRemoved)
{
    Start();
    OpenCardFromDialog();
    const std::string clip = CardFile(CardFile::Avi8);
    // An open asked for while a clip still starts is dropped (a handed-over path waits for the
    // same moment), so the journey waits for it too.
    ASSERT_TRUE(WaitFor([&] {
        return !Window().Playback().OpenPending() && !Window().FileWorkRunning();
    }));
    Window().OpenAtStart(SourceKind::File, clip);
    ASSERT_TRUE(WaitFor([&] { return Window().Library().Clips().size() == 1; }));

    // Newest first; choosing the card opens it again.
    std::vector<MenuLine> lines = RunOpenMenu(Controls().open, ChooseLine(1));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text.toStdString(), clip);
    EXPECT_EQ(lines[1].text.toStdString(), Card().string());
    EXPECT_FALSE(lines[0].gone || lines[1].gone);
    ASSERT_TRUE(WaitFor([&] {
        return Window().Library().Clips().size() == 14 && Window().FrontPlayer().IsPlaying() &&
               Window().FrontPlayer().GetTime() > 0;
    })) << Window().Library().Clips().size() << " clips listed";
    const std::string ini = (environment.Home() / ".config/velmor/Qor.ini").string();
    EXPECT_EQ(ReadIniString(ini, "RECENT", "1", ""), "folder:" + Card().string());

    // The card goes: both entries are greyed; the chosen one is taken off the list.
    fs::rename(Card(), environment.Root() / "card-gone");
    answerer.ExpectBox(QMessageBox::Ok);
    lines = RunOpenMenu(Controls().open, ChooseLine(0));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].gone && lines[1].gone);
    ASSERT_EQ(answerer.Pending(), 0u) << "no message about the gone source";
    EXPECT_NE(answerer.SeenModals().back().text.toStdString().find(Card().string()),
              std::string::npos);
    EXPECT_EQ(ReadIniString(ini, "RECENT", "1", ""), "clip:" + clip);
    EXPECT_EQ(ReadIniString(ini, "RECENT", "2", ""), "");

    // The media dialog offers what is left, greyed.
    QStringList offered;
    bool greyed = false;
    answerer.ExpectDialog([&](QDialog& dialog) {
        if (auto* recent = dialog.findChild<QComboBox*>(MediaOpenControl::Recent)) {
            for (int i = 0; i < recent->count(); ++i)
                offered.append(recent->itemText(i));
            greyed = recent->itemData(0, Qt::ForegroundRole).isValid();
        }
        dialog.reject();
    });
    Click(Controls().open);
    ASSERT_EQ(answerer.Pending(), 0u);
    EXPECT_EQ(offered, QStringList{QString::fromStdString(clip)});
    EXPECT_TRUE(greyed);
}

} // namespace
