/*
 * Shows errors that no handler dealt with, in a dialog whose details line stays hidden until asked
 * for. reportError turns an exception into a message and its demangled type name and hands both to
 * ui().showError. VelquintApplication::notify wraps every event dispatch so that an escaping
 * exception ends up there instead of ending the program.
 */
#include "app/error_dialog.h"

#include "app/ui_services.h"
#include "widgets/dialog_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace vq {

ErrorDialog::ErrorDialog(const QString &message, const QString &details, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Velquint 5"));
    setObjectName("ErrorDialog");
    auto *icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    auto *text = new QLabel(message);
    text->setObjectName("message");
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setMinimumWidth(320);
    detailsLabel_ = new QLabel(details);
    detailsLabel_->setObjectName("details");
    detailsLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    detailsLabel_->setVisible(false);
    auto *ok = new QPushButton(tr("OK"));
    ok->setDefault(true);
    detailsButton_ = new QPushButton(tr("&Details >>"));
    detailsButton_->setObjectName("detailsButton");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(detailsButton_, &QPushButton::clicked, this, [this] {
        // The label's current hidden state decides the toggle, so label and button text stay in
        // step however often it is clicked.
        detailsLabel_->setVisible(detailsLabel_->isHidden());
        detailsButton_->setText(detailsShown() ? tr("&Details <<") : tr("&Details >>"));
        adjustSize();
    });

    auto *top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    QHBoxLayout *buttons = makeButtonRow({ok, detailsButton_});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(detailsLabel_);
    // With SetFixedSize the dialog always takes its size hint, so the adjustSize call above
    // shrinks or grows it as the details appear.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool ErrorDialog::detailsShown() const { return !detailsLabel_->isHidden(); }

namespace {
QString typeNameOf(const std::exception &e)
{
    // typeid on a reference to a polymorphic base yields the most-derived type, so a thrown
    // std::runtime_error is named as such.
    const char *raw = typeid(e).name();
    int status = 0;
    // __cxa_demangle returns malloc'd memory, hence std::free as the deleter; on any nonzero
    // status the raw name is shown.
    std::unique_ptr<char, void (*)(void *)> demangled(
        abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : raw);
}
} // namespace

void reportError(const std::exception &e)
{
    ui().showError(QString::fromLocal8Bit(e.what()),
                   QStringLiteral("Error type: ") + typeNameOf(e));
}

void reportUnknownError()
{
    ui().showError(QStringLiteral("An unknown error occurred."),
                   QStringLiteral("Error type: unknown"));
}

VelquintApplication::VelquintApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool VelquintApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportError(e);
    } catch (...) {
        reportUnknownError();
    }
    // Reached only after a report; false tells Qt the event was not handled, and the program
    // carries on.
    return false;
}

} // namespace vq
