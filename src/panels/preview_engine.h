#pragma once
// The browser engine behind the preview wrapper. The engine is large, so it lives in a module
// of its own that is loaded the first time a preview is shown: starting the program and opening
// documents never pay for it. Only Qt types cross this line.
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace vq {

class PreviewEngine {
public:
    virtual ~PreviewEngine() = default;

    // The page view, a child of the parent given to the factory.
    virtual QWidget *widget() const = 0;
    virtual void load(const QUrl &url) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual double zoomFactor() const = 0;
    virtual void setZoomFactor(double factor) = 0;

    // Raised by the engine.
    std::function<void()> onLoadStarted;
    // A load ended: completed (also on the engine's error page) or abandoned (stopped, replaced).
    std::function<void(bool completed)> onLoadEnded;
    std::function<void(const QUrl &url)> onNavigationRequest;
    // Script dialogs of the pages, answered by the program.
    std::function<void(const QString &text, const QUrl &origin)> onAlert;
    std::function<bool(const QString &text, const QUrl &origin)> onConfirm;
    std::function<std::optional<QString>(const QString &text, const QString &value,
                                         const QUrl &origin)>
        onPrompt;
};

// The module's one entry point.
using PreviewEngineFactory = PreviewEngine *(*)(QWidget *parent);
inline constexpr const char *PreviewEngineFactoryName = "vq_create_preview_engine";

// Loads the engine module on first use; null, with the reason, when it cannot be loaded.
PreviewEngine *createPreviewEngine(QWidget *parent, QString *error);

} // namespace vq
