#pragma once

#include <functional>
#include <string>
#include <vector>

// The files of one snapshot, from the request to libVLC until each is in place or the wait ends.
// libVLC writes PNG data to a file aside from the chosen name (it may write after the request has
// returned, and a file already at the chosen name must not pass for the new one); a written file
// is then moved to its name, or converted when the name asks for JPEG data.
class CSnapshotFiles {
public:
    // Rewrites the PNG picture at its first path as JPEG data at its second; false on failure.
    using Converter = std::function<bool(const std::string&, const std::string&)>;

    // Forgets the files of an earlier snapshot (the caller has dropped them).
    void Clear();
    // A file to wait for; expected: its player shows a picture, so a file must come. Returns the
    // path libVLC is to write to (an old file there is removed first).
    std::string Add(const std::string& target, bool expected);
    // Marks the last added file as never requested (the player refused): nothing to wait for.
    void Refused();

    // Moves every file libVLC has finished writing to its name; true when none is left to wait
    // for.
    bool PlaceWritten(const Converter& convert);
    // Removes what libVLC wrote but could not be placed; the wait is over.
    void DropAsideFiles();

    bool Empty() const { return files_.empty(); }
    // The names written, in the order added.
    std::vector<std::string> Placed() const;
    // The names of expected files that were not written.
    std::vector<std::string> Missing() const;

private:
    struct File {
        std::string target;
        std::string aside;
        bool expected = false;
        bool requested = true;
        bool placed = false;
    };

    static bool Place(const File& file, const Converter& convert);

    std::vector<File> files_;
};
