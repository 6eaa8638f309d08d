#include "app/QorApp.h"

#include "app/AppEnvironment.h"
#include "app/QorDlg.h"
#include "app/ViewerCommandLine.h"
#include "app/ViewerHandOver.h"
#include "app/ViewerVersion.h"
#include "playback/PlayerArguments.h"
#include "widgets/Fonts.h"

#include <QApplication>
#include <cstdio>

int CQorApp::Run(int argc, char* argv[])
{
    const ViewerCommandLine command = ParseViewerCommandLine({argv + 1, argv + argc});
    switch (command.action) {
    case ViewerCommandLine::Action::Help:
        std::fputs(ViewerUsage().c_str(), stdout);
        return 0;
    case ViewerCommandLine::Action::Version:
        std::printf("velmor-viewer %s\n", kViewerVersion);
        return 0;
    case ViewerCommandLine::Action::UsageError:
        std::fprintf(stderr, "%s\n", command.message.c_str());
        return 2;
    case ViewerCommandLine::Action::Run:
        break;
    }
    if (!command.message.empty())
        std::fprintf(stderr, "%s\n", command.message.c_str());

    if (command.verbose)
        ShowLibraryLogs();
    PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    FinishApplicationEnvironment();
    // WM_CLASS is ("velmor-viewer", the application name): both match the desktop file's
    // StartupWMClass.
    QApplication::setApplicationName(QStringLiteral("velmor-viewer"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmor.PcViewer"));
    QApplication::setApplicationVersion(QString::fromLatin1(kViewerVersion));
    InstallFontSubstitutes();

    // One viewer per display and settings file: a later start hands its path to this one.
    CViewerHandOver handOver(HandOverSocketPathHere());
    if (!command.newWindow &&
        handOver.Claim({command.source, command.path}) == CViewerHandOver::Claimed::HandedOver)
        return 0;

    CQorDlg window;
    handOver.OnRequest([&window](const HandOverRequest& request) {
        window.OpenHandedOver(request.source, request.path);
    });
    QObject::connect(&window, &CQorDlg::Closing, &handOver, &CViewerHandOver::StopListening);
    window.show();
    if (command.source)
        window.OpenAtStart(*command.source, command.path);
    app.exec();
    // The players were stopped and released when the window closed, while it still existed.
    return 0;
}
