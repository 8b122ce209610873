#include "panels/preview_html.h"

#include "app/error_dialog.h"
#include "app/ui_services.h"
#include "panels/preview_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QOpenGLContext>
#include <QVBoxLayout>

#include <cmath>
#include <unistd.h>

QT_BEGIN_NAMESPACE
// Qt's own setter of the context every later OpenGL context shares with; what
// Qt::AA_ShareOpenGLContexts makes the application object create at start.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace vq {

namespace {

// The browser engine hands its pages to the widgets through OpenGL textures, so it needs the
// shared context. Made here, on the first preview, rather than at start: creating it loads
// the OpenGL driver, which took more than half of the program's start-up.
void ensureSharedOpenGLContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext(qApp);
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    // The engine asks for this context, not for the attribute (setting that now only warns).
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
}

} // namespace

PreviewEngine *createPreviewEngine(QWidget *parent, QString *error)
{
    static PreviewEngineFactory factory = nullptr;
    static QString failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        // As root the engine starts only without its sandbox; the program may not have said so.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        ensureSharedOpenGLContext();
        // Installed, the module lives in the program's own library folder
        // (cmake/VelquintInstall.cmake); in a build, beside the program or where CMake put it.
        const QString programFolder = QCoreApplication::applicationDirPath();
        const QStringList candidates = {
            programFolder +
                QStringLiteral("/" VQ_PREVIEW_ENGINE_FROM_BIN "/" VQ_PREVIEW_ENGINE_FILE),
            programFolder + QStringLiteral("/" VQ_PREVIEW_ENGINE_FILE),
            QStringLiteral(VQ_PREVIEW_ENGINE_BUILD_PATH)};
        failure = QStringLiteral("The browser engine module \"" VQ_PREVIEW_ENGINE_FILE
                                 "\" was not found.");
        for (const QString &path : candidates) {
            if (!QFileInfo::exists(path))
                continue;
            QLibrary module(path); // stays loaded for the rest of the run
            factory =
                reinterpret_cast<PreviewEngineFactory>(module.resolve(PreviewEngineFactoryName));
            if (factory)
                break;
            failure = module.errorString();
        }
    }
    if (!factory) {
        if (error)
            *error = failure;
        return nullptr;
    }
    return factory(parent);
}

namespace {

QUrl addressToUrl(const QString &address)
{
    // A full path is a file even when its name holds '#' or '?'.
    if (QDir::isAbsolutePath(address) && !address.contains(QStringLiteral("://")))
        return QUrl::fromLocalFile(address);
    return QUrl::fromUserInput(address);
}

QString captionFor(const QUrl &origin)
{
    return origin.host().isEmpty() ? QStringLiteral("Velquint 5") : origin.host();
}

} // namespace

TPreviewHTML::TPreviewHTML(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PreviewHTML1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    engine_.reset(createPreviewEngine(this, &engineError_));
    if (!engine_) {
        auto *why = new QLabel(QStringLiteral("The preview is not available.\n") + engineError_);
        why->setAlignment(Qt::AlignCenter);
        why->setWordWrap(true);
        layout->addWidget(why);
        return;
    }
    layout->addWidget(engine_->widget());
    engine_->onLoadStarted = [this] { setBusy(true); };
    engine_->onLoadEnded = [this](bool completed) { loadEnded(completed); };
    engine_->onNavigationRequest = [this](const QUrl &url) {
        if (OnBeforeNavigate)
            guarded([&] { OnBeforeNavigate(url.toString()); });
    };
    // Script dialogs of the pages are questions of the program like any other.
    engine_->onAlert = [](const QString &text, const QUrl &origin) {
        guarded([&] { ui().message(text, captionFor(origin)); });
    };
    engine_->onConfirm = [](const QString &text, const QUrl &origin) {
        bool yes = false;
        guarded([&] { yes = ui().askYesNoCancel(text, captionFor(origin)) == Answer::Yes; });
        return yes;
    };
    engine_->onPrompt = [](const QString &text, const QString &value, const QUrl &origin) {
        std::optional<QString> answer;
        guarded([&] { answer = ui().input(captionFor(origin), text, value); });
        return answer;
    };
}

TPreviewHTML::~TPreviewHTML()
{
    OnAfterNavigate = nullptr;
    OnBeforeNavigate = nullptr;
    OnStatusBusyChange = nullptr;
    engine_.reset(); // the page view goes before this widget's children are freed
}

QWidget *TPreviewHTML::view() const { return engine_ ? engine_->widget() : nullptr; }

void TPreviewHTML::Navigate(const QString &address)
{
    const QUrl url = addressToUrl(address);
    if (engine_ && url.isValid())
        engine_->load(url);
}

void TPreviewHTML::GoBack()
{
    if (engine_)
        engine_->back();
}

void TPreviewHTML::GoForward()
{
    if (engine_)
        engine_->forward();
}

// The engine has no home or search page of its own: without one set, nothing happens.
void TPreviewHTML::GoHome()
{
    if (!Homepage.isEmpty())
        Navigate(Homepage);
}

void TPreviewHTML::GoSearch()
{
    if (!Searchpage.isEmpty())
        Navigate(Searchpage);
}

void TPreviewHTML::Refresh()
{
    if (engine_)
        engine_->reload();
}

void TPreviewHTML::Stop()
{
    if (engine_)
        engine_->stop();
}

QString TPreviewHTML::LocationURL() const
{
    return engine_ ? engine_->url().toString() : QString();
}

QString TPreviewHTML::LocationName() const
{
    if (!engine_)
        return {};
    const QUrl url = engine_->url();
    if (url.isLocalFile())
        return url.toLocalFile();
    const QString title = engine_->title();
    return title.isEmpty() ? url.toString() : title;
}

int TPreviewHTML::textSize() const
{
    const double factor = engine_ ? engine_->zoomFactor() : zoom_;
    int best = SmallestSize;
    for (int i = SmallestSize; i <= LargestSize; ++i)
        if (std::abs(TextSizes[i] - factor) < std::abs(TextSizes[best] - factor))
            best = i;
    return best;
}

void TPreviewHTML::stepTextSize()
{
    int size = textSize() + 1;
    if (size > LargestSize)
        size = SmallestSize;
    zoom_ = TextSizes[size];
    if (engine_)
        engine_->setZoomFactor(zoom_);
}

void TPreviewHTML::loadEnded(bool completed)
{
    setBusy(false);
    if (!completed)
        return;
    // The engine may reset the zoom for a new site; the chosen text size stays.
    if (engine_->zoomFactor() != zoom_)
        engine_->setZoomFactor(zoom_);
    if (OnAfterNavigate)
        guarded([this] { OnAfterNavigate(); });
}

void TPreviewHTML::setBusy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    if (OnStatusBusyChange)
        guarded([&] { OnStatusBusyChange(this, busy); });
}

} // namespace vq
