#include "app/ControlAccess.h"

#include "app/MainWindowControls.h"
#include "settings/AppText.h"
#include "ui/QorFileListCtrl.h"
#include "ui/QorGroupListCtrl.h"
#include "widgets/GdipButton.h"
#include "widgets/MySliderControl.h"
#include "widgets/VideoSlider.h"
#include "window/ToolTipTools.h"

#include <QPainter>
#include <QWidget>
#include <utility>
#include <vector>

namespace {

// Controls without a tooltip, and the string of their name.
constexpr std::pair<int, int> kUntippedNames[] = {
    {1008, 232}, // position slider
    {1028, 233}, // recording list
    {1027, 234}, // file list
    {1070, 235}, // recording bar
    {1071, 237}, // recording figures
};

// Controls whose use the name alone does not tell, and the string of their description.
constexpr std::pair<int, int> kDescriptions[] = {
    {1070, 236}, // recording bar: click or drag to play from there
};

// The event buttons: their name is their tooltip (it names the key too).
constexpr std::pair<int, int> kEventButtonNames[] = {
    {1073, 307}, // previous event
    {1074, 306}, // next event
};

QWidget* ControlById(QWidget& window, int id)
{
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property("controlId").toInt() == id)
            return child;
    }
    return nullptr;
}

void Name(QWidget& window, int controlId, int stringId)
{
    if (QWidget* control = ControlById(window, controlId))
        control->setAccessibleName(QString::fromStdString(LoadAppString(stringId)));
}

void Describe(QWidget& window, int controlId, int stringId)
{
    if (QWidget* control = ControlById(window, controlId))
        control->setAccessibleDescription(QString::fromStdString(LoadAppString(stringId)));
}

} // namespace

void NameControls(QWidget& window)
{
    for (const ToolTipTool& tool : MainWindowToolTips())
        Name(window, tool.controlId, tool.stringId);
    for (const auto& [controlId, stringId] : kUntippedNames)
        Name(window, controlId, stringId);
    for (const auto& [controlId, stringId] : kDescriptions)
        Describe(window, controlId, stringId);
    for (const auto& [controlId, stringId] : kEventButtonNames) {
        Name(window, controlId, stringId);
        if (QWidget* control = ControlById(window, controlId))
            control->setToolTip(control->accessibleName());
    }
}

void ChainTabOrder(const MainWindowControls& c)
{
    const std::vector<QWidget*> order = {
        c.open,    c.snapshot, c.saveAs,    c.del,      c.config,   c.slower, c.stop,
        c.play,    c.faster,   c.rotate,    c.sound,    c.volume,   c.previousEvent,
        c.nextEvent, c.slider, c.loop,
        c.kml,     c.map,      c.gsensor,   c.unlock,   c.groupList, c.fileList, c.small,
        c.medium,  c.large,    c.about,     c.minimise, c.maximise, c.close,
    };
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // Tab leaves a list instead of walking its cells.
    c.groupList->setTabKeyNavigation(false);
    c.fileList->setTabKeyNavigation(false);
}

QRect ListFocusMarkArea(const QWidget& list)
{
    return list.geometry().adjusted(-2, -2, 2, 2);
}

void DrawListFocusMarks(QPainter& painter, const MainWindowControls& c)
{
    for (const QWidget* list : {static_cast<QWidget*>(c.groupList), static_cast<QWidget*>(c.fileList)}) {
        if (!list || !list->isVisible() || !list->hasFocus())
            continue;
        painter.setPen(QPen(QColor(225, 225, 225), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(ListFocusMarkArea(*list).adjusted(1, 1, -2, -2));
    }
}
