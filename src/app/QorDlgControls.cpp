// The main window's child controls: made with their ids, given their pictures and sizes.
#include "app/QorDlg.h"

#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/MySliderControl.h"
#include "widgets/PngCompassStatic.h"
#include "widgets/PngStatic.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/StatusBoardStatic.h"
#include "widgets/VideoSlider.h"
#include "widgets/VideoStatic.h"
#include "widgets/VideoStaticBg.h"

namespace {

constexpr char kControlId[] = "controlId";

template <class T>
T* Make(QWidget* parent, int id)
{
    auto* control = new T(parent);
    control->setProperty(kControlId, id);
    control->setObjectName(QStringLiteral("control%1").arg(id));
    return control;
}

struct ButtonPicture {
    CGdipButton* MainWindowControls::*button;
    int id;
    unsigned picture;
    unsigned alternate; // 0: none
    int width, height;
};

const ButtonPicture kButtons[] = {
    {&MainWindowControls::play, CQorDlg::IDC_PLAY, 129, 132, 48, 48},
    {&MainWindowControls::stop, CQorDlg::IDC_STOP, 133, 0, 40, 40},
    {&MainWindowControls::slower, CQorDlg::IDC_SLOW, 137, 0, 40, 40},
    {&MainWindowControls::faster, CQorDlg::IDC_FAST, 136, 0, 40, 40},
    {&MainWindowControls::open, CQorDlg::IDC_OPEN, 139, 0, 48, 36},
    {&MainWindowControls::snapshot, CQorDlg::IDC_SNAP, 140, 0, 48, 36},
    {&MainWindowControls::saveAs, CQorDlg::IDC_SAVE, 141, 0, 48, 36},
    {&MainWindowControls::del, CQorDlg::IDC_DEL, 142, 0, 48, 36},
    {&MainWindowControls::config, CQorDlg::IDC_CONF, 138, 0, 48, 36},
    {&MainWindowControls::loop, CQorDlg::IDC_LOOP, 143, 176, 32, 32},
    {&MainWindowControls::rotate, CQorDlg::IDC_FLIP, 0, 0, 48, 48},
    {&MainWindowControls::kml, CQorDlg::IDC_KML, 145, 0, 32, 32},
    {&MainWindowControls::map, CQorDlg::IDC_MAP, 146, 0, 32, 32},
    {&MainWindowControls::gsensor, CQorDlg::IDC_GSR, 147, 0, 32, 32},
    {&MainWindowControls::unlock, CQorDlg::IDC_LOCK, 148, 0, 32, 32},
    {&MainWindowControls::sound, CQorDlg::IDC_SOUND, 156, 155, 12, 24},
    {&MainWindowControls::close, CQorDlg::IDC_CLOSE, 151, 0, 25, 25},
    {&MainWindowControls::maximise, CQorDlg::IDC_MAXIMISE, 152, 0, 25, 25},
    {&MainWindowControls::minimise, CQorDlg::IDC_MINIMISE, 153, 0, 25, 25},
    {&MainWindowControls::about, CQorDlg::IDC_ABOUT, 154, 0, 25, 25},
    {&MainWindowControls::small, CQorDlg::IDC_SMALL, 1045, 0, 16, 16},
    {&MainWindowControls::medium, CQorDlg::IDC_MEDIUM, 187, 0, 16, 16},
    {&MainWindowControls::large, CQorDlg::IDC_LARGE, 188, 0, 16, 16},
};

} // namespace

// Every control but the two video surfaces, which need native windows and are made after the
// window's first show (a native child made earlier leaves the map's web view blank). Children
// made first lie lowest: the video backgrounds, then the lists and the telemetry, then the
// buttons on top (the size buttons overlap the speed read-out at 800 pixels wide and must stay
// clickable).
void CQorDlg::CreateControls()
{
    c_.frontBg = Make<CVideoStaticBg>(this, 1007);
    c_.rearBg = Make<CVideoStaticBg>(this, 1009);
    c_.mapPlaceholder = Make<QWidget>(this, 1004);
    c_.mapPlaceholder->setGeometry(555, 48, 240, 240);
    c_.curve = Make<CGSensorCtrl>(this, 1003);
    c_.curve->resize(c_.curve->width(), 71);
    c_.groupList = Make<CQorGroupListCtrl>(this, 1028);
    c_.fileList = Make<CQorFileListCtrl>(this, 1027);
    c_.groupList->installEventFilter(this);
    c_.fileList->installEventFilter(this);
    c_.slider = Make<CVideoSlider>(this, 1008);
    c_.volume = Make<CMySliderControl>(this, 1019);
    c_.gps = Make<CPngStatic>(this, 1010);
    c_.logo = Make<CPngStatic>(this, 1050);
    c_.spare = Make<CPngStatic>(this, 1064);
    c_.compass = Make<CPngCompassStatic>(this, 1055);
    c_.speed = Make<CSpeedLabelStatic>(this, 1056);
    c_.board = Make<CStatusBoardStatic>(this, 1061);
    c_.board->hide();
    for (const ButtonPicture& row : kButtons) {
        CGdipButton* button = Make<CGdipButton>(this, row.id);
        button->resize(row.width, row.height);
        // Keys belong to the window (Space plays and pauses whichever button was clicked).
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QAbstractButton::clicked, this, [this, id = row.id] { OnCommand(id); });
        c_.*row.button = button;
    }
    // Hidden in the template until the full view has been left once.
    c_.unlock->hide();
    c_.about->hide();
}

// Pictures and sizes of the buttons and pictures (positions come from the layout).
void CQorDlg::LoadPictures()
{
    for (const ButtonPicture& row : kButtons) {
        CGdipButton* button = c_.*row.button;
        if (row.picture)
            button->SetImages(LoadedPicture(row.picture),
                              row.alternate ? LoadedPicture(row.alternate) : nullptr);
        button->SetToggle(row.alternate != 0);
        button->resize(row.width, row.height);
    }
    c_.gps->image = LoadedPicture(150);
    c_.logo->image = LoadedPicture(157);
    c_.volume->resize(80, 20);
}
