/*
 * Provides the program's dialog services and the helpers around them. ui() returns whatever
 * setUiServices() installed; failing that, it returns a function-local QtUiServices made on its
 * first call. QtUiServices answers each request with a Qt standard dialog parented to parent_, and
 * turns a cancelled dialog into nullopt, an empty list or false. qtFilter() converts the program's
 * "name|patterns|..." filter strings into Qt's ";;"-separated form before each file dialog opens.
 */
#include "app/ui_services.h"

#include "app/error_dialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace vq {

namespace {
UiServices *g_services = nullptr;
}

UiServices &ui()
{
    // After setUiServices(nullptr), ui() falls back again to the same static QtUiServices.
    if (!g_services) {
        static QtUiServices fallback;
        g_services = &fallback;
    }
    return *g_services;
}

// The pointer is stored, not owned or deleted here; it has to stay valid while ui() can return it.
void setUiServices(UiServices *services) { g_services = services; }

QString qtFilter(const QString &pipeFilter)
{
    // Entries come in name and pattern pairs. Example: "HTML Files|*.htm;*.html|All Files|*.*"
    // becomes "HTML Files (*.htm *.html);;All Files (*)". A trailing name without patterns is
    // dropped, and an empty filter yields an empty string.
    const QStringList parts = pipeFilter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        if (patterns == "*.*")
            patterns = "*";
        out << parts[i] + " (" + patterns + ")";
    }
    return out.join(";;");
}

QString documentOpenFilter()
{
    return QStringLiteral(
        "HTML Files|*.htm;*.html|ASP Files|*.asp|HTX Files|*.htx|INI Files|*.ini|LOG Files|*.log|"
        "INF Files|*.inf|ASA Files|*.asa|CDF Files|*.cdf|CFM Files|*.cfm|CFML Files|*.cfml|CGI "
        "Files|*.cgi|CSS Files|*.css|DBM Files|*.dbm|HDM Files|*.hdm|HDML Files|*.hdml|JAVA "
        "Files|*.java|JS Files|*.js|PL Files|*.pl|SHTM Files|*.SHTML|SHTML Files|*.shtml|VTM "
        "Files|*.vtm|XML Files|*.xml|All Files|*.*");
}

QString withDefaultSuffix(const QString &path, const QString &suffix)
{
    // Nothing is added when suffix is empty or the name already has one: "page" with "htm" gives
    // "page.htm", and "page.txt" stays as it is.
    if (suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + '.' + suffix;
}

void QtUiServices::message(const QString &text, const QString &caption, MessageKind kind)
{
    const auto icon = kind == MessageKind::Error     ? QMessageBox::Critical
                      : kind == MessageKind::Warning ? QMessageBox::Warning
                                                     : QMessageBox::Information;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent_);
    box.exec();
}

Answer QtUiServices::askYesNoCancel(const QString &text, const QString &caption)
{
    const auto b = QMessageBox::question(parent_, caption, text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                         QMessageBox::Yes);
    // Anything but Yes or No counts as Cancel, including closing the box.
    return b == QMessageBox::Yes ? Answer::Yes : b == QMessageBox::No ? Answer::No : Answer::Cancel;
}

// The request goes through ui(), so an installed service answers it. Only the first chosen file is
// used, and no file gives nullopt.
std::optional<QString> chooseOneFile(const QString &filter, const QString &current,
                                     const QString &defaultSuffix)
{
    FileDialogRequest request;
    request.fileName = current;
    request.filter = filter;
    request.defaultSuffix = defaultSuffix;
    const QStringList files = ui().openFiles(request);
    if (files.isEmpty())
        return std::nullopt;
    return files.first();
}

QStringList QtUiServices::openFiles(const FileDialogRequest &r)
{
    if (r.multiple)
        return QFileDialog::getOpenFileNames(parent_, r.caption, r.fileName, qtFilter(r.filter));
    const QString one =
        QFileDialog::getOpenFileName(parent_, r.caption, r.fileName, qtFilter(r.filter));
    // A cancelled single-file dialog returns an empty name, which becomes an empty list.
    return one.isEmpty() ? QStringList{} : QStringList{one};
}

std::optional<QString> QtUiServices::saveFile(const FileDialogRequest &r)
{
    QFileDialog dialog(parent_, r.caption, QString(), qtFilter(r.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Overwrite confirmation stays on: the dialog asks before an existing file is chosen.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setDefaultSuffix(r.defaultSuffix);
    if (!r.fileName.isEmpty())
        dialog.selectFile(r.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // withDefaultSuffix adds the suffix only when the chosen name still has none.
    return withDefaultSuffix(dialog.selectedFiles().first(), r.defaultSuffix);
}

std::optional<QString> QtUiServices::folder(const QString &caption, const QString &start)
{
    const QString dir = QFileDialog::getExistingDirectory(parent_, caption, start);
    if (dir.isEmpty())
        return std::nullopt;
    return dir;
}

std::optional<QColor> QtUiServices::color(const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, parent_);
    // An invalid colour is what the dialog returns on cancel.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> QtUiServices::font(const QFont &initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent_);
    // ok stays false when the font dialog is cancelled.
    if (!ok)
        return std::nullopt;
    return f;
}

std::optional<QString> QtUiServices::input(const QString &caption, const QString &prompt,
                                           const QString &text)
{
    bool ok = false;
    const QString s = QInputDialog::getText(parent_, caption, prompt, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

int QtUiServices::exec(QDialog *dialog) { return dialog->exec(); }

void QtUiServices::showError(const QString &message, const QString &details)
{
    ErrorDialog dialog(message, details, parent_);
    dialog.exec();
}

bool QtUiServices::openUrl(const QUrl &url) { return QDesktopServices::openUrl(url); }

bool QtUiServices::printDialog(QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUiServices::printerSetup(QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vq
