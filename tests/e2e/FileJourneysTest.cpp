// Journeys on the card's files: KML of the playing clip, a snapshot of both pictures, ticking
// two recordings and copying them, unlocking and deleting.
#include "e2e/PixelChecks.h"
#include "e2e/ViewerJourney.h"
#include "map/HtmlMapDlg.h"
#include "support/DemoCard.h"
#include "support/RunProgram.h"
#include "ui/ListTestSupport.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "playback/MessageNumbers.h"
#include "playback/PlaybackControl.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/PrivateMessageEvent.h"
#include "widgets/StatusBoardStatic.h"
#include "widgets/VideoStatic.h"

#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QImageReader>
#include <QMessageBox>
#include <set>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using OnTheCard = ViewerJourney;

const char* const kRecording1[] = {
    "DCIM/MOVIE/MOVI0001F.MOV", "DCIM/MOVIE/MOVI0001R.MOV", "DCIM/MOVIE/MOVI0002F.MOV",
    "DCIM/MOVIE/MOVI0002R.MOV", "DCIM/MOVIE/MOVG0003F.MOV", "DCIM/MOVIE/MOVG0003R.MOV"};
const char* const kRecording3[] = {"DCIM/AVI/FILE0007.AVI", "DCIM/AVI/FILE0008.AVI"};

std::set<std::string> FilesUnder(const fs::path& root)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), root).string());
    }
    return files;
}

bool OwnerMayWrite(const fs::path& file)
{
    struct stat status {};
    return stat(file.c_str(), &status) == 0 && (status.st_mode & S_IWUSR) != 0;
}

