#include "app/QorApp.h"

#include "app/AppEnvironment.h"
#include "app/QorDlg.h"
#include "app/ViewerCommandLine.h"
#include "app/ViewerVersion.h"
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

    PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    FinishApplicationEnvironment();
    // WM_CLASS is ("velmor-viewer", the application name): both match the desktop file's
    // StartupWMClass.
    QApplication::setApplicationName(QStringLiteral("velmor-viewer"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmor.PcViewer"));
    QApplication::setApplicationVersion(QString::fromLatin1(kViewerVersion));
    InstallFontSubstitutes();

    CQorDlg window;
    window.show();
    if (command.source)
        window.OpenAtStart(*command.source, command.path);
    app.exec();
    // The players were stopped and released when the window closed, while it still existed.
    return 0;
}
