#pragma once

#include <optional>
#include <string>
#include <string_view>

// The contents of a regular file; nothing when the path is missing, unreadable or not a regular
// file (a FIFO or a device is never opened for reading, so it cannot block).
std::optional<std::string> ReadRegularFile(const std::string& path);

// Replaces the contents of the file at `path` (after following symbolic links to the file they
// name) with `contents`: the data goes to a temporary file in the same folder, which is then
// renamed over the target, so a crash leaves either the old or the new file, never half of one.
// A new file gets the permissions the umask allows; an existing one keeps its permissions.
// Fails, leaving everything as it was, when the target exists without write permission (checked
// on its permission bits as well, so that even root keeps a read-only file), is not a regular
// file, or when the folder cannot take the temporary file.
bool ReplaceFileContents(const std::string& path, std::string_view contents);