int ClipIndex(CQorDlg& window, const std::string& name)
{
    const auto& clips = window.Library().Clips();
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

TEST_F(OnTheCard, KmlWritesThePlayingClipsRouteIntoTheDocumentsFolder)
{
    Start();
    OpenCardFromDialog();
    answerer.ExpectBox(QMessageBox::Ok);
    Click(Controls().kml);
    ASSERT_EQ(answerer.Pending(), 0u);
    const auto& box = answerer.SeenModals().back();
    EXPECT_EQ(box.caption, "Save KML");
    EXPECT_TRUE(box.plainText);
    // "Save KML file:", the path in the user's documents folder and "OK.", each on its line.
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << box.text.toStdString();
    EXPECT_EQ(lines[0], "Save KML file:");
    EXPECT_EQ(lines[2], "OK.");
    const std::string path = lines[1].toStdString();
    const std::string documents = (environment.Home() / "Documents/QOR/KML/").string();
    EXPECT_EQ(path.rfind(documents, 0), 0u) << path;
    ASSERT_TRUE(fs::is_regular_file(path)) << path;

    // The same bytes as the command-line tool writes for the playing clip.
    const fs::path reference = environment.Root() / "reference";
    fs::create_directories(reference);
    int status = -1;
    const std::string tool = std::string(std::getenv("VELMOR_BINARY_DIR")) + "/src/cli/velmor-clips";
    const std::string output = fixture::RunCommand(
        fixture::ShellQuote(tool) + " kml --out " + fixture::ShellQuote(reference.string()) + " " +
            fixture::ShellQuote(CardFile(CardFile::Front1)) + " 2>&1",
        &status);
    ASSERT_EQ(status, 0) << output;
    const fs::path written = reference / fs::path(path).filename();
    ASSERT_TRUE(fs::is_regular_file(written)) << output;
    // The description names the clip by its place below the opened folder (the tool, given one
    // file, has none); the rest is the same.
    const std::string ours = fixture::ReadAll(path);
    std::string tools = fixture::ReadAll(written);
    const std::string description = "\"DCIM/MOVIE//MOVI0001F.MOV\" 2026/05/16 10:15:00";
    EXPECT_NE(ours.find("<description>GPS Path of Car DV " + description + "</description>"),
              std::string::npos);
    const std::string toolsDescription = "\"/MOVI0001F.MOV\" 2026/05/16 10:15:00";
    const size_t at = tools.find(toolsDescription);
    ASSERT_NE(at, std::string::npos) << tools;
    tools.replace(at, toolsDescription.size(), description);
    EXPECT_EQ(ours, tools);
    EXPECT_NE(fixture::ReadAll(path).find("<coordinates>"), std::string::npos);
}

TEST_F(OnTheCard, ASnapshotWritesBothPicturesAsJpegAtTheirSizes)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    const QRect rear = OnScreen(Controls().rearVideo).adjusted(4, 4, -4, -4);
    ASSERT_TRUE(WaitFor([&] {
        return ColourfulPixels(GrabScreen(), rear) > SampledPixels(rear) / 3;
    })) << "the rear picture never appeared";
    const fs::path folder = environment.Root() / "shots";
    fs::create_directories(folder);
    const fs::path chosen = folder / "drive.jpg";
    answerer.ExpectDialog([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (!files) {
            dialog.reject();
            return;
        }
        // Into the folder, then the name typed where the dialog's focus is.
        files->setDirectory(QString::fromStdString(folder.string()));
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog.reject();
            return;
        }
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("drive.jpg"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    answerer.ExpectBox(QMessageBox::Ok); // the box that names the files written
    Click(Controls().snapshot);
    ASSERT_TRUE(WaitFor([&] { return answerer.Pending() == 0; }));
    EXPECT_EQ(answerer.SeenModals().back().text.toStdString(),
              "Snapshot saved:\n" + (folder / "drive_f.jpg").string() + "\n" +
                  (folder / "drive_r.jpg").string());
    EXPECT_EQ(answerer.SeenModals().back().caption, "Velmor PC Viewer");

    struct Shot {
        const char* name;
        QSize size;
    };
    for (const Shot& shot : {Shot{"drive_f.jpg", {640, 360}}, Shot{"drive_r.jpg", {480, 270}}}) {
        SCOPED_TRACE(shot.name);
        const QString file = QString::fromStdString((folder / shot.name).string());
        QImageReader reader(file);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), "jpeg");
        const QImage picture = reader.read();
        EXPECT_EQ(picture.size(), shot.size);
        EXPECT_GT(ColourfulPixels(picture, picture.rect()), SampledPixels(picture.rect()) / 3);
    }
    EXPECT_FALSE(fs::exists(chosen)) << "only the named _f and _r files are written";
    // Playback goes on after the snapshot.
    const auto time = window.FrontPlayer().GetTime();
    EXPECT_TRUE(WaitFor([&] { return window.FrontPlayer().GetTime() > time + 500; }));
}

TEST_F(OnTheCard, TwoTickedRecordingsAreCopiedByteForByteUnderTheirFolders)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    Controls().groupList->SetRowChecked(0, true);
    Controls().groupList->SetRowChecked(2, true);
    const fs::path dest = environment.Root() / "copies";
    fs::create_directories(dest);
    answerer.ExpectDialog(ChooseFolder(dest));
    answerer.ExpectBox(QMessageBox::Ok);
    Click(Controls().saveAs);
    // The copy runs on its own thread; its result comes in a box once it has ended.
    ASSERT_TRUE(WaitFor([&] { return answerer.Pending() == 0; }));
    const auto& seen = answerer.SeenModals();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2].caption, "Select a folder");
    EXPECT_EQ(seen.back().text.toStdString(), "8 files copied to\n" + dest.string());

    std::set<std::string> expected;
    for (const char* file : kRecording1)
        expected.insert(file);
    for (const char* file : kRecording3)
        expected.insert(file);
    ASSERT_EQ(FilesUnder(dest), expected);
    for (const std::string& file : expected)
        EXPECT_EQ(fixture::ReadAll(dest / file), fixture::ReadAll(Card() / file)) << file;
    // The copy stopped both players and hid their pictures; the card is as it was.
    EXPECT_FALSE(window.FrontPlayer().IsPlaying());
    EXPECT_FALSE(Controls().frontVideo->isVisible());
    EXPECT_EQ(FilesUnder(Card()).size(), 14u);
}

