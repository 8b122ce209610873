#pragma once
// A browser page for trying scripts: it keeps the script errors the engine reports, answers
// alert, confirm and prompt at once, gives window.open a page of its own, and stays on its
// address, so no script blocks a test or leaves for the network.
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

#include <memory>

namespace vq::test {

struct ScriptLog {
    QStringList errors;  // "message (line n)"
    QStringList dialogs; // the texts of alerts, confirms and prompts
    QStringList refused; // addresses the page tried to leave for
};

class ScriptPage : public QWebEnginePage {
    Q_OBJECT
public:
    // `home` is the page's own address; nothing else is loaded in the main frame.
    ScriptPage(QWebEngineProfile *profile, std::shared_ptr<ScriptLog> log, const QUrl &home,
               QObject *parent = nullptr);

    static constexpr const char *PromptAnswer = "Tester";

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message,
                                  int line, const QString &source) override;
    void javaScriptAlert(const QUrl &, const QString &message) override;
    bool javaScriptConfirm(const QUrl &, const QString &message) override;
    bool javaScriptPrompt(const QUrl &, const QString &message, const QString &,
                          QString *result) override;
    QWebEnginePage *createWindow(WebWindowType) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override;

private:
    std::shared_ptr<ScriptLog> log_;
    QUrl home_;
};

} // namespace vq::test
