#pragma once

#include <QStandardPaths>
#include <QString>

class QWebEngineProfile;

// The one web profile of the map pages: named, so that map tiles are cached on disk (the
// default profile keeps no disk cache), with an identifying User-Agent, and allowed to fetch
// remote tiles and scripts from the pages held in the resources. Made on first use; owned by
// the application object. Call it only when WebEngineRefusal() is empty.
QWebEngineProfile* MapWebProfile();

// The profile's folder under a user's base folder: <data>/velmor/QtWebEngine/map for its
// storage, <cache>/velmor/QtWebEngine/map for its cache.
QString MapProfileFolder(QStandardPaths::StandardLocation base);