TEST_F(OnTheCard, UnlockRenamesTheEventPairAndMakesTheReadOnlyClipWritable)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    ASSERT_FALSE(OwnerMayWrite(CardFile(CardFile::Avi8)));
    const int eventRow = ClipIndex(window, "MOVG0003F.MOV");
    ASSERT_GE(eventRow, 0);
    EXPECT_EQ(ShownLockImage(*Controls().fileList, eventRow), ExpectedLockImage(1));
    Controls().groupList->SetRowChecked(0, true);
    Controls().groupList->SetRowChecked(2, true);
    // The unlock button is hidden until a full view has been left once; its command is the same.
    answerer.ExpectBox(QMessageBox::Ok);
    Controls().unlock->click();
    // The files are unlocked in the background; the box comes when that ends.
    ASSERT_TRUE(WaitFor([&] { return answerer.Pending() == 0 && !window.FileWorkRunning(); }));
    EXPECT_EQ(answerer.SeenModals().back().text, "8 files unlocked.");

    EXPECT_FALSE(fs::exists(CardFile(CardFile::EventFront)));
    EXPECT_FALSE(fs::exists(CardFile(CardFile::EventRear)));
    EXPECT_TRUE(fs::is_regular_file(Card() / "DCIM/MOVIE/MOV_0003F.MOV"));
    EXPECT_TRUE(fs::is_regular_file(Card() / "DCIM/MOVIE/MOV_0003R.MOV"));
    EXPECT_TRUE(OwnerMayWrite(CardFile(CardFile::Avi8)));
    EXPECT_EQ(FilesUnder(Card()).size(), 14u);
    // The lists show the new names and no lock any more.
    const int renamedRow = ClipIndex(window, "MOV_0003F.MOV");
    ASSERT_GE(renamedRow, 0);
    EXPECT_EQ(ShownLockImage(*Controls().fileList, renamedRow), ExpectedLockImage(0));
    EXPECT_EQ(ShownLockImage(*Controls().fileList, ClipIndex(window, "FILE0008.AVI")),
              ExpectedLockImage(0));
    EXPECT_EQ(ShownLockImage(*Controls().groupList, 0), ExpectedLockImage(0));
    EXPECT_EQ(ShownLockImage(*Controls().groupList, 2), ExpectedLockImage(0));
    // The playing clip was not touched, goes on and stays marked in both lists.
    EXPECT_EQ(FrontMedia(), CardFile(CardFile::Front1));
    EXPECT_TRUE(Controls().fileList->IsRowHighlighted(ClipIndex(window, "MOVI0001F.MOV")));
    EXPECT_TRUE(Controls().groupList->IsRowHighlighted(0));
}

TEST_F(OnTheCard, DeleteRemovesTheTickedRecordingReadOnlyClipIncluded)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    Controls().groupList->SetRowChecked(2, true);
    const size_t before = answerer.SeenModals().size();
    answerer.ExpectBox(QMessageBox::Ok);
    answerer.ExpectBox(QMessageBox::Ok);
    Click(Controls().del);
    // The files are deleted in the background; the box comes when that ends.
    ASSERT_TRUE(WaitFor([&] { return answerer.Pending() == 0 && !window.FileWorkRunning(); }));
    const auto& seen = answerer.SeenModals();
    ASSERT_EQ(seen.size(), before + 2);
    EXPECT_EQ(seen[before].caption, "Delete Files");
    EXPECT_TRUE(seen[before].text.startsWith("Delete the checked files? Files: 2, size: "))
        << seen[before].text.toStdString();
    EXPECT_EQ(seen.back().text, "2 files deleted.");

    for (const char* file : kRecording3)
        EXPECT_FALSE(fs::exists(Card() / file)) << file;
    EXPECT_EQ(FilesUnder(Card()).size(), 12u);
    EXPECT_EQ(window.Library().Clips().size(), 12u);
    EXPECT_EQ(Controls().fileList->rowCount(), 12);
    EXPECT_EQ(Controls().groupList->rowCount(), 2);
    EXPECT_EQ(ClipIndex(window, "FILE0007.AVI"), -1);
    // The clip chosen last is still listed and still marked.
    EXPECT_TRUE(Controls().fileList->IsRowHighlighted(ClipIndex(window, "MOVI0001F.MOV")));
    EXPECT_TRUE(Controls().groupList->IsRowHighlighted(0));
}

