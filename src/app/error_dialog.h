#pragma once
// The application-wide error dialog and the guard that routes every unhandled error to it.
#include <QApplication>
#include <QDialog>

#include <exception>

class QLabel;
class QPushButton;

namespace vq {

class ErrorDialog : public QDialog {
    Q_OBJECT
public:
    ErrorDialog(const QString &message, const QString &details, QWidget *parent = nullptr);
    QPushButton *detailsButton() const { return detailsButton_; }
    bool detailsShown() const;

private:
    QLabel *detailsLabel_;
    QPushButton *detailsButton_;
};

// Shows an error that no handler dealt with; the program goes on.
void reportError(const std::exception &e);
void reportUnknownError();

// Runs `work`; any exception it throws is reported in the error dialog.
template <class F>
void guarded(F &&work)
{
    try {
        work();
    } catch (const std::exception &e) {
        reportError(e);
    } catch (...) {
        reportUnknownError();
    }
}

// The application: an exception escaping an event handler reaches the error dialog instead
// of ending the program.
class VelquintApplication : public QApplication {
    Q_OBJECT
public:
    VelquintApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace vq
