#pragma once
// The program's one way to the browser: a page view with the small set of operations the
// preview needs. Every operation swallows failures: a bad address or a missing file shows
// whatever the engine shows, never a message from the program.
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace vq {

class PreviewEngine;

class TPreviewHTML : public QWidget {
    Q_OBJECT
public:
    // Loads the engine; without it the wrapper shows why and every operation does nothing.
    explicit TPreviewHTML(QWidget *parent = nullptr);
    ~TPreviewHTML() override;

    QString Homepage;
    QString Searchpage;

    void Navigate(const QString &address);
    void GoBack();
    void GoForward();
    void GoHome();
    void GoSearch();
    void Refresh();
    void Stop();
    // The address shown; empty before the first page.
    QString LocationURL() const;
    // A local page's file path; otherwise the page's title (or its address without one).
    QString LocationName() const;
    bool Busy() const { return busy_; }

    // Text sizes, smallest to largest, as the engine's zoom factors.
    static constexpr double TextSizes[] = {0.75, 0.9, 1.0, 1.2, 1.5};
    static constexpr int SmallestSize = 0;
    static constexpr int LargestSize = 4;
    int textSize() const;
    // One size larger; after the largest comes the smallest.
    void stepTextSize();

    // Raised when a navigation has completed (also one that ended on the engine's error page).
    std::function<void()> OnAfterNavigate;
    // Raised when a navigation of the page starts (the address asked for).
    std::function<void(const QString &address)> OnBeforeNavigate;
    std::function<void(QObject *sender, bool busy)> OnStatusBusyChange;

    // The engine's page view (a QWebEngineView); null when the engine could not be loaded.
    QWidget *view() const;
    QString engineError() const { return engineError_; }

private:
    void loadEnded(bool completed);
    void setBusy(bool busy);

    std::unique_ptr<PreviewEngine> engine_;
    QString engineError_;
    bool busy_ = false;
    double zoom_ = 1.0;
};

} // namespace vq
