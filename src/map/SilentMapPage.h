#pragma once

#include <QWebEnginePage>

// The map page's web page: it never shows a JavaScript dialog nor prints the page's console
// messages, and it never navigates away from the map page (a link, such as the tile provider's
// attribution, opens in the user's browser instead).
class CSilentMapPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override
    {
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override
    {
    }
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
