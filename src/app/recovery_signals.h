#pragma once
// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C, a closed terminal) end the program
// without questions: the documents are journaled at once, modal dialogs and menus close, and
// the program exits 0 once the code that ran them has returned to the main event loop.
// The handler only writes a byte to a pipe; a socket notifier reads it, and nested event
// loops of modal dialogs serve it too.
#include <QObject>

#include <functional>

namespace vq {

class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    // Installs the handlers. Call first thing in main, before anything can show a modal
    // box; a signal that comes before the QuitOnSignal object exists waits in the pipe.
    static void installHandlers();

    // `journal` writes the documents' journals at once; `finish` ends the program (from the
    // main event loop, no modal dialog open).
    QuitOnSignal(std::function<void()> journal, std::function<void()> finish,
                 QObject *parent = nullptr);
    ~QuitOnSignal() override;

    bool requested() const { return requested_; }
    // Runs `finish` now when a signal came and it has not run yet: for start-up code that
    // runs before the main event loop, where a quit of the loop would be lost.
    void finishNow();

protected:
    // Once quitting, a modal dialog that start-up or unwinding code still opens is closed.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void signalled();
    void finishWhenUnwound();
    static void closeModalWindows();

    std::function<void()> journal_, finish_;
    bool requested_ = false, finished_ = false;
    int waits_ = 0;
};

} // namespace vq
