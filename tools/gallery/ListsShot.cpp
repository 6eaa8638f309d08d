// velmor-list-shot FOLDER LANGUAGE OUT.png: loads FOLDER (a card) into the group list and the clip
// list at their places in a 800 x 560 window, in the interface language of the given code (such
// as GER or JPN), marks the first clip, selects a row in each list, ticks the second group, shows
// a tooltip, and writes the picture. For looking at the lists as a user sees them.

#include "library/ClipLibrary.h"
#include "settings/AppSettings.h"
#include "strings/LanguageTable.h"
#include "ui/QocToolTipCtrl.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: velmor-list-shot FOLDER LANGUAGE OUT.png\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int language = LanguageIndexFromCode(argv[2]);
    if (language < 0) {
        std::fprintf(stderr, "velmor-list-shot: %s: no such language code\n", argv[2]);
        return 2;
    }
    QApplication app(argc, argv);
    // The language is a setting: keep the settings file of this run out of the user's folders.
    QTemporaryDir settings;
    QDir::setCurrent(settings.path());
    CAppSettings::Instance().SetLanguage(language);

    QWidget window;
    window.resize(800, 560);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(5, 5, 5));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto* groups = new CQorGroupListCtrl(&window);
    auto* clips = new CQorFileListCtrl(&window);
    auto* button = new QPushButton(&window);
    groups->setGeometry(5, 376, 544, 120);
    clips->setGeometry(555, 293, 240, 203);
    button->setGeometry(200, 516, 48, 36);
    groups->InsertColumns();
    clips->InsertColumns();

    CClipLibrary library;
    library.Attach(groups, clips, nullptr, nullptr, nullptr);
    if (!library.LoadSource(folder, "")) {
        std::fprintf(stderr, "velmor-list-shot: %s: cannot load\n", folder.c_str());
        return 1;
    }
    library.MarkCurrentClip(0);
    groups->selectRow(2);
    clips->selectRow(4);
    groups->SetRowChecked(1, true);
    window.show();
    app.processEvents();

    CQocToolTipCtrl toolTips;
    toolTips.Setup(&window);
    toolTips.RegisterTools([button](int id) { return id == 1014 ? button : nullptr; });
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), button->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(button, &help);

    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("qtooltip_label") && w->isVisible())
            painter.drawPixmap(button->geometry().topLeft() + QPoint(20, -60), w->grab());
    }
    painter.end();
    if (!picture.save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "velmor-list-shot: %s: cannot write\n", argv[3]);
        return 1;
    }
    return 0;
}
