// A player whose library is missing, is not a library, or lacks libVLC's entry points is not
// loaded, and every operation on it does nothing.
#include "playback/VlcPlayer.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Attached as the callback below, so a single event from an unloaded player fails the test.
void NeverCalled(const PlayerEvent&, void*)
{
    ADD_FAILURE() << "a player that is not loaded reported an event";
}

struct UnloadedCase {
    const char* name;
    std::string libraryFile;
};

// Shows the library in failure messages; the case's name is already part of the test's name.
void PrintTo(const UnloadedCase& unloadedCase, std::ostream* out)
{
    *out << unloadedCase.libraryFile;
}

class VlcPlayerUnloadedTest : public testing::TestWithParam<UnloadedCase> {};

// Calls each operation in turn on a player without a library; the queries must give their fixed
// answers for "nothing there", which are -1 for times and the snapshot and 0 for SetMarquee and
// Recreate.
TEST_P(VlcPlayerUnloadedTest, EveryOperationDoesNothing)
{
    CVlcPlayer player(GetParam().libraryFile);
    EXPECT_FALSE(player.IsLoaded());

    player.AttachEvents(nullptr, &NeverCalled);
    player.SetWindow(1);
    player.Open("/nonexistent/CLIP0001F.MOV");
    player.SetVolume(10);
    player.SetRate(2.0f);
    player.SetMute(true);
    player.SetTime(1000);
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    // An unloaded player reads as paused even after Play and Stop, whereas a loaded one is not
    // paused after Stop.
    EXPECT_TRUE(player.IsPaused());
    player.Stop();
    EXPECT_TRUE(player.IsPaused());
    player.Pause();
    EXPECT_EQ(player.GetLength(), -1);
    EXPECT_EQ(player.GetTime(), -1);
    EXPECT_EQ(player.SetMarquee("2.0 X", 48, true), 0);
    EXPECT_EQ(player.Recreate(), 0);

    const std::string snapshot = std::filesystem::temp_directory_path() / "velmor-unloaded.png";
    EXPECT_EQ(player.TakeSnapshot(snapshot), -1);
    EXPECT_FALSE(std::filesystem::exists(snapshot));
}

// Covers a file that does not exist, this source file, which the loader rejects as a library, and
// a real library without the needed functions.
INSTANTIATE_TEST_SUITE_P(
    Libraries, VlcPlayerUnloadedTest,
    testing::Values(UnloadedCase{"Missing", "libvlc-not-installed.so.5"},
                    UnloadedCase{"NotALibrary", __FILE__},
                    // Loads, but has none of libVLC's entry points.
                    UnloadedCase{"WithoutEntryPoints", "libm.so.6"}),
    [](const auto& run) { return std::string(run.param.name); });

TEST(VlcPlayerLibrary, EnvironmentNamesTheDefaultLibrary)
{
    setenv("VELMOR_LIBVLC", "libvlc-not-installed.so.5", 1);
    CVlcPlayer player;
    // The name is read while the player is constructed, so the variable can go before the checks.
    // The last check shows that the name is not remembered: once unset, the usual library is the
    // default again.
    unsetenv("VELMOR_LIBVLC");
    EXPECT_FALSE(player.IsLoaded());
    EXPECT_EQ(CVlcPlayer::DefaultLibraryFile(), "libvlc.so.5");
}

} // namespace
