#pragma once

#include <QString>

class QWidget;

// A modal folder chooser with a title, an optional preselected folder and a path edit, centred
// on its owner in the viewer's dark palette. A typed path that is not an existing folder is
// refused with a beep and the chooser stays open.
class CFolderDialog {
public:
    enum Result { Ok = 1, Cancel = 2, NoPath = -1 };

    CFolderDialog(QWidget* owner, QString title, QString initialFolder = {});

    // Ok with selectedPath set when a folder was chosen; Cancel when the user cancelled
    // (selectedPath stays empty); NoPath when the choice gave no usable path.
    int DoModal();

    QWidget* owner;
    QString title;
    QString initialFolder; // empty, or missing on disk: the chooser opens at its default place
    QString displayName;   // the chosen folder's own name
    QString selectedPath;  // the chosen folder's full path
};
