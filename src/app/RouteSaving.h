#pragma once

#include "library/RouteFile.h"

class CClipLibrary;
class QWidget;

// Saves the route of the library's recording `group` as a file the user chooses in a save
// dialog centred on owner (the name suggested from the recording's first clip and start time),
// then says in a box which file was written or why it was not. Nothing happens for a group that
// is not listed or a dialog that is cancelled.
void SaveRecordingRoute(QWidget& owner, const CClipLibrary& library, int group, RouteFormat format);
