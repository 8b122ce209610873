// The preview's engine module: Qt WebEngine behind the small PreviewEngine interface.
#include "panels/preview_engine.h"

#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace vq {
namespace {

// Routes the page's script dialogs and main-frame navigations to the PreviewEngine callbacks.
// WebEngine owns the view that parents this page, so the engine pointer outlives the page.
class Page : public QWebEnginePage {
public:
    Page(PreviewEngine *engine, QObject *parent) : QWebEnginePage(parent), engine_(engine) {}

protected:
    void javaScriptAlert(const QUrl &origin, const QString &msg) override
    {
        if (engine_->onAlert)
            engine_->onAlert(msg, origin);
    }
    bool javaScriptConfirm(const QUrl &origin, const QString &msg) override
    {
        // With no onConfirm set, every confirm answers false.
        return engine_->onConfirm && engine_->onConfirm(msg, origin);
    }
    bool javaScriptPrompt(const QUrl &origin, const QString &msg, const QString &defaultValue,
                          QString *result) override
    {
        // No handler or a cancelled prompt returns false and leaves result untouched.
        const std::optional<QString> answer =
            engine_->onPrompt ? engine_->onPrompt(msg, defaultValue, origin) : std::nullopt;
        if (answer && result)
            *result = *answer;
        return answer.has_value();
    }
    // The pages are the user's drafts; their console chatter is not the program's.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override
    {}
    // Every navigation is accepted; only main-frame ones are reported, so frame loads inside a
    // page are not.
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && engine_->onNavigationRequest)
            engine_->onNavigationRequest(url);
        return true;
    }

private:
    PreviewEngine *engine_;
};

class WebEngine : public PreviewEngine {
public:
    explicit WebEngine(QWidget *parent) : view_(new QWebEngineView(parent))
    {
        view_->setObjectName(QStringLiteral("PreviewView"));
        // The page is a child of the view and is freed with it.
        view_->setPage(new Page(this, view_));
        QWebEngineSettings *s = view_->settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        // Drafts on disk link to their neighbours and to the web.
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        // view_ is the context, so the connection ends with the view.
        QObject::connect(view_->page(), &QWebEnginePage::loadingChanged, view_,
                         [this](const QWebEngineLoadingInfo &info) { loadingChanged(info); });
    }
    // If the parent widget has already deleted the view, the QPointer holds null and the delete
    // does nothing.
    ~WebEngine() override { delete view_.data(); }

    QWidget *widget() const override { return view_; }
    void load(const QUrl &url) override { view_->load(url); }
    void back() override { view_->back(); }
    void forward() override { view_->forward(); }
    void reload() override { view_->reload(); }
    void stop() override { view_->stop(); }
    QUrl url() const override { return view_->url(); }
    QString title() const override { return view_->title(); }
    double zoomFactor() const override { return view_->zoomFactor(); }
    void setZoomFactor(double factor) override { view_->setZoomFactor(factor); }

private:
    // A stop ends with false, so the wrapper skips its after-navigate work. Success and failure
    // both end with true, since a failed load still shows the engine's error page.
    void loadingChanged(const QWebEngineLoadingInfo &info)
    {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            if (onLoadStarted)
                onLoadStarted();
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            if (onLoadEnded)
                onLoadEnded(false);
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
        case QWebEngineLoadingInfo::LoadFailedStatus:
            if (onLoadEnded)
                onLoadEnded(true);
            break;
        }
    }

    QPointer<QWebEngineView> view_;
};

} // namespace
} // namespace vq

// extern "C" keeps the symbol unmangled so the host can resolve it by name with QLibrary; the
// caller owns the result.
extern "C" Q_DECL_EXPORT vq::PreviewEngine *vq_create_preview_engine(QWidget *parent)
{
    return new vq::WebEngine(parent);
}
