/*
 * Creates the main window's child controls, gives them their pictures, places them from a computed
 * layout and shows or hides them as a group. Creation comes first, since the other functions work
 * on the pointers it returns. One table drives the buttons through creation and picture loading,
 * so both steps agree on id and size. Clicks leave through a single callback that receives the
 * button's id.
 */
#include "app/MainWindowControls.h"

#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/GSensorCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/MySliderControl.h"
#include "widgets/PngCompassStatic.h"
#include "widgets/PngStatic.h"
#include "widgets/RecordingBar.h"
#include "widgets/RecordingFiguresPanel.h"
#include "widgets/SpeedLabelStatic.h"
#include "widgets/StatusBoardStatic.h"
#include "widgets/VideoSlider.h"
#include "widgets/VideoStatic.h"
#include "widgets/VideoStaticBg.h"
#include "window/WindowLayout.h"

namespace {

// NameControls finds a control by this same property name, so the two spellings must agree.
constexpr char kControlId[] = "controlId";

// The parent given to the constructor owns the control, so nobody deletes it through the returned
// pointer. The object name is built from the id: 1028 gives "control1028".
template <class T>
T* Make(QWidget& parent, int id)
{
    auto* control = new T(&parent);
    control->setProperty(kControlId, id);
    control->setObjectName(QStringLiteral("control%1").arg(id));
    return control;
}

// One button's row. The member pointer says which field of MainWindowControls receives the button,
// so a loop can fill and later read the fields without naming them.
struct ButtonPicture {
    CGdipButton* MainWindowControls::*button;
    int id;
    unsigned picture;
    unsigned alternate; // 0: none
    int width, height;
};

// Buttons are made in this order, so where two overlap the later row lies on top. A picture of 0,
// as for rotate, means that LoadControlPictures sets no image.
const ButtonPicture kButtons[] = {
    {&MainWindowControls::play, IDC_PLAY, 129, 132, 48, 48},
    {&MainWindowControls::stop, IDC_STOP, 133, 0, 40, 40},
    {&MainWindowControls::slower, IDC_SLOW, 137, 0, 40, 40},
    {&MainWindowControls::faster, IDC_FAST, 136, 0, 40, 40},
    {&MainWindowControls::open, IDC_OPEN, 139, 0, 48, 36},
    {&MainWindowControls::snapshot, IDC_SNAP, 140, 0, 48, 36},
    {&MainWindowControls::saveAs, IDC_SAVE, 141, 0, 48, 36},
    {&MainWindowControls::del, IDC_DEL, 142, 0, 48, 36},
    {&MainWindowControls::config, IDC_CONF, 138, 0, 48, 36},
    // Playing the next file starts on: the blue picture first, the dark one while it is off.
    {&MainWindowControls::loop, IDC_LOOP, 176, 143, 32, 32},
    {&MainWindowControls::rotate, IDC_FLIP, 0, 0, 48, 48},
    {&MainWindowControls::kml, IDC_KML, 145, 0, 32, 32},
    {&MainWindowControls::map, IDC_MAP, 146, 0, 32, 32},
    {&MainWindowControls::gsensor, IDC_GSR, 147, 0, 32, 32},
    {&MainWindowControls::unlock, IDC_LOCK, 148, 0, 32, 32},
    {&MainWindowControls::previousEvent, IDC_PREVIOUS_EVENT, 177, 0, 24, 24},
    {&MainWindowControls::nextEvent, IDC_NEXT_EVENT, 178, 0, 24, 24},
    {&MainWindowControls::sound, IDC_SOUND, 156, 155, 12, 24},
    {&MainWindowControls::close, IDC_CLOSE, 151, 0, 25, 25},
    {&MainWindowControls::maximise, IDC_MAXIMISE, 152, 0, 25, 25},
    {&MainWindowControls::minimise, IDC_MINIMISE, 153, 0, 25, 25},
    {&MainWindowControls::about, IDC_ABOUT, 154, 0, 25, 25},
    {&MainWindowControls::small, IDC_SMALL, 1045, 0, 16, 16},
    {&MainWindowControls::medium, IDC_MEDIUM, 187, 0, 16, 16},
    {&MainWindowControls::large, IDC_LARGE, 188, 0, 16, 16},
};

// Sets position and size together; a null control is passed over.
void Place(QWidget* control, const PixelRect& r)
{
    if (control)
        control->setGeometry(r.left, r.top, r.Width(), r.Height());
}

// Moves a control whose size was given at start-up, keeping that size.
void MoveTo(QWidget* control, const PixelRect& r)
{
    if (control)
        control->move(r.left, r.top);
}

} // namespace

