#pragma once

#include "parser/QorClipParser.h"

// The parser for MOV-family clips (QuickTime / ISO base media). The walk reads the top-level
// boxes after "ftyp" one by one and enters "moov"; from "moov" it looks up the first track's
// duration ("trak"/"mdia"/"mdhd") and picture size ("trak"/"mdia"/"minf"/"stbl"/"stsd"/"avc1").
// Only 32-bit box sizes are read; a box whose size field is below 8 ends the walk (or, inside
// a look-up, ends that look-up as not found).
class CQor3gpParser : public CQorClipParser {
protected:
    bool Walk(ByteReader& r, ClipWalk& walk) override;
};
