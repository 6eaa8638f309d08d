/*
 * Words a read failure as a short phrase, taking the system's own text for an errno.
 */
#include "parser/ClipReadFailure.h"

#include "parser/TextFormat.h"

#include <cinttypes>
#include <cstring>

std::string ClipReadFailure::Text() const
{
    switch (kind) {
    case kNone: return {};
    case kSystem: return std::strerror(error);
    case kFolder: return "is a folder";
    case kNotRegular: return "not a regular file";
    case kNotClip: return "not a clip";
    case kNoPictureOrLength: return "not a clip with a picture size and a length";
    case kCutOff: return FormatC("cut off at byte %" PRIu64, byte);
    case kCancelled: return "cancelled";
    }
    // Reached only when kind holds none of the enumerators.
    return {};
}
