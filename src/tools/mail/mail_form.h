#pragma once
// "New Message - Quick Mail": To, Cc, subject, text, attachments and a delivery receipt, sent
// through the account's SMTP server.
#include "tools/mail/email.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTextEdit;
class QToolButton;

namespace vq {

class TfrmMail : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMail(QWidget *parent);
    ~TfrmMail() override;

    TEmail Email1;
    QLineEdit *txtRecipient, *txtCC, *txtSubject;
    QToolButton *btnRecip, *btnCC;
    QTextEdit *MessageText;
    QSplitter *Splitter1;
    QListWidget *lvAttachments;
    QPushButton *btnSend, *BtnAttach, *btnDeleteAttach, *btnCheckNames, *btnAccount;
    QCheckBox *chkAcknowledge;

    // To as it shows once the window opens (the fields are cleared first).
    void presetRecipient(const QString &to) { preset_ = to; }

    void btnSendClick();
    void btnRecipClick();
    void btnCheckNamesClick();
    void BtnAttachClick();
    void btnDeleteAttachClick();
    void btnAccountClick();
    void addAttachment(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildTextMenu();
    // The names of one field resolved in place; unresolved ones are dropped.
    void checkNames(QLineEdit *field);
    void showAttachments();
    QString preset_;
};

// Tools › Quick Email...: a new window, shown modally; `to` presets the To field.
void QuickEmail1Click(QWidget *parent, const QString &to = QString());

} // namespace vq
