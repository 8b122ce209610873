/*
 * Makes the one Document Source window: a read-only, unwrapped, monospace text view that loadFile
 * fills from a file on disk. attachDocumentSource creates it once and deletes it when the shell's
 * widget is destroyed; a QPointer holds it, so DocSourceFrm returns null rather than a dangling
 * pointer after deletion.
 */
#include "panels/document_source.h"

#include "app/shell_ports.h"
#include "base/file_error.h"
#include "base/text_codec.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace vq {

namespace {
QPointer<TDocSourceFrm> g_docSource;
}

TDocSourceFrm::TDocSourceFrm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DocSourceFrm"));
    setWindowTitle(QStringLiteral("Document Source"));
    resize(560, 420);
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = Memo1->palette();
    // The text area takes the button color, so the read-only text sits on a panel-like background.
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    Memo1->setPalette(pal);
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(9);
    Memo1->setFont(f);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
}

void TDocSourceFrm::loadFile(const QString &path)
{
    // Cleared first so that a throw below leaves the memo empty.
    Memo1->clear();
    // A relative name (a web page's title) would read some unrelated file of the working folder.
    if (!QDir::isAbsolutePath(path))
        throw FileError::cannotOpen(path.toStdString(), "Not the path of a local file.");
    QString text = bytesToText(readWholeFile(path.toStdString()));
    // "\r\n" must go before lone '\r': in the other order "a\r\nb" would become "a\n\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Memo1->setPlainText(text);
    QTextCursor start = Memo1->textCursor();
    start.movePosition(QTextCursor::Start);
    Memo1->setTextCursor(start);
    Memo1->ensureCursorVisible();
}

TDocSourceFrm *DocSourceFrm() { return g_docSource; }

void attachDocumentSource(ShellPort &frame)
{
    if (g_docSource)
        return;
    // An ordinary top-level window, not one kept above the main window; it goes with it.
    g_docSource = new TDocSourceFrm;
    // The window has no parent, so it is deleted here along with the shell's widget; deleting a
    // null pointer does nothing.
    QObject::connect(frame.widget(), &QObject::destroyed, [] { delete g_docSource.data(); });
}

} // namespace vq