// A card made large (every clip padded to 64 MiB after its last box) is copied while the window
// goes on: the curve switched off during the copy disappears from the screen while the board
// still counts; opening, a list activation and the file commands are refused with the board
// saying what runs; Escape cancels, leaving only whole copies and a box that counts them.
TEST_F(OnTheCard, ALargeCopyLeavesTheWindowLiveRefusesListCommandsAndCancelsCleanly)
{
    CQorDlg& window = Start();
    OpenCardFromDialog();
    const std::set<std::string> clips = FilesUnder(Card());
    for (const std::string& clip : clips)
        fs::resize_file(Card() / clip, 64ull << 20);
    for (int group = 0; group < Controls().groupList->rowCount(); ++group)
        Controls().groupList->SetRowChecked(group, true);
    const fs::path dest = environment.Root() / "copies";
    fs::create_directories(dest);
    answerer.ExpectDialog(ChooseFolder(dest));
    Click(Controls().saveAs);
    ASSERT_EQ(answerer.Pending(), 0u);
    ASSERT_TRUE(window.FileWorkRunning());
    const size_t boxesSoFar = answerer.SeenModals().size();
    const CStatusBoardStatic& board = *Controls().board;
    const auto counting = [&] {
        return window.FileWorkRunning() && board.isVisible() && board.Percent() > 0 &&
               board.Percent() < 100;
    };
    ASSERT_TRUE(WaitFor(counting));
    EXPECT_TRUE(board.Text().startsWith("Copying files: ")) << board.Text().toStdString();

    // The window repaints during the copy.
    const QRect curve = OnScreen(Controls().curve);
    const QImage before = GrabScreen();
    Click(Controls().gsensor);
    bool repaintedWhileCounting = false;
    ASSERT_TRUE(WaitFor([&] {
        const bool changed = ChangedPixels(before, GrabScreen(), curve) > SampledPixels(curve) / 4;
        repaintedWhileCounting = changed && counting();
        return changed;
    }));
    EXPECT_TRUE(repaintedWhileCounting) << "the curve's area changed only after the copy";

    // Refused while the copy runs: no dialog, no question, no new clip.
    const int current = window.Library().CurrentClip();
    Click(Controls().open);
    Click(Controls().del);
    Controls().kml->click();
    SendPrivateMessage(&window, UM_GROUP_ACTIVATE, 1);
    EXPECT_EQ(window.Library().CurrentClip(), current);
    EXPECT_EQ(answerer.SeenModals().size(), boxesSoFar);
    EXPECT_TRUE(answerer.Unexpected().empty());
    EXPECT_TRUE(board.Text().startsWith("Still copying, ")) << board.Text().toStdString();
    EXPECT_TRUE(board.Text().endsWith("%. Esc cancels.")) << board.Text().toStdString();
    ASSERT_TRUE(window.FileWorkRunning()) << "the copy ended before it could be cancelled";

    answerer.ExpectBox(QMessageBox::Ok);
    QTest::keyClick(&window, Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return !window.FileWorkRunning() && answerer.Pending() == 0; }));
    EXPECT_FALSE(board.isVisible());
    const std::set<std::string> copied = FilesUnder(dest);
    EXPECT_LT(copied.size(), clips.size());
    for (const std::string& file : copied) {
        EXPECT_EQ(fs::file_size(dest / file), 64ull << 20) << file;
        EXPECT_TRUE(clips.count(file)) << file << " is no clip of the card";
    }
    EXPECT_EQ(answerer.SeenModals().back().text.toStdString(),
              "Copying cancelled. Files copied: " + std::to_string(copied.size()) + " of " +
                  std::to_string(clips.size()) + ".");
}

} // namespace

