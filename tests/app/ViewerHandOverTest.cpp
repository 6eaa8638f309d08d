/*
 * Checks how a later start passes its request to a viewer already running: the request as a line
 * of text, the socket path both starts must agree on, and the claim itself. In the socket tests
 * one object claims the path first and listens on the test's thread, while a second one claims the
 * same path from another thread. The answer tells the second whether its request was handed over
 * or it now listens itself.
 */
#include "app/ViewerHandOver.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <future>
#include <gtest/gtest.h>

namespace {

TEST(ViewerHandOver, RequestsTravelAsOneLine)
{
    // The last path is the hard one: its line break must not end the line early, and its literal
    // %41 must come back as %41, not as A.
    const HandOverRequest requests[] = {
        {},
        {SourceKind::Disk, "/media/cam"},
        {SourceKind::Folder, "/home/a/Dash cam card"},
        {SourceKind::File, "/home/a/clip:1 front.MOV"},
        {SourceKind::File, "/home/a/line\nbreak 100%41.MOV"},
    };
    for (const HandOverRequest& request : requests) {
        std::string line = HandOverLine(request);
        ASSERT_TRUE(line.ends_with('\n'));
        // The parser takes the line without its terminator; any other line break left in it would
        // split the request in two.
        line.pop_back();
        ASSERT_EQ(line.find('\n'), std::string::npos) << line;
        const auto back = ParseHandOverLine(line);
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(back->source, request.source) << line;
        EXPECT_EQ(back->path, request.path) << line;
    }
    for (const char* bad : {"", "clip", "clip ", "movie /a", "front "})
        EXPECT_FALSE(ParseHandOverLine(bad)) << bad;
}

TEST(ViewerHandOver, TheSocketIsKeyedOnRuntimeFolderDisplayAndSettingsFile)
{
    // Equal inputs must give an equal path, or two starts would never meet; then one input at a
    // time is changed.
    const QString base = HandOverSocketPath("/run/user/1000", ":0", "/home/a/.config/velmor/Qor.ini");
    EXPECT_TRUE(base.startsWith("/run/user/1000/velmor-")) << base.toStdString();
    EXPECT_EQ(base, HandOverSocketPath("/run/user/1000", ":0", "/home/a/.config/velmor/Qor.ini"));
    EXPECT_NE(base, HandOverSocketPath("/tmp/other", ":0", "/home/a/.config/velmor/Qor.ini"));
    EXPECT_NE(base, HandOverSocketPath("/run/user/1000", ":1", "/home/a/.config/velmor/Qor.ini"));
    EXPECT_NE(base, HandOverSocketPath("/run/user/1000", ":0", "/home/a/work/Qor.ini"));
    // Linux holds a Unix socket path in 108 bytes including the closing null, so the length is
    // counted in UTF-8 bytes, not characters.
    EXPECT_LT(base.toUtf8().size(), 108);
}

// Another start, as a second process makes it: its own object on its own thread, blocking there,
// while this thread runs the event loop of the viewer that listens.
CViewerHandOver::Claimed ClaimFromAnotherStart(const QString& socket, const HandOverRequest& request)
{
    // Without launch::async the call could be deferred: wait_for would never report ready, and get
    // would run the claim on this thread. The captured references stay valid because get returns
    // only after the task ends.
    auto claimed = std::async(std::launch::async, [&] {
        CViewerHandOver other(socket);
        return other.Claim(request);
    });
    const QDeadlineTimer deadline(30000);
    while (claimed.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready &&
           !deadline.hasExpired())
        QCoreApplication::processEvents();
    return claimed.get();
}

class HandOverSocket : public testing::Test {
protected:
    // Each test has its own temporary folder, so no test meets another's listener.
    QString Socket() const { return QString::fromStdString((dir_ / "viewer.socket").string()); }

private:
    fixture::TempDir dir_;
};

TEST_F(HandOverSocket, ALaterStartHandsItsRequestToTheViewerThatListens)
{
    CViewerHandOver running(Socket());
    ASSERT_EQ(running.Claim({}), CViewerHandOver::Claimed::Listening);
    std::vector<HandOverRequest> received;
    running.OnRequest([&](const HandOverRequest& request) { received.push_back(request); });

    const HandOverRequest clip{SourceKind::File, "/cards/one/A.MOV"};
    EXPECT_EQ(ClaimFromAnotherStart(Socket(), clip), CViewerHandOver::Claimed::HandedOver);
    EXPECT_EQ(ClaimFromAnotherStart(Socket(), {}), CViewerHandOver::Claimed::HandedOver);
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].source, clip.source);
    EXPECT_EQ(received[0].path, clip.path);
    // A start without a source still reaches the handler, as an empty request.
    EXPECT_FALSE(received[1].source);
}

// A viewer that closes takes nothing more: the next start listens itself.
TEST_F(HandOverSocket, AClosingViewerDoesNotAccept)
{
    CViewerHandOver running(Socket());
    ASSERT_EQ(running.Claim({}), CViewerHandOver::Claimed::Listening);
    bool received = false;
    running.OnRequest([&](const HandOverRequest&) { received = true; });
    running.StopListening();
    // The first object still exists here, so it is StopListening, not its destruction, that frees
    // the path.
    EXPECT_EQ(ClaimFromAnotherStart(Socket(), {}), CViewerHandOver::Claimed::Listening);
    QCoreApplication::processEvents();
    EXPECT_FALSE(received);
}

// A file left by a viewer that died answers nothing; a new start listens in its place.
TEST_F(HandOverSocket, ALeftOverSocketFileIsNoViewer)
{
    QFile leftOver(Socket());
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();
    CViewerHandOver running(Socket());
    ASSERT_EQ(running.Claim({}), CViewerHandOver::Claimed::Listening);
    running.OnRequest([](const HandOverRequest&) {});
    // The handed-over request shows that the first object is reachable at the path where the plain
    // file stood.
    EXPECT_EQ(ClaimFromAnotherStart(Socket(), {}), CViewerHandOver::Claimed::HandedOver);
}

} // namespace