// The video surfaces need native windows and are made after the window's first show (a native
// child made earlier leaves the map's web view blank). Children made first lie lowest: the video
// backgrounds, then the lists and the telemetry, then the buttons on top (the size buttons
// overlap the speed read-out at 800 pixels wide and must stay clickable).
MainWindowControls CreateMainWindowControls(QWidget& window, std::function<void(int)> onCommand)
{
    MainWindowControls c;
    c.frontBg = Make<CVideoStaticBg>(window, 1007);
    c.rearBg = Make<CVideoStaticBg>(window, 1009);
    c.mapPlaceholder = Make<QWidget>(window, 1004);
    // PlaceControls has no entry for the placeholder, so this rectangle is not replaced there.
    c.mapPlaceholder->setGeometry(555, 48, 240, 240);
    c.curve = Make<CGSensorCtrl>(window, 1003);
    // Only the height is fixed here. PlaceControls sets the whole rectangle, but only while the
    // layout shows the curve.
    c.curve->resize(c.curve->width(), 71);
    c.groupList = Make<CQorGroupListCtrl>(window, 1028);
    c.fileList = Make<CQorFileListCtrl>(window, 1027);
    c.slider = Make<CVideoSlider>(window, 1008);
    c.recordingBar = Make<CRecordingBar>(window, 1070);
    c.figures = Make<CRecordingFiguresPanel>(window, 1071);
    c.volume = Make<CMySliderControl>(window, 1019);
    c.gps = Make<CPngStatic>(window, 1010);
    c.logo = Make<CPngStatic>(window, 1050);
    c.spare = Make<CPngStatic>(window, 1064);
    c.compass = Make<CPngCompassStatic>(window, 1055);
    c.speed = Make<CSpeedLabelStatic>(window, 1056);
    c.board = Make<CStatusBoardStatic>(window, 1061);
    c.board->hide();
    for (const ButtonPicture& row : kButtons) {
        CGdipButton* button = Make<CGdipButton>(window, row.id);
        button->resize(row.width, row.height);
        // Reached with Tab, never taken by a click: the window's keys (Space plays and pauses)
        // reach it whichever button was clicked.
        button->setFocusPolicy(Qt::TabFocus);
        // Each connection keeps its own copy of onCommand, so whatever the callback refers to must
        // outlive the buttons. With the window as context, the connection ends when the window is
        // destroyed.
        QObject::connect(button, &QAbstractButton::clicked, &window,
                         [onCommand, id = row.id] { onCommand(id); });
        c.*row.button = button;
    }
    return c;
}

// Expects the controls made by CreateMainWindowControls: unlike the placing functions, it uses the
// pointers without a null test.
void LoadControlPictures(const MainWindowControls& c)
{
    for (const ButtonPicture& row : kButtons) {
        CGdipButton* button = c.*row.button;
        if (row.picture)
            button->SetImages(LoadedPicture(row.picture),
                              row.alternate ? LoadedPicture(row.alternate) : nullptr);
        // The alternate picture alone decides this: play, loop and sound have one and become
        // toggles, while the other rows get false.
        button->SetToggle(row.alternate != 0);
        // The table's size is applied again after the pictures. For rotate it is the size that
        // lasts, 48 by 48, because PlaceControls only moves that button.
        button->resize(row.width, row.height);
    }
    c.gps->SetImage(LoadedPicture(150));
    c.logo->SetImage(LoadedPicture(157));
    // A starting size; PlaceControls replaces it with the layout's rectangle for the volume
    // slider.
    c.volume->resize(80, 20);
}

void PlaceControls(const MainWindowControls& c, const MainWindowLayout& l)
{
    // Pairs each control with its rectangle in the layout. The rectangles are references into l,
    // so the table is good only during this call. A new control that follows the layout needs a
    // row here, or it stays where it was made.
    const std::pair<QWidget*, const PixelRect&> placed[] = {
        {c.close, l.closeButton}, {c.maximise, l.maximizeButton},
        {c.minimise, l.minimizeButton}, {c.about, l.aboutButton},
        {c.small, l.smallButton}, {c.medium, l.mediumButton},
        {c.large, l.largeButton}, {c.fileList, l.fileList},
        {c.frontBg, l.frontBackground}, {c.rearBg, l.rearBackground},
        {c.slider, l.positionSlider}, {c.recordingBar, l.recordingBar},
        {c.groupList, l.groupList}, {c.figures, l.figuresPanel},
        {c.board, l.progressPanel}, {c.open, l.openButton},
        {c.snapshot, l.snapshotButton}, {c.saveAs, l.saveAsButton},
        {c.del, l.deleteButton}, {c.config, l.configButton},
        {c.slower, l.slowerButton}, {c.stop, l.stopButton},
        {c.play, l.playButton}, {c.faster, l.fasterButton},
        {c.sound, l.soundButton}, {c.volume, l.volumeSlider},
        {c.previousEvent, l.previousEventButton}, {c.nextEvent, l.nextEventButton},
        {c.loop, l.loopButton}, {c.kml, l.kmlButton},
        {c.map, l.mapButton}, {c.gsensor, l.gsensorButton},
        {c.unlock, l.unlockButton}, {c.gps, l.gpsIndicator},
        {c.logo, l.logo}, {c.speed, l.speedReadout},
        {c.spare, l.sparePicture},
    };
    for (const auto& [control, rect] : placed)
        Place(control, rect);
    // While the curve is not shown its rectangle is not applied, and the control keeps its last
    // geometry.
    if (l.curveShown)
        Place(c.curve, l.gsensorCurve);
    // These two take only the corner of their rectangle; its width and height are ignored.
    MoveTo(c.compass, l.compass);
    MoveTo(c.rotate, l.rotateButton);
}

void ShowPanelControls(const MainWindowControls& c, bool show)
{
    // The video backgrounds, the map placeholder, the curve, the logo and the spare picture are
    // not in this list and keep their visibility. A control added to the panel must be listed here
    // to be hidden and shown with the rest.
    QWidget* const controls[] = {
        c.play, c.stop, c.slower, c.faster, c.config, c.del, c.saveAs, c.snapshot,
        c.open, c.loop, c.kml, c.map, c.gsensor, c.unlock, c.slider,
        c.recordingBar, c.figures, c.previousEvent, c.nextEvent, c.volume, c.gps, c.close, c.maximise, c.minimise, c.about, c.sound,
        c.groupList, c.fileList, c.compass, c.speed, c.small, c.medium, c.large};
    for (QWidget* control : controls) {
        if (control)
            control->setVisible(show);
    }
    // The board is hidden for both values of show, so showing the panel does not bring up an old
    // progress text.
    c.board->hide();
}
