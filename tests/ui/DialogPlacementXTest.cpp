// The file and folder choosers on the X server: each opens centred on the window that opened it,
// in the viewer's dark palette, as does the media source dialog.
#include "ui/MediaOpenDialog.h"

#include "support/SettingsFolder.h"
#include "ui/DialogTestSupport.h"
#include "widgets/FolderDialog.h"
#include "widgets/SkinPalette.h"

#include <QFileDialog>

namespace {

using namespace MediaOpenControl;

struct Placement {
    QPoint offset;  // the chooser's centre less its owner's
    QColor background;
};

// Where the chooser opened, read once it is modal, after which it is cancelled.
void ReadPlacementWhenOpen(QWidget& owner, Placement& placement)
{
    WhenModal<QFileDialog>([&owner, &placement](QFileDialog& chooser) {
        placement.offset = chooser.frameGeometry().center() - owner.frameGeometry().center();
        placement.background = chooser.palette().color(QPalette::Window);
        chooser.reject();
    });
}

class DialogPlacement : public SettingsFolder {
protected:
    void SetUp() override
    {
        SettingsFolder::SetUp();
        owner_.setGeometry(40, 30, 700, 520);
        owner_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner_));
    }

    QWidget owner_;
};

TEST_F(DialogPlacement, TheFolderChooserOpensCentredOnItsOwnerInTheDarkPalette)
{
    Placement placement;
    CFolderDialog chooser(&owner_, QStringLiteral("Select a folder"));
    ReadPlacementWhenOpen(owner_, placement);
    EXPECT_EQ(chooser.DoModal(), CFolderDialog::Cancel);
    EXPECT_LE(placement.offset.manhattanLength(), 2) << placement.offset.x() << "," << placement.offset.y();
    EXPECT_EQ(placement.background, SkinPalette().color(QPalette::Window));
}

TEST_F(DialogPlacement, TheMediaDialogsChoosersOpenCentredOnItInTheDarkPalette)
{
    CMediaOpenDialog dialog(DriveList{}, &owner_);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), SkinPalette().color(QPalette::Window));
    std::vector<Placement> placements(2);
    RunModal<CMediaOpenDialog>(dialog, [&](CMediaOpenDialog& open) {
        ReadPlacementWhenOpen(open, placements[0]);
        Click(open, FileBrowse);
        ReadPlacementWhenOpen(open, placements[1]);
        Click(open, FolderBrowse);
        Click(open, Cancel);
    });
    for (const Placement& placement : placements) {
        EXPECT_LE(placement.offset.manhattanLength(), 2)
            << placement.offset.x() << "," << placement.offset.y();
        EXPECT_EQ(placement.background, SkinPalette().color(QPalette::Window));
    }
}

} // namespace
