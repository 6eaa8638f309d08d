#pragma once

#include "parser/QorClipParser.h"

// The parser for AVI clips: a flat scan of the RIFF file from offset 8 to its end. Known lists
// are entered ("hdrl", "strl", "avih") or skipped whole (the movie data and any other list);
// known chunks are consumed; anything else moves the scan on by 4 bytes, so the camera's own
// chunks are found wherever they lie outside a skipped list. Sizes are used exactly as stored:
// no pad byte follows a chunk of odd size.
class CQorAviParser : public CQorClipParser {
protected:
    bool Walk(ByteReader& r, ClipWalk& walk) override;
};
