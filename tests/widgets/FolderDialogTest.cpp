/*
 * Drives the modal folder chooser from inside its own event loop. DoModal blocks, so each test
 * first queues a step with WhenOpen; the step then finds the open dialog, acts on it and closes
 * it, after which the test checks the result code and the chosen path.
 */
#include "widgets/FolderDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `step` on the chooser once it is open and modal.
void WhenOpen(std::function<void(QFileDialog&)> step)
{
    // A zero timer fires only when an event loop runs, which here is the one DoModal starts. The
    // step's references to the test's locals stay valid because DoModal has not returned yet.
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        step(*dialog);
    });
}

void TypeAndConfirm(QFileDialog& dialog, const QString& path)
{
    // This is the object name Qt gives the edit in its own file dialog, so the test needs that
    // dialog and not a native one.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(path);
    // QFileDialog makes accept() protected; through the base class the virtual call still reaches
    // its override.
    static_cast<QDialog&>(dialog).accept(); // what Return in the edit or the accept button does
}

} // namespace

TEST(FolderDialog, TypedPathThatDoesNotExistIsRefusedAndTheChooserStaysOpen)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("clips")));
    const QString missing = root.filePath(QStringLiteral("no-such-folder"));
    const QString existing = root.filePath(QStringLiteral("clips"));
    bool stayedOpen = false;

    CFolderDialog chooser(nullptr, QStringLiteral("Select a folder"), root.path());
    WhenOpen([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select a folder"));
        // Canonical paths are compared because the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(root.path()).canonicalPath());
        TypeAndConfirm(dialog, missing);
        stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        // This second, valid confirmation is what lets DoModal return.
        TypeAndConfirm(dialog, existing);
    });
    EXPECT_EQ(chooser.DoModal(), CFolderDialog::Ok);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(chooser.selectedPath, QDir::cleanPath(existing));
    EXPECT_EQ(chooser.displayName, QStringLiteral("clips"));
}

TEST(FolderDialog, CancelReturnsTwoAndLeavesThePathEmpty)
{
    CFolderDialog chooser(nullptr, QStringLiteral("Select a folder"), QStringLiteral("/no/such/folder"));
    WhenOpen([](QFileDialog& dialog) {
        // A preselected folder that is gone leaves the chooser at its default place.
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir::home().canonicalPath());
        dialog.reject();
    });
    EXPECT_EQ(chooser.DoModal(), CFolderDialog::Cancel);
    EXPECT_TRUE(chooser.selectedPath.isEmpty());
}
