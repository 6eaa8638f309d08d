/*
 * Runs a folder chooser and stores the result in the dialog object's public fields. DoModal sets
 * up a browser, runs it and checks its selection again before it fills selectedPath and
 * displayName; any result but Ok leaves both as they were.
 */
#include "widgets/FolderDialog.h"

#include "widgets/DialogCentre.h"
#include "widgets/SkinPalette.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Qt's own dialog answers a typed folder that does not exist with a modal message box; this one
// beeps and stays open instead.
class CFolderBrowser : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QString typed = selectedFiles().value(0);
        // Not calling the base accept keeps the dialog open for another try.
        if (typed.isEmpty() || !QFileInfo(typed).isDir()) {
            QApplication::beep();
            return;
        }
        QFileDialog::accept();
    }
};

} // namespace

CFolderDialog::CFolderDialog(QWidget* owner_, QString title_, QString initialFolder_)
    : owner(owner_), title(std::move(title_)), initialFolder(std::move(initialFolder_))
{
}

int CFolderDialog::DoModal()
{
    CFolderBrowser browser(owner, title);
    browser.setPalette(SkinPalette());
    KeepCentredOnOwner(browser);
    // A native chooser would not take the palette set above.
    browser.setOption(QFileDialog::DontUseNativeDialog);
    browser.setOption(QFileDialog::ShowDirsOnly);
    browser.setFileMode(QFileDialog::Directory);
    browser.setAcceptMode(QFileDialog::AcceptOpen);
    // A missing or vanished start folder falls back to the home folder.
    browser.setDirectory(!initialFolder.isEmpty() && QFileInfo(initialFolder).isDir()
                             ? initialFolder
                             : QDir::homePath());
    if (browser.exec() != QDialog::Accepted)
        return Cancel;
    const QFileInfo chosen(browser.selectedFiles().value(0));
    if (chosen.filePath().isEmpty() || !chosen.isDir())
        return NoPath;
    selectedPath = QDir::cleanPath(chosen.absoluteFilePath());
    // The root folder has no name of its own, so its path is shown instead.
    displayName = chosen.fileName().isEmpty() ? selectedPath : chosen.fileName();
    return Ok;
}
