#pragma once

#include "playback/SourceKind.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QLocalServer;
class QLocalSocket;

// What one start of the viewer asks of the viewer already running: to open a source, or (none)
// only to come to the front.
struct HandOverRequest {
    std::optional<SourceKind> source;
    std::string path;
};

// The request as one line on the socket, and back; nullopt for a line that is no request.
std::string HandOverLine(const HandOverRequest& request);
std::optional<HandOverRequest> ParseHandOverLine(const std::string& line);

// The local socket through which a second start hands its request to the running viewer. Its
// name is made from the runtime folder, the display and the settings file in use, so that
// viewers with another settings file or on another display never meet.
QString HandOverSocketPath(const QString& runtimeFolder, const QString& display,
                           const QString& settingsFile);
// The same for this process: $XDG_RUNTIME_DIR (the temporary folder without it), $DISPLAY and
// the settings file in use.
QString HandOverSocketPathHere();

// One viewer per socket: Claim either hands the request to the viewer that listens there, or
// starts listening itself. A lock file around the two steps keeps two starts at the same moment
// from both listening.
class CViewerHandOver : public QObject {
public:
    enum class Claimed { HandedOver, Listening, Alone };

    explicit CViewerHandOver(QString socketPath);
    ~CViewerHandOver() override;

    // HandedOver: a running viewer took the request (this start may end). Listening: none did,
    // this viewer now takes later requests. Alone: none did and the socket could not be made.
    Claimed Claim(const HandOverRequest& request);
    // Where the requests of later starts go. A request is answered only once receive has run.
    void OnRequest(std::function<void(const HandOverRequest&)> receive);
    // Takes no more requests: a closing viewer does not answer, so the start that asked opens a
    // window of its own.
    void StopListening();

private:
    bool HandTo(const HandOverRequest& request) const;
    bool Listen();
    void Answer();
    void ReadRequest(QLocalSocket& socket);

    QString socketPath_;
    QLocalServer* server_ = nullptr;
    std::function<void(const HandOverRequest&)> receive_;
};