namespace {

// The screen shows the widget where it lies (no other window covers it): hardly a pixel there
// differs from its own rendering.
bool ShownOnScreen(const QImage& screen, const QRect& area, QWidget& widget)
{
    QImage drawn = screen.copy();
    QPainter(&drawn).drawImage(area.topLeft(), widget.grab().toImage());
    return ChangedPixels(screen, drawn, area) < SampledPixels(area) / 10;
}

// The AVI scan reads a clip to its end, 4 bytes at a time through data it does not know: 16 GB
// of zeros appended to the card's two AVI clips (sparse, so they cost no disk) hold the load for
// minutes, far longer than the checks made while it runs, on any machine.
constexpr uintmax_t kSlowAviBytes = 16ull << 30;

} // namespace

// A card slow to load is read while the window goes on: the map switched off during the load
// disappears from the screen while the load runs; opening, a list activation and the file
// commands are refused with the board saying that the card still loads (the front surface,
// which counted the files, gives way to it). Closing during the load stops it at once, inside
// the clip being read, and closes the window.
TEST_F(OnTheCard, ASlowLoadLeavesTheWindowLiveRefusesListCommandsAndStopsOnClose)
{
    CQorDlg& window = Start();
    for (const char* clip : kRecording3)
        fs::resize_file(Card() / clip, kSlowAviBytes);
    const QRect map = OnScreen(window.MapView());
    ChooseCardInOpenDialog();
    ASSERT_TRUE(window.FileWorkRunning());
    const size_t boxesSoFar = answerer.SeenModals().size();

    // The window repaints during the load: the blank map (near black) gives way to the figures
    // and the clip list (dark grey).
    const QImage before = GrabScreen();
    Click(Controls().map);
    bool repaintedWhileLoading = false;
    ASSERT_TRUE(WaitFor([&] {
        const int darkGreySteps = 30;
        const bool changed =
            ChangedPixels(before, GrabScreen(), map, darkGreySteps) > SampledPixels(map) / 4;
        repaintedWhileLoading = changed && window.FileWorkRunning();
        return changed;
    }));
    EXPECT_TRUE(repaintedWhileLoading) << "the map's area changed only after the load";

    // Refused while the card loads: no dialog, no question, no clip.
    Click(Controls().open);
    Click(Controls().del);
    Controls().kml->click();
    SendPrivateMessage(&window, UM_GROUP_ACTIVATE, 0);
    EXPECT_EQ(answerer.SeenModals().size(), boxesSoFar);
    EXPECT_TRUE(answerer.Unexpected().empty());
    EXPECT_EQ(window.Library().CurrentClip(), -1);
    CStatusBoardStatic& board = *Controls().board;
    EXPECT_TRUE(board.Text().startsWith("Still loading, ")) << board.Text().toStdString();
    EXPECT_TRUE(WaitFor([&] { return ShownOnScreen(GrabScreen(), OnScreen(&board), board); }))
        << "the board is covered";
    ASSERT_TRUE(window.FileWorkRunning()) << "the load ended before the checks";

    // Closing during the load stops it within the clip being read and closes the window.
    Click(Controls().close);
    EXPECT_FALSE(window.FileWorkRunning());
    EXPECT_TRUE(WaitFor([&] { return window.PlayersReleased() && !window.isVisible(); }));
    EXPECT_TRUE(window.Library().Empty());
}
