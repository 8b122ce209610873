/*
 * Routes what page scripts report or ask for into a shared ScriptLog instead of to a user: console
 * errors, dialog texts and refused main-frame navigations. Dialogs return at once, with confirm
 * answered true and prompt answered with PromptAnswer. Child windows share the profile and the log
 * but have no home, so they stay blank.
 */
#include "script_page.h"

namespace vq::test {

ScriptPage::ScriptPage(QWebEngineProfile *profile, std::shared_ptr<ScriptLog> log, const QUrl &home,
                       QObject *parent)
    : QWebEnginePage(profile, parent), log_(std::move(log)), home_(home)
{}

void ScriptPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                          const QString &message, int line, const QString &)
{
    // Only errors are kept; warnings and info messages are dropped.
    if (level == ErrorMessageLevel)
        log_->errors << QString("%1 (line %2)").arg(message).arg(line);
}

void ScriptPage::javaScriptAlert(const QUrl &, const QString &message) { log_->dialogs << message; }

bool ScriptPage::javaScriptConfirm(const QUrl &, const QString &message)
{
    log_->dialogs << message;
    // True counts as the user pressing OK.
    return true;
}

bool ScriptPage::javaScriptPrompt(const QUrl &, const QString &message, const QString &,
                                  QString *result)
{
    log_->dialogs << message;
    *result = PromptAnswer;
    return true;
}

// A window of its own that lives as long as this page; it starts blank.
QWebEnginePage *ScriptPage::createWindow(WebWindowType)
{
    // With an empty home, only about: addresses pass in this window's main frame; anything else it
    // tries is logged as refused.
    return new ScriptPage(profile(), log_, QUrl(), this);
}

bool ScriptPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    // Subframes, about: pages and the page's own address (with any #fragment stripped) load; every
    // other main-frame address is logged and blocked.
    if (!isMainFrame || url.scheme() == "about" || url.adjusted(QUrl::RemoveFragment) == home_)
        return true;
    log_->refused << url.toString();
    return false;
}

} // namespace vq::test
