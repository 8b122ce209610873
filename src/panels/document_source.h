#pragma once
// The shared "Document Source" window: the text of the file the preview shows. One window for
// the whole run, created hidden with the main window and shown by the preview's View Source.
#include <QWidget>

class QPlainTextEdit;

namespace vq {

class ShellPort;

class TDocSourceFrm : public QWidget {
    Q_OBJECT
public:
    explicit TDocSourceFrm(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;

    // Loads the file at `path` into the memo, caret at the start. Throws FileError; the memo
    // is empty then. Only a full local path names a file: a page title is not one.
    void loadFile(const QString &path);
};

// The window of this run; null before the main window made it.
TDocSourceFrm *DocSourceFrm();

void attachDocumentSource(ShellPort &);

} // namespace vq
