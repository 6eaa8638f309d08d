#pragma once

#include "export/ExportSource.h"

class CClipLibrary;

// Recording group of library as an export reads it: per moment its front and rear files (by the
// F/R letter of the pair; a clip without a companion is a front file) and their picture sizes,
// the recording's track and its G-sensor samples. Empty moments for a group that is not listed.
// Whether the files have sound is left to FindSound.
ExportSource ReadExportSource(const CClipLibrary& library, int group);

// Marks the front files of source that have a sound track (ffprobe, one run per file; so the
// window runs it on the export's own thread).
void FindSound(ExportSource& source);

// True when the file at path has a sound track (ffprobe).
bool FileHasAudio(const std::string& path);
