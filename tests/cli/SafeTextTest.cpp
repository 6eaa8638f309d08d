// Names from a card reach velmor-clips' text output and error messages: shown safe, with bad
// UTF-8 as U+FFFD and control characters escaped, they can never forge a line or a column.
#include "cli/CliText.h"
#include "cli/ClipsRun.h"
#include "support/CameraClip.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

// Three seconds from 10:00:00 give the 10:00:03 that the scan row below ends with.
fixture::CameraClip Clip()
{
    fixture::CameraClip clip;
    clip.container = fixture::CameraClip::Mov;
    clip.durationMs = 3000;
    clip.dateText = "2026-03-01 10:00:00";
    return clip;
}

// Counts line ends, not lines of text: a raw line feed let through from a name would raise the
// count by one.
size_t CountLines(const std::string& text)
{
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST(SafeText, EscapesControlCharactersAndReplacesBadBytes)
{
    // Literals are split after \xBC because a hex escape would otherwise swallow the following
    // "be" as digits. The text with a zero byte needs its length, 3 + 1 + 4 = 8, or it would end
    // at the zero. Backslashes are doubled so that a name containing a real \n in two characters
    // differs from an escaped line feed. Each undecodable byte gets its own replacement, hence two
    // for \xFF\xC3.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"FILE0001.MOV", "FILE0001.MOV"},
        {"Fahrt \xC3\xBC" "ber Br\xC3\xBC" "cke.MOV", "Fahrt \xC3\xBC" "ber Br\xC3\xBC" "cke.MOV"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1B[31mred", "\\x1b[31mred"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7F", "del\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"next\xC2\x85line", "next\\u0085line"},       // C1 control NEL
        {"csi\xC2\x9B", "csi\\u009b"},                 // C1 control CSI
        {"nbsp\xC2\xA0", "nbsp\xC2\xA0"},              // printable, kept
        {"bad\xFF\xC3", "bad" + kReplacement + kReplacement},
        {"\xE2\x80\xA8", "\xE2\x80\xA8"},              // a line separator is no control character
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeText(c.text), c.shown) << c.shown;
}

TEST(SafeText, ANameCannotForgeARowOfTheScanTable)
{
    fixture::TempDir card;
    // Printed raw, this name would end its row early and start another that looks like a clip of
    // group G9-9.
    Clip().Write(card.path() / "FILE0001\nG9-9\tFAKE.MOV");
    const fixture::ProgramRun run = clips::RunClips({"scan", card.path().string()});
    EXPECT_EQ(run.exit, 0);
    // Header, blank, group header, one group, blank, clip header, one clip.
    EXPECT_EQ(CountLines(run.out), 7u) << run.out;
    // The tabs around the name are real column separators, while the line feed and tab inside it
    // must appear as backslash sequences.
    EXPECT_NE(run.out.find("\nG0-0\tFILE0001\\nG9-9\\tFAKE.MOV\t10:00:00\t10:00:03\t"), std::string::npos)
        << run.out;
}

TEST(SafeText, InfoAndErrorMessagesShowNamesSafely)
{
    fixture::TempDir folder;
    // Combines an undecodable byte with the terminal sequence that clears the screen, so both
    // replacement and escaping have to work within one name.
    const std::string odd = folder.Root() + "FILE0001\xFF\x1B[2J.MOV";
    Clip().Write(odd);
    const std::string shown = folder.Root() + "FILE0001" + kReplacement + "\\x1b[2J.MOV";
    const fixture::ProgramRun info = clips::RunClips({"info", odd});
    EXPECT_EQ(info.exit, 0);
    // Compares the first line with its line feed. If there were none, npos + 1 wraps to 0 and the
    // empty text fails the comparison.
    EXPECT_EQ(info.out.substr(0, info.out.find('\n') + 1), shown + "\n");

    const std::string missing = folder.Root() + "GONE\n0001.MOV";
    // The same missing file goes through each of these commands, and the whole of standard error
    // is compared, so they must all word and escape the message alike.
    const std::vector<std::vector<std::string>> commands = {
        {"info", missing}, {"scan", missing}, {"gps", missing}, {"kml", "--out", folder.Root(), missing}};
    for (const std::vector<std::string>& args : commands) {
        const fixture::ProgramRun run = clips::RunClips(args);
        EXPECT_EQ(run.exit, 1) << args.front();
        EXPECT_EQ(run.err, "velmor-clips: " + folder.Root() + "GONE\\n0001.MOV: No such file or directory\n")
            << args.front();
    }
    // The command word is outside text as well: this one would set the title of a terminal if
    // echoed raw. Only the first line is compared, leaving room for further lines after it.
    const fixture::ProgramRun unknown = clips::RunClips({"\x1B]0;title\x07"});
    EXPECT_EQ(unknown.exit, 2);
    EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')), "velmor-clips: unknown command '\\x1b]0;title\\x07'");
}
