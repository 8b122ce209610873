#pragma once
// Every modal question the program asks and every modal dialog it runs goes through this one
// interface. The program installs the Qt implementation; tests install a scripted one that
// answers from a script and fails on an unexpected question.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace vq {

enum class Answer { Yes, No, Cancel };
enum class MessageKind { Information, Warning, Error };

struct FileDialogRequest {
    QString caption;
    QString fileName;      // preset name (may include a folder)
    QString filter;        // "HTML Files|*.htm;*.html|All Files|*.*"
    QString defaultSuffix; // "htm": added to a name typed without one
    bool multiple = false;
};

class UiServices {
public:
    virtual ~UiServices() = default;
    virtual void message(const QString &text, const QString &caption,
                         MessageKind kind = MessageKind::Information) = 0;
    virtual Answer askYesNoCancel(const QString &text, const QString &caption) = 0;
    // Empty when cancelled.
    virtual QStringList openFiles(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> folder(const QString &caption, const QString &start) = 0;
    virtual std::optional<QColor> color(const QColor &initial) = 0;
    virtual std::optional<QFont> font(const QFont &initial) = 0;
    virtual std::optional<QString> input(const QString &caption, const QString &prompt,
                                         const QString &text) = 0;
    // The modal run of any dialog; returns its result code.
    virtual int exec(QDialog *dialog) = 0;
    // The application-wide error dialog: message, OK, and details with the error's type.
    virtual void showError(const QString &message, const QString &details) = 0;
    // Opens a file or address with the desktop's default program; false when none could be
    // started.
    virtual bool openUrl(const QUrl &url) = 0;
    // The system print dialog and printer setup dialog, both working on `printer`; true when
    // the user confirmed.
    virtual bool printDialog(QPrinter &printer) = 0;
    virtual bool printerSetup(QPrinter &printer) = 0;
};

UiServices &ui();
// Installs the services (the program: QtUiServices; a test: its scripted one). Not owned.
void setUiServices(UiServices *services);

// "HTML Files|*.htm;*.html|All Files|*.*" -> Qt's "HTML Files (*.htm *.html);;All Files (*)"
QString qtFilter(const QString &pipeFilter);
// The file kinds the Open dialogs of the main and the document window list.
QString documentOpenFilter();
// Adds ".suffix" to a file name typed without an extension.
QString withDefaultSuffix(const QString &path, const QString &suffix);
// The file-open dialog asking for one file, as a file lookup's browse button asks: the filter,
// the text already in the edit as preset; nothing when cancelled.
std::optional<QString> chooseOneFile(const QString &filter, const QString &current,
                                     const QString &defaultSuffix = QString());

class QtUiServices : public UiServices {
public:
    explicit QtUiServices(QWidget *parentWindow = nullptr) : parent_(parentWindow) {}
    void setParentWindow(QWidget *w) { parent_ = w; }
    void message(const QString &text, const QString &caption, MessageKind kind) override;
    Answer askYesNoCancel(const QString &text, const QString &caption) override;
    QStringList openFiles(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    std::optional<QString> folder(const QString &caption, const QString &start) override;
    std::optional<QColor> color(const QColor &initial) override;
    std::optional<QFont> font(const QFont &initial) override;
    std::optional<QString> input(const QString &caption, const QString &prompt,
                                 const QString &text) override;
    int exec(QDialog *dialog) override;
    void showError(const QString &message, const QString &details) override;
    bool openUrl(const QUrl &url) override;
    bool printDialog(QPrinter &printer) override;
    bool printerSetup(QPrinter &printer) override;

private:
    QWidget *parent_;
};

} // namespace vq
