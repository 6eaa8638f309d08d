#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QHelpEvent;
class QWidget;

// The main window's tooltip: a bold label with the 32 x 32 check mark (bitmap 161) beside it and,
// when a description string is given, a description line below. A tool is a widget whose
// tooltip events are watched, or a rectangle of a window (for a control that ignores the mouse,
// such as the speed read-out), found by the pointer's position in that window.
class CQocToolTipCtrl : public QObject {
public:
    struct Tool {
        QPointer<QWidget> window;
        QString text;
        QRect rect;  // empty: the whole window; else a rectangle in the window's coordinates
        int id;      // the control id
    };
    struct Description {
        int controlId;
        int descriptionStringId;  // 0: no description line
        int iconBitmapId;         // 0: no icon
    };

    explicit CQocToolTipCtrl(QObject* parent = nullptr);

    // Attaches the control to the main window: a control that ignores the mouse is registered
    // as its rectangle there.
    void Setup(QWidget* window);
    // Registers a tool; a window registered twice is watched once.
    void AddTool(QWidget* window, const QString& text, const QRect& rect = {}, int id = 0);
    // Removes the first tool of that window and id.
    void DelTool(QWidget* window, int id = 0);
    void RemoveAllTools();

    // Registers the main window's 25 tools afresh, with their labels in the current interface
    // language: each control controlById returns (controls it returns no widget for are left
    // out), each with the check mark and no description. A control that ignores the mouse is
    // registered as its rectangle in its parent window.
    void RegisterTools(const std::function<QWidget*(int controlId)>& controlById);

    const std::vector<Tool>& Tools() const { return tools_; }
    const std::vector<Description>& Descriptions() const { return descriptions_; }
    // The control whose tooltip showed last; 0 before any.
    int CurrentControlId() const { return currentControlId_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Tool* ToolAt(const QWidget* window, QPoint pos) const;
    const Description* DescriptionOf(int controlId) const;
    QString ToolTipHtml(const Tool& tool) const;
    void Show(const Tool& tool, const QHelpEvent& event);

    QPointer<QWidget> window_;
    std::vector<Tool> tools_;
    std::vector<Description> descriptions_;
    int currentControlId_ = 0;
};
