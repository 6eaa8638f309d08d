#pragma once

#include "export/ExportSource.h"

class CClipLibrary;

// Recording group of library as an export reads it: per moment its front and rear files (by the
// F/R letter of the pair; a clip without a companion is a front file), their picture sizes and
// whether they have sound (asked of ffprobe), the recording's track and its G-sensor samples.
// Empty moments for a group that is not listed.
ExportSource ReadExportSource(const CClipLibrary& library, int group);

// True when the file at path has a sound track (ffprobe).
bool FileHasAudio(const std::string& path);
