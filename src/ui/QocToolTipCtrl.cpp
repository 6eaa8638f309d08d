/*
 * Keeps a list of tools, each a widget or a rectangle inside one, and answers their tooltip events
 * through an event filter. RegisterTools rebuilds that list from the MainWindowToolTips table;
 * Setup should come first, because the window it stores is what rectangles are measured against. A
 * tooltip event then runs from eventFilter through ToolAt to Show, which builds the HTML from the
 * tool and from the description that shares its control id.
 */
#include "ui/QocToolTipCtrl.h"

#include "settings/AppText.h"
#include "window/ToolTipTools.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace {

QString LoadText(int id)
{
    return QString::fromStdString(LoadAppString(id));
}

} // namespace

CQocToolTipCtrl::CQocToolTipCtrl(QObject* parent) : QObject(parent) {}

void CQocToolTipCtrl::Setup(QWidget* window)
{
    window_ = window;
}

void CQocToolTipCtrl::AddTool(QWidget* window, const QString& text, const QRect& rect, int id)
{
    if (!window)
        return;
    tools_.push_back({window, text, rect, id});
    window->installEventFilter(this);
}

void CQocToolTipCtrl::DelTool(QWidget* window, int id)
{
    const auto tool = std::find_if(tools_.begin(), tools_.end(), [&](const Tool& t) {
        return t.window == window && t.id == id;
    });
    if (tool == tools_.end())
        return;
    tools_.erase(tool);
    // Several rectangles can share one window but there is a single filter per window, so it comes
    // off only with the window's last tool. Removing it earlier would silence the tools that
    // remain.
    const bool stillUsed = std::any_of(tools_.begin(), tools_.end(),
                                       [&](const Tool& t) { return t.window == window; });
    if (window && !stillUsed)
        window->removeEventFilter(this);
}

void CQocToolTipCtrl::RemoveAllTools()
{
    // A widget destroyed meanwhile reads as null here and still matches its own entry in DelTool,
    // so each pass erases one tool and the loop ends.
    while (!tools_.empty())
        DelTool(tools_.front().window, tools_.front().id);
}

void CQocToolTipCtrl::RegisterTools(const std::function<QWidget*(int controlId)>& controlById)
{
    RemoveAllTools();
    descriptions_.clear();
    for (const ToolTipTool& entry : MainWindowToolTips()) {
        QWidget* control = controlById(entry.controlId);
        if (!control)
            continue;
        const QString text = LoadText(entry.stringId);
        QWidget* window = window_ ? window_.data() : control->parentWidget();
        // A control that is transparent to the mouse gets no tooltip events; they reach the window
        // beneath. It is therefore registered as a rectangle: a 50 x 16 control at (10, 20) in the
        // window becomes QRect(10, 20, 50, 16). The rectangle is measured once, so a control that
        // moves or resizes needs RegisterTools again.
        if (control->testAttribute(Qt::WA_TransparentForMouseEvents) && window &&
            window->isAncestorOf(control))
            AddTool(window, text, QRect(control->mapTo(window, QPoint(0, 0)), control->size()),
                    entry.controlId);
        else
            AddTool(control, text, QRect(), entry.controlId);
    }
    for (const ToolTipTool& entry : MainWindowToolTips())
        descriptions_.push_back({entry.controlId, 0, kToolTipIconBitmap});
}

bool CQocToolTipCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // The widget check is what makes the cast to QWidget below valid. Returning false leaves the
    // event to the widget's own handling, while true ends it here.
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const Tool* tool = ToolAt(static_cast<QWidget*>(watched), help->pos());
    if (!tool)
        return false;
    Show(*tool, *help);
    return true;
}

// A rectangle under the pointer wins over a whole-window tool wherever the two stand in the list;
// among overlapping rectangles the first registered wins. The result points into tools_, so it
// must not be kept across a change to the list.
const CQocToolTipCtrl::Tool* CQocToolTipCtrl::ToolAt(const QWidget* window, QPoint pos) const
{
    const Tool* whole = nullptr;
    for (const Tool& tool : tools_) {
        if (tool.window != window)
            continue;
        if (!tool.rect.isEmpty() && tool.rect.contains(pos))
            return &tool;
        if (tool.rect.isEmpty() && !whole)
            whole = &tool;
    }
    return whole;
}

const CQocToolTipCtrl::Description* CQocToolTipCtrl::DescriptionOf(int controlId) const
{
    const auto found = std::find_if(descriptions_.begin(), descriptions_.end(),
                                    [&](const Description& d) { return d.controlId == controlId; });
    return found == descriptions_.end() ? nullptr : &*found;
}

// The label is plain text from the string tables, escaped so that it is never read as markup.
QString CQocToolTipCtrl::ToolTipHtml(const Tool& tool) const
{
    const Description* description = DescriptionOf(tool.id);
    const QString label = QStringLiteral("<b>%1</b>").arg(tool.text.toHtmlEscaped());
    QString text = label;
    if (description && description->descriptionStringId != 0) {
        const QString line = LoadText(description->descriptionStringId);
        if (!line.isEmpty())
            text += QStringLiteral("<br>") + line.toHtmlEscaped();
    }
    QString icon;
    if (description && description->iconBitmapId != 0)
        icon = QStringLiteral("<td style=\"vertical-align: middle; padding-right: 4px\">"
                              "<img src=\":/bmp/%1.png\" width=\"32\" height=\"32\"></td>")
                   .arg(description->iconBitmapId);
    // Both values go in with one arg call: a label containing "%1" or "%2" is then not taken for a
    // placeholder, as it could be with chained calls.
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr>%1"
                          "<td style=\"vertical-align: middle; white-space: nowrap\">%2</td>"
                          "</tr></table>")
        .arg(icon, text);
}

void CQocToolTipCtrl::Show(const Tool& tool, const QHelpEvent& event)
{
    currentControlId_ = tool.id;
    // The rectangle also bounds the tip's life: Qt hides it once the pointer leaves that area of
    // the widget.
    QToolTip::showText(event.globalPos(), ToolTipHtml(tool), tool.window, tool.rect);
}
