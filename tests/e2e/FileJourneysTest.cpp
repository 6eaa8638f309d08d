// Journeys on the card's files: KML of the playing clip, a snapshot of both pictures, ticking
// two recordings and copying them, unlocking and deleting.
#include "e2e/PixelChecks.h"
#include "e2e/ViewerJourney.h"
#include "support/DemoCard.h"
#include "support/RunProgram.h"
#include "ui/ListTestSupport.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/VideoStatic.h"

#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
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
    Click(Controls().saveAs);
    ASSERT_EQ(answerer.Pending(), 0u);
    EXPECT_EQ(answerer.SeenModals().back().caption, "Select a folder");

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
    Controls().unlock->click();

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
    answerer.ExpectBox(QMessageBox::Ok);
    Click(Controls().del);
    ASSERT_EQ(answerer.Pending(), 0u);
    EXPECT_EQ(answerer.SeenModals().back().caption, "Delete Files");
    EXPECT_EQ(answerer.SeenModals().back().text, "Are you sure to delete the checked files?");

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

} // namespace
