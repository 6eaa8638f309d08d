#pragma once

#include <string>

// The user's documents folder: XDG_DOCUMENTS_DIR from user-dirs.dirs in the configuration folder
// ($XDG_CONFIG_HOME, else ~/.config), else ~/Documents. Empty when no home folder is known.
// The viewer and the command-line tool both use it, so they agree.
std::string DocumentsFolder();
// The user's videos folder, found the same way: XDG_VIDEOS_DIR, else ~/Videos.
std::string VideosFolder();

// The KML folder: the documents folder, "/" when it does not end in one, and "QOR/KML/";
// created with every missing parent. False (and folder left empty) when there is no documents
// folder; true when the folder exists or was created; false when it could not be created.
bool FindKmlFolder(std::string& folder);
