#include "app/ViewerHandOver.h"

#include "settings/AppSettings.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace {

// Long enough for a busy viewer to take the line; a viewer that does not answer in time is
// taken for gone, and this start opens its own window.
constexpr int kConnectMs = 2000;
constexpr int kAnswerMs = 10000;
constexpr char kAccepted[] = "ok\n";

constexpr struct {
    SourceKind kind;
    const char* word;
} kKindWords[] = {{SourceKind::Disk, "card"}, {SourceKind::Folder, "folder"},
                  {SourceKind::File, "clip"}};

QString Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? QString::fromLocal8Bit(value) : QString();
}

} // namespace

std::string HandOverLine(const HandOverRequest& request)
{
    if (!request.source)
        return "front\n";
    // A path may hold any byte but NUL, a line break too: it travels percent-encoded.
    const QByteArray path = QByteArray::fromStdString(request.path).toPercentEncoding("/ ");
    for (const auto& entry : kKindWords) {
        if (entry.kind == *request.source)
            return std::string(entry.word) + " " + path.toStdString() + "\n";
    }
    return "front\n";
}

std::optional<HandOverRequest> ParseHandOverLine(const std::string& line)
{
    if (line == "front")
        return HandOverRequest{};
    const size_t blank = line.find(' ');
    if (blank == std::string::npos || blank + 1 == line.size())
        return std::nullopt;
    const std::string word = line.substr(0, blank);
    for (const auto& entry : kKindWords) {
        if (word == entry.word)
            return HandOverRequest{
                entry.kind,
                QByteArray::fromPercentEncoding(QByteArray::fromStdString(line.substr(blank + 1)))
                    .toStdString()};
    }
    return std::nullopt;
}

QString HandOverSocketPath(const QString& runtimeFolder, const QString& display,
                           const QString& settingsFile)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(display.toUtf8());
    hash.addData(QByteArrayView("\n", 1));
    hash.addData(QFileInfo(settingsFile).absoluteFilePath().toUtf8());
    // A socket path is at most 107 bytes long: 16 hex digits of the hash name it well enough.
    return runtimeFolder + QStringLiteral("/velmor-") + QString::number(getuid()) +
           QLatin1Char('-') + QString::fromLatin1(hash.result().toHex().left(16)) +
           QStringLiteral(".socket");
}

QString HandOverSocketPathHere()
{
    QString runtime = Environment("XDG_RUNTIME_DIR");
    if (!QDir::isAbsolutePath(runtime) || !QFileInfo(runtime).isDir())
        runtime = QDir::tempPath();
    return HandOverSocketPath(runtime, Environment("DISPLAY"),
                              QString::fromStdString(CAppSettings::Instance().IniPath()));
}

CViewerHandOver::CViewerHandOver(QString socketPath) : socketPath_(std::move(socketPath)) {}

CViewerHandOver::~CViewerHandOver()
{
    StopListening();
}

CViewerHandOver::Claimed CViewerHandOver::Claim(const HandOverRequest& request)
{
    QLockFile lock(socketPath_ + QStringLiteral(".lock"));
    lock.lock();
    if (HandTo(request))
        return Claimed::HandedOver;
    return Listen() ? Claimed::Listening : Claimed::Alone;
}

bool CViewerHandOver::HandTo(const HandOverRequest& request) const
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(QByteArray::fromStdString(HandOverLine(request)));
    if (!socket.waitForBytesWritten(kConnectMs))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(kAnswerMs))
        answer += socket.readAll();
    return answer == kAccepted;
}

// A socket file left by a viewer that did not end cleanly answers nothing: it is removed before
// this viewer listens at the same place.
bool CViewerHandOver::Listen()
{
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &CViewerHandOver::Answer);
    return true;
}

void CViewerHandOver::OnRequest(std::function<void(const HandOverRequest&)> receive)
{
    receive_ = std::move(receive);
}

void CViewerHandOver::StopListening()
{
    if (!server_)
        return;
    server_->close();
    delete server_;
    server_ = nullptr;
}

// Each connection sends one line. It is answered before the request runs, since opening a source
// may show a box that waits for the user.
void CViewerHandOver::Answer()
{
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(*socket); });
        ReadRequest(*socket);
    }
}

void CViewerHandOver::ReadRequest(QLocalSocket& socket)
{
    if (!socket.canReadLine())
        return;
    const QByteArray line = socket.readLine().chopped(1);
    const std::optional<HandOverRequest> request = ParseHandOverLine(line.toStdString());
    if (request && server_ && receive_) {
        socket.write(kAccepted);
        socket.flush();
        QMetaObject::invokeMethod(
            this, [receive = receive_, taken = *request] { receive(taken); }, Qt::QueuedConnection);
    }
    socket.disconnectFromServer();
}
