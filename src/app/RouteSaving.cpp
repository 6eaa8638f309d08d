#include "app/RouteSaving.h"

#include "app/MessageBoxes.h"
#include "library/ClipLibrary.h"
#include "library/DocumentsFolder.h"
#include "settings/AppText.h"
#include "widgets/DialogCentre.h"
#include "widgets/SkinPalette.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

constexpr int kCaption = 293;

bool ChooseRouteFile(QWidget& owner, RouteFormat format, const std::string& name, std::string& path)
{
    const bool gpx = format == RouteFormat::Gpx;
    QFileDialog dialog(&owner, QString::fromStdString(LoadAppString(kCaption)));
    dialog.setPalette(SkinPalette());
    KeepCentredOnOwner(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(gpx ? QStringLiteral("gpx") : QStringLiteral("kml"));
    dialog.setNameFilter(gpx ? QStringLiteral("GPX (*.gpx)") : QStringLiteral("KML (*.kml)"));
    const QString documents = QString::fromStdString(DocumentsFolder());
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        dialog.setDirectory(documents);
    dialog.selectFile(QString::fromStdString(name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().front().toStdString();
    return !path.empty();
}

} // namespace

void SaveRecordingRoute(QWidget& owner, const CClipLibrary& library, int group, RouteFormat format)
{
    if (group < 0 || static_cast<size_t>(group) >= library.Groups().size())
        return;
    const ClipGroup& g = library.Groups()[static_cast<size_t>(group)];
    const ClipEntry& first = library.Clips()[static_cast<size_t>(g.firstClip)];
    const std::string name =
        RouteFileName(first.name, library.Clock().Apply(first.info.startTime), format);
    std::string path;
    if (!ChooseRouteFile(owner, format, name, path))
        return;
    std::string error;
    const std::string title = name.substr(0, name.rfind('.'));
    if (WriteRouteFile(path, format, title, library.GroupTrack(group), error))
        ShowPlainMessage(&owner, SubstitutePath(LoadAppString(291), path), LoadAppString(kCaption));
    else
        ShowPlainMessage(&owner, SubstitutePath(LoadAppString(292), path) + "\n" + error,
                         LoadAppString(kCaption));
}
