#include "app/AppEnvironment.h"
#include "app/QorDlg.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    FinishApplicationEnvironment();
    QApplication::setApplicationName(QStringLiteral("Velmor PC Viewer"));

    CQorDlg window;
    window.show();
    return app.exec();
}
