/*
 * Builds one menu line per source and maps the clicked line back to its source. The constructor
 * copies the list and stores each line's index in its action; Choose reads that index from the
 * action exec returns and looks it up in the copy. Existence is tested once, at construction, and
 * kept as a property that initStyleOption reads at each paint.
 */
#include "ui/RecentSourcesMenu.h"

#include "playback/RecentSources.h"
#include "settings/AppText.h"

#include <QAction>
#include <QStyleOptionMenuItem>

QString RecentSourceText(const MediaSourceChoice& source)
{
    return QString::fromStdString(source.path);
}

CRecentSourcesMenu::CRecentSourcesMenu(const std::vector<MediaSourceChoice>& sources,
                                       QWidget* parent)
    : QMenu(parent), sources_(sources)
{
    if (sources_.empty()) {
        // This line gets no data, which Choose takes as no choice.
        addAction(QString::fromStdString(LoadAppString(402)))->setEnabled(false);
        return;
    }
    for (size_t index = 0; index < sources_.size(); ++index) {
        QAction* action = addAction(RecentSourceText(sources_[index]));
        action->setData(static_cast<int>(index));
        action->setProperty("gone", !SourceExists(sources_[index]));
    }
}

std::optional<MediaSourceChoice> CRecentSourcesMenu::Choose(const QPoint& globalPos)
{
    const QAction* chosen = exec(globalPos);
    if (!chosen || !chosen->data().isValid())
        return std::nullopt;
    const int index = chosen->data().toInt();
    if (index < 0 || static_cast<size_t>(index) >= sources_.size())
        return std::nullopt;
    return sources_[static_cast<size_t>(index)];
}

// A gone source is drawn as a disabled line would be, yet stays enabled.
void CRecentSourcesMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    // The base call fills the palette first; the greyed colours would otherwise be overwritten.
    QMenu::initStyleOption(option, action);
    if (!action || !action->property("gone").toBool())
        return;
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        option->palette.setColor(role, option->palette.color(QPalette::Disabled, QPalette::Text));
}
