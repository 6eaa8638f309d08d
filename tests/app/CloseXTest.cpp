// Closing the window: the close button writes WINPOS (right and bottom exclusive), which the next
// start reads back; the real program closed by the window system while both videos play exits
// with 0 and leaves WINPOS in its Qor.ini.
#include "app/ShownCardWindow.h"
#include "widgets/GdipButton.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// The keys of one section of an INI file, as written.
std::map<std::string, std::string> IniSection(const fs::path& file, const std::string& section)
{
    // A file that cannot be opened gives an empty map, because the read loop then never runs.
    std::map<std::string, std::string> keys;
    std::ifstream in(file);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        // getline drops only the line feed, so a CRLF file would otherwise leave a carriage return
        // on every value and keep the section headers from matching.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Each header line switches collecting on or off, and the name in brackets must match
        // exactly. Keys before the first header are skipped.
        if (!line.empty() && line.front() == '[') {
            inside = line == "[" + section + "]";
            continue;
        }
        // The split is at the first equals sign, so a value may contain more of them. A key that
        // occurs twice keeps its last value.
        const size_t equals = line.find('=');
        if (inside && equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

// Exclusive edges: right is 100 + 900 = 1000 and bottom is 50 + 600 = 650.
const std::map<std::string, std::string> kWinPos900x600At100x50 = {
    {"LEFT", "100"}, {"TOP", "50"}, {"RIGHT", "1000"}, {"BOTTOM", "650"}};

TEST(Closing, CloseButtonWritesWinposThatTheNextStartReads)
{
    ShownCardWindow shown;
    shown.OpenCard();
    CQorDlg& window = *shown.window;
    window.setGeometry(100, 50, 900, 600);
    // The window system may apply the geometry later, so the test closes the window only once the
    // new place has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.geometry() == QRect(100, 50, 900, 600); },
                                kWindowTimeoutMs));

    shown.Controls().close->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, kWindowTimeoutMs));
    const fs::path ini = shown.environment.Home() / ".config/velmor/Qor.ini";
    // Whole maps are compared, so an extra or missing key in the section fails too.
    EXPECT_EQ(IniSection(ini, "WINPOS"), kWinPos900x600At100x50);
    // Only the window goes; the environment inside shown lives on, so the next window starts with
    // the same home and its Qor.ini.
    shown.window.reset();

    CQorDlg next;
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    EXPECT_TRUE(QTest::qWaitFor([&] { return next.geometry() == QRect(100, 50, 900, 600); },
                                kWindowTimeoutMs))
        << next.x() << "," << next.y() << " " << next.width() << "x" << next.height();
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.VideoPanesReady(); }, kWindowTimeoutMs));
    next.close();
}

// The id of the top-level X window of that name, or an empty text.
QString FindXWindow(const QString& name)
{
    QProcess tree;
    tree.start("xwininfo", {"-root", "-tree"});
    // A tool that does not start or finish in time gives the same empty text as a name that is not
    // found.
    if (!tree.waitForFinished(kWindowTimeoutMs))
        return {};
    const QString text = QString::fromLocal8Bit(tree.readAllStandardOutput());
    // The multiline option lets the caret match at every line of the tree. The closing quote must
    // follow the name directly, so a longer title that merely begins with it does not match.
    const QRegularExpression line("^\\s*(0x[0-9a-f]+) \"" + QRegularExpression::escape(name) + "\"",
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

bool Colourful(const QColor& c)
{
    // Both values run from 0 to 255. Grey and white fail on saturation, black on value.
    return c.hsvSaturation() > 150 && c.value() > 150;
}

// Whether both halves of the video column of a window at (0,0) show colourful moving pictures:
// the front pattern on the left, the rear bars on the right.
bool BothVideosShow()
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int halves[2] = {};
    for (int y = 60; y < 400; y += 4) {
        // The comparison is the index: halves[1] counts the left side, halves[0] the right. With
        // 85 rows of 67 and 66 points, each side has about 5600 samples, so more than 500 means
        // roughly a tenth must be colourful.
        for (int x = 10; x < 540; x += 4)
            halves[x < 275] += Colourful(shot.pixelColor(x, y));
    }
    return halves[0] > 500 && halves[1] > 500;
}

TEST(Closing, TheProgramClosedByTheWindowSystemWhilePlayingExitsWithZero)
{
    WindowTestEnvironment environment;
    const fs::path card = environment.Root() / "card";
    CopyDemoCard(card);
    // The viewer is later found by its title alone, so one already on the display would be taken
    // for the one started here.
    ASSERT_TRUE(FindXWindow("Velmor PC Viewer").isEmpty()) << "another viewer is on this display";

    QProcess viewer;
    // The copy of the test's own environment keeps what the program needs to reach the display;
    // the inserts below replace single entries, such as the home that is to receive Qor.ini.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert("HOME", QString::fromStdString(environment.Home().string()));
    variables.insert("XDG_CONFIG_HOME",
                     QString::fromStdString((environment.Home() / ".config").string()));
    variables.insert("VELMOR_VLC_ARGS", "--aout=dummy");
    variables.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    viewer.setProcessEnvironment(variables);
    viewer.setProcessChannelMode(QProcess::ForwardedChannels);
    viewer.start(QStringLiteral(VELMOR_BINARY_DIR "/src/app/velmor-viewer"),
                 {QString::fromStdString(card.string())});
    ASSERT_TRUE(viewer.waitForStarted(kWindowTimeoutMs));

    QString id;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            id = FindXWindow("Velmor PC Viewer");
            return !id.isEmpty();
        },
        kWindowTimeoutMs));
    // An expectation, not an assertion: if the pictures fail to appear, the test still goes on to
    // close the viewer.
    EXPECT_TRUE(QTest::qWaitFor(BothVideosShow, kWindowTimeoutMs))
        << "the two videos never played";

    const int closed = QProcess::execute(
        QStringLiteral(VELMOR_SOURCE_DIR "/scripts/close-x-window"), {id});
    EXPECT_EQ(closed, 0);
    // The exit status and code hold only after the process has ended, and Qor.ini is read after
    // that as well.
    ASSERT_TRUE(viewer.waitForFinished(kWindowTimeoutMs)) << "the viewer did not end";
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0);
    const auto winpos = IniSection(environment.Home() / ".config/velmor/Qor.ini", "WINPOS");
    // The window was never moved or resized, so these are its starting edges: 800 x 560 at the
    // origin.
    const std::map<std::string, std::string> atStart = {
        {"LEFT", "0"}, {"TOP", "0"}, {"RIGHT", "800"}, {"BOTTOM", "560"}};
    EXPECT_EQ(winpos, atStart);
}

} // namespace
