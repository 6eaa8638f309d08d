// The window's commands on the listed clips, on real copies of the demo card, with every box
// answered as a user would: save as, delete, unlock, KML, and the empty-list guard.
#include "app/QorDlg.h"
#include "app/WindowTestEnvironment.h"
#include "library/ClipLibrary.h"
#include "parser/TextFormat.h"
#include "support/DemoCard.h"
#include "support/ModalAnswerer.h"
#include "support/RunProgram.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/StatusBoardStatic.h"

#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <fstream>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

constexpr int kTimeoutMs = 60000;

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file below root by its path relative to root, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = Bytes(entry.path());
    }
    return files;
}

class FileCommands : public testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<CQorDlg>();
        window_->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window_->VideoPanesReady(); }, kTimeoutMs));
    }

    void TearDown() override
    {
        window_->close();
        window_.reset();
    }

    // A copy of the demo card, opened as a folder and listed.
    fs::path OpenCard(const std::string& name = "card")
    {
        const fs::path card = environment_.Root() / name;
        CopyDemoCard(card);
        window_->OpenAtStart(SourceKind::Folder, card.string());
        EXPECT_TRUE(QTest::qWaitFor([&] { return Library().Clips().size() == 14; }, kTimeoutMs));
        return card;
    }

    CClipLibrary& Library() { return window_->Library(); }
    const MainWindowControls& Controls() { return window_->Controls(); }
    void Tick(int group) { Controls().groupList->SetRowChecked(group, true); }

    // Waits until the answerer has answered everything it was told to expect.
    void WaitForAnswers()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return answerer_.Pending() == 0; }, kTimeoutMs));
        EXPECT_TRUE(answerer_.Unexpected().empty())
            << answerer_.Unexpected().front().caption.toStdString() << ": "
            << answerer_.Unexpected().front().text.toStdString();
    }

    WindowTestEnvironment environment_;
    CModalAnswerer answerer_;
    std::unique_ptr<CQorDlg> window_;
};

TEST_F(FileCommands, ListCommandsOnAnEmptyListSayNoFilesAndChangeNothing)
{
    for (CGdipButton* button : {Controls().saveAs, Controls().snapshot, Controls().del,
                                Controls().kml, Controls().unlock}) {
        answerer_.ExpectBox(QMessageBox::Ok);
        button->click();
        WaitForAnswers();
    }
    ASSERT_EQ(answerer_.SeenModals().size(), 5u);
    for (const auto& box : answerer_.SeenModals()) {
        EXPECT_EQ(box.text, "No files in list.");
        EXPECT_EQ(box.caption, "Velmor PC Viewer") << "the product's name, not a button's";
        EXPECT_TRUE(box.plainText);
    }
}

TEST_F(FileCommands, SaveAsCopiesTheTickedGroupUnderItsSubPaths)
{
    const fs::path card = OpenCard();
    const fs::path target = environment_.Root() / "saved";
    fs::create_directories(target);
    Tick(0);
    answerer_.ExpectFile(QString::fromStdString(target.string()));
    answerer_.ExpectBox(QMessageBox::Ok);
    Controls().saveAs->click();
    WaitForAnswers();
    EXPECT_EQ(answerer_.SeenModals()[1].text.toStdString(),
              "6 files copied to\n" + target.string());
    EXPECT_EQ(answerer_.SeenModals()[1].caption, "Save as");
    EXPECT_FALSE(Controls().board->isVisible());
    const auto saved = Tree(target);
    ASSERT_EQ(saved.size(), 6u);
    for (const auto& [path, bytes] : saved)
        EXPECT_EQ(bytes, Bytes(card / path)) << path;
    EXPECT_TRUE(saved.count("DCIM/MOVIE/MOVG0003R.MOV"));

    // Again: the first overwrite question answered Cancel leaves that file as it was.
    std::ofstream(target / "DCIM/MOVIE/MOVI0001F.MOV", std::ios::trunc) << "kept";
    answerer_.ExpectFile(QString::fromStdString(target.string()));
    answerer_.ExpectBox(QMessageBox::Cancel);
    for (int i = 0; i < 5; ++i)
        answerer_.ExpectBox(QMessageBox::Ok);
    answerer_.ExpectBox(QMessageBox::Ok);
    Controls().saveAs->click();
    WaitForAnswers();
    EXPECT_EQ(Bytes(target / "DCIM/MOVIE/MOVI0001F.MOV"), "kept");
    // The declined file is kept, not copied.
    EXPECT_EQ(answerer_.SeenModals().back().text.toStdString(),
              "5 files copied to\n" + target.string());
    EXPECT_EQ(answerer_.SeenModals()[3].caption, "Confirm to overwrite the file.");
    EXPECT_EQ(answerer_.SeenModals()[3].text.toStdString(),
              "File\n" + (target / "DCIM/MOVIE/MOVI0001F.MOV").string() +
                  "\nis already exist. Are you sure to overwrite it?");
}

