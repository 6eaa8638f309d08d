/*
 * Checks where the documents, videos and KML folders are looked up. The answers depend on HOME,
 * XDG_CONFIG_HOME and the user-dirs.dirs file in the config folder, so the fixture gives each test
 * a temporary home and restores HOME afterwards. A test writes the file, calls the lookup and
 * compares the path.
 */
#include "library/DocumentsFolder.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Points HOME at a fresh folder and clears XDG_CONFIG_HOME for the test's lifetime.
class DocumentsFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // getenv returns null when HOME is unset, and a string must not be built from null.
        if (const char* home = std::getenv("HOME"))
            savedHome_ = home;
        setenv("HOME", home_.path().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override
    {
        setenv("HOME", savedHome_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    std::string Home() const { return home_.path().string(); }
    void WriteDirs(const std::string& text, const std::string& configFolder = ".config") const
    {
        home_.Write(configFolder + "/user-dirs.dirs", text);
    }

    fixture::TempDir home_;

private:
    std::string savedHome_;
};

} // namespace

TEST_F(DocumentsFolderTest, ReadsTheDocumentsEntryOfUserDirs)
{
    // The last valid entry wins. Commented-out, relative and unterminated entries fall back to
    // ~/Documents, and so does $HOMEWORK, since only the whole name $HOME is replaced.
    const struct {
        std::string dirs;
        std::string expected; // below HOME when it starts with "~"
    } cases[] = {
        {"", "~/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "~/Dokumente"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/srv/docs\"\n",
         "/srv/docs"},
        {"  XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Files\\\"\"\n", "~/My \"Files\""},
        {"#XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", "~/Documents"},
        {"XDG_DOCUMENTS_DIR=\"relative/docs\"\n", "~/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/docs\"\n", "~/Documents"},
        {"XDG_DOCUMENTS_DIR=\"/unterminated\n", "~/Documents"},
        {"XDG_DOCUMENTS_DIR=\"/first\"\nXDG_DOCUMENTS_DIR=\"/second\"\n", "/second"},
    };
    for (const auto& c : cases) {
        // Overwrites the previous case's file; the lookup must read it afresh on each call.
        WriteDirs(c.dirs);
        const std::string expected =
            c.expected.starts_with("~") ? Home() + c.expected.substr(1) : c.expected;
        EXPECT_EQ(DocumentsFolder(), expected) << c.dirs;
    }
}

TEST_F(DocumentsFolderTest, HonoursAnAbsoluteConfigHomeOnly)
{
    WriteDirs("XDG_DOCUMENTS_DIR=\"$HOME/Default\"\n");
    WriteDirs("XDG_DOCUMENTS_DIR=\"$HOME/Elsewhere\"\n", "cfg");
    setenv("XDG_CONFIG_HOME", (Home() + "/cfg").c_str(), 1);
    EXPECT_EQ(DocumentsFolder(), Home() + "/Elsewhere");
    // A relative value is ignored, so the entry in ~/.config counts again.
    setenv("XDG_CONFIG_HOME", "cfg", 1);
    EXPECT_EQ(DocumentsFolder(), Home() + "/Default");
}

TEST_F(DocumentsFolderTest, KmlFolderIsCreatedWithItsParents)
{
    // The trailing slash must not become a double one in the result.
    WriteDirs("XDG_DOCUMENTS_DIR=\"$HOME/a/b/\"\n");
    std::string folder;
    ASSERT_TRUE(FindKmlFolder(folder));
    EXPECT_EQ(folder, Home() + "/a/b/QOR/KML/");
    EXPECT_TRUE(fs::is_directory(folder));
    ASSERT_TRUE(FindKmlFolder(folder)); // already there
    EXPECT_EQ(folder, Home() + "/a/b/QOR/KML/");
}

TEST_F(DocumentsFolderTest, KmlFolderThatCannotBeCreatedIsAFailure)
{
    // A plain file named Documents stops the folders below it from being created. The path that
    // was tried is still returned.
    home_.Write("Documents", "a file where the folder should be");
    std::string folder;
    EXPECT_FALSE(FindKmlFolder(folder));
    EXPECT_EQ(folder, Home() + "/Documents/QOR/KML/");
}

TEST_F(DocumentsFolderTest, VideosFolderIsItsOwnEntry)
{
    WriteDirs("");
    EXPECT_EQ(VideosFolder(), Home() + "/Videos");
    // Each lookup must pick its own key out of the same file.
    WriteDirs("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_VIDEOS_DIR=\"$HOME/Filme\"\n");
    EXPECT_EQ(VideosFolder(), Home() + "/Filme");
    EXPECT_EQ(DocumentsFolder(), Home() + "/Dokumente");
}