TEST_F(FileCommands, SaveAsWhereNoCopyCanBeMadeCountsEveryFailure)
{
    OpenCard();
    // A file stands where the sub-folder must be made: even root cannot copy there.
    const fs::path target = environment_.Root() / "blocked";
    fs::create_directories(target);
    std::ofstream(target / "DCIM") << "not a folder";
    Tick(0);
    answerer_.ExpectFile(QString::fromStdString(target.string()));
    answerer_.ExpectBox(QMessageBox::Ok);
    Controls().saveAs->click();
    WaitForAnswers();
    ASSERT_EQ(answerer_.SeenModals().size(), 2u);
    EXPECT_EQ(answerer_.SeenModals()[1].text, "6 of 6 files could not be copied.\n" +
                                                   QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    EXPECT_EQ(Tree(target).size(), 1u);
    EXPECT_FALSE(Controls().board->isVisible());
}

TEST_F(FileCommands, SaveAsIntoTheCardsOwnRootChangesNothing)
{
    const fs::path card = OpenCard();
    const auto before = Tree(card);
    Tick(0);
    answerer_.ExpectFile(QString::fromStdString(card.string()));
    for (int i = 0; i < 7; ++i) // six questions, then the copy's result
        answerer_.ExpectBox(QMessageBox::Ok);
    Controls().saveAs->click();
    WaitForAnswers();
    EXPECT_EQ(Tree(card), before);
    EXPECT_EQ(before.size(), 14u);
}

TEST_F(FileCommands, UnlockClearsBothLocksAndDeleteRemovesTheReadOnlyClip)
{
    const fs::path card = OpenCard();
    // Group 0 holds the event-locked pair, group 2 the read-only AVI clip.
    Tick(0);
    Tick(2);
    answerer_.ExpectBox(QMessageBox::Ok);
    Controls().unlock->click();
    WaitForAnswers();
    EXPECT_EQ(answerer_.SeenModals().back().text, "8 files unlocked.");
    EXPECT_EQ(answerer_.SeenModals().back().caption, "Unlock files");
    EXPECT_TRUE(fs::exists(card / "DCIM/MOVIE/MOV_0003F.MOV"));
    EXPECT_TRUE(fs::exists(card / "DCIM/MOVIE/MOV_0003R.MOV"));
    EXPECT_FALSE(fs::exists(card / "DCIM/MOVIE/MOVG0003F.MOV"));
    struct stat st {};
    ASSERT_EQ(::stat((card / "DCIM/AVI/FILE0008.AVI").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR) << "the read-only clip became writable";
    for (const ClipGroup& group : Library().Groups())
        EXPECT_EQ(group.lockFlags, 0) << group.number;

    // Delete the AVI group: both clips go, the one that was read-only too.
    ::chmod((card / "DCIM/AVI/FILE0008.AVI").c_str(), 0444);
    Controls().groupList->SetRowChecked(0, false);
    Controls().groupList->SetRowChecked(1, false);
    Controls().groupList->SetRowChecked(2, true);
    const uint64_t bytes = fs::file_size(card / "DCIM/AVI/FILE0007.AVI") +
                           fs::file_size(card / "DCIM/AVI/FILE0008.AVI");
    answerer_.ExpectBox(QMessageBox::Ok);
    answerer_.ExpectBox(QMessageBox::Ok);
    Controls().del->click();
    WaitForAnswers();
    const auto& seen = answerer_.SeenModals();
    ASSERT_GE(seen.size(), 2u);
    // The size in the user's number format, as the box writes it.
    EXPECT_EQ(seen[seen.size() - 2].text.toStdString(),
              "Delete the checked files? Files: 2, size: " +
                  FormatC("%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0)) + " MB.");
    EXPECT_EQ(seen.back().text, "2 files deleted.");
    EXPECT_FALSE(fs::exists(card / "DCIM/AVI/FILE0007.AVI"));
    EXPECT_FALSE(fs::exists(card / "DCIM/AVI/FILE0008.AVI"));
    EXPECT_EQ(Library().Clips().size(), 12u);
}

// Files that cannot be unlocked or deleted are reported as a copy failure is: the count and the
// system's words for the first failure (root passes permission bits, so the failures here are
// a name that is taken and a folder where a clip was).
TEST_F(FileCommands, UnlockAndDeleteFailuresAreShownWithTheCountAndTheReason)
{
    const fs::path card = OpenCard();
    std::ofstream(card / "DCIM/MOVIE/MOV_0003F.MOV") << "another file";
    Tick(0);
    answerer_.ExpectBox(QMessageBox::Ok);
    Controls().unlock->click();
    WaitForAnswers();
    ASSERT_EQ(answerer_.SeenModals().size(), 1u);
    // The reason in the system's words, in the user's language.
    EXPECT_EQ(answerer_.SeenModals()[0].text, "1 of 6 files could not be unlocked.\n" +
                                                  QString::fromLocal8Bit(std::strerror(EEXIST)));
    EXPECT_TRUE(answerer_.SeenModals()[0].plainText);
    EXPECT_TRUE(fs::exists(card / "DCIM/MOVIE/MOVG0003F.MOV"));

    fs::remove(card / "DCIM/AVI/FILE0008.AVI");
    fs::create_directories(card / "DCIM/AVI/FILE0008.AVI/inside");
    Controls().groupList->SetRowChecked(0, false);
    Controls().groupList->SetRowChecked(2, true);
    answerer_.ExpectBox(QMessageBox::Ok);  // the question
    answerer_.ExpectBox(QMessageBox::Ok);  // the failure
    Controls().del->click();
    WaitForAnswers();
    ASSERT_EQ(answerer_.SeenModals().size(), 3u);
    EXPECT_EQ(answerer_.SeenModals()[2].text, "1 of 2 files could not be deleted.\n" +
                                                  QString::fromLocal8Bit(std::strerror(EISDIR)));
    EXPECT_FALSE(fs::exists(card / "DCIM/AVI/FILE0007.AVI"));
    EXPECT_TRUE(fs::is_directory(card / "DCIM/AVI/FILE0008.AVI"));
}

TEST_F(FileCommands, KmlWritesWhatTheCommandLineToolWritesAndShowsThePathLiterally)
{
    // A documents folder whose name looks like markup: the box must show it as it is.
    const fs::path documents = environment_.Home() / "<b>x<i>";
    fs::create_directories(environment_.Home() / ".config");
    std::ofstream(environment_.Home() / ".config/user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"$HOME/<b>x<i>\"\n";
    // The clip opened on its own, as the command-line tool reads it.
    const fs::path card = environment_.Root() / "card";
    CopyDemoCard(card);
    const fs::path clip = card / "DCIM/MOVIE/MOVI0001F.MOV";
    window_->OpenAtStart(SourceKind::File, clip.string());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Library().CurrentClip() == 0; }, kTimeoutMs));
    answerer_.ExpectBox(QMessageBox::Ok);
    Controls().kml->click();
    WaitForAnswers();
    const fs::path kmlFolder = documents / "QOR/KML";
    ASSERT_TRUE(fs::is_directory(kmlFolder));
    fs::path written;
    for (const auto& entry : fs::directory_iterator(kmlFolder))
        written = entry.path();
    ASSERT_FALSE(written.empty());
    const auto& box = answerer_.SeenModals().back();
    EXPECT_EQ(box.caption, "Save KML");
    EXPECT_EQ(box.text.toStdString(), "Save KML file:\n" + written.string() + "\nOK.");
    EXPECT_TRUE(box.plainText);

    // The command-line tool writes the same bytes for the same clip.
    const fs::path cliFolder = environment_.Root() / "cli-kml";
    int status = -1;
    fixture::RunCommand(std::string(std::getenv("VELMOR_BINARY_DIR")) +
                            "/src/cli/velmor-clips kml --out " +
                            fixture::ShellQuote(cliFolder.string()) + " " +
                            fixture::ShellQuote(clip.string()),
                        &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(Bytes(cliFolder / written.filename()), Bytes(written));
}

// A path wider than half the screen: Qt's box would break it at its slashes. Each line of the
// box, the path's among them, is drawn whole.
TEST_F(FileCommands, APathInABoxIsNeverBrokenInsideItsName)
{
    const std::string longName = "a-folder-with-a-rather-long-name/and-another-one";
    const fs::path documents = environment_.Home() / longName;
    fs::create_directories(environment_.Home() / ".config");
    std::ofstream(environment_.Home() / ".config/user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"$HOME/" << longName << "\"\n";
    OpenCard();
    QStringList lines;
    QStringList brokenLines;
    answerer_.ExpectDialog([&](QDialog& dialog) {
        if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            lines = label->text().split(QLatin1Char('\n'));
            const int screenWidth = dialog.screen()->availableGeometry().width();
            const int pathWidth = label->fontMetrics().horizontalAdvance(lines.value(1));
            EXPECT_GT(pathWidth, screenWidth / 2) << "wider than Qt's box keeps unwrapped";
            EXPECT_LT(pathWidth, screenWidth - 100) << "narrow enough for the screen";
            for (const QString& line : lines) {
                if (label->fontMetrics().horizontalAdvance(line) > label->contentsRect().width() ||
                    label->wordWrap())
                    brokenLines << line;
            }
        }
        dialog.accept();
    });
    Controls().kml->click();
    WaitForAnswers();
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines[1].startsWith(QString::fromStdString((documents / "QOR/KML/").string())))
        << "the path on its own line";
    EXPECT_TRUE(brokenLines.isEmpty()) << brokenLines.join(QLatin1Char('|')).toStdString();
}

} // namespace
