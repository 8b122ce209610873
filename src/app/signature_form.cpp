/*
 * Edits one signature, stored in "signature.vql" of the program's home folder. loadStored()
 * decodes the file into the memo with the encoding DocumentCodec detects. OkClick() writes the
 * memo back with CR LF breaks plus one final CR LF, hands the same text to insert, and accepts the
 * dialog. The final break that OkClick() writes is the one loadStored() strips, so a save followed
 * by a load shows the same lines.
 */
#include "app/signature_form.h"

#include "base/file_error.h"
#include "base/program_folders.h"
#include "editor/document_codec.h"
#include "widgets/dialog_look.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

TSignature::TSignature(QWidget *parent) : QDialog(parent)
{
    setObjectName("Signature");
    setWindowTitle(QStringLiteral("Signature"));
    auto *heading = new QLabel(QStringLiteral("Configure Your Signature"));
    heading->setObjectName("heading");
    heading->setStyleSheet("background:#808080; color:white; font-weight:bold; padding:6px;");
    auto *label = new QLabel(QStringLiteral("Your signature"));
    Memo1 = new QPlainTextEdit(QStringLiteral("NO SIGNATURE!"));
    Memo1->setObjectName("Memo1");
    label->setBuddy(Memo1);
    auto *ok = new QPushButton(QStringLiteral("&Ok"));
    ok->setObjectName("OkButton");
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName("CancelButton");
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    QHBoxLayout *buttons = makeButtonRow({ok, cancel});
    auto *body = new QVBoxLayout;
    body->addWidget(label);
    body->addWidget(Memo1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    body->setContentsMargins(10, 6, 10, 10);
    layout->addLayout(body);
    resize(380, 240);
}

void TSignature::loadStored()
{
    const QString path = ProgramFolders::homeFile("signature.vql");
    // Without the file the memo keeps its placeholder text.
    if (!QFileInfo::exists(path))
        return;
    std::string bytes = readWholeFile(path.toStdString());
    // The memo holds lines; a final break is the end of the last line, not a new one.
    if (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0)
        bytes.resize(bytes.size() - 2);
    Memo1->setPlainText(DocumentCodec(DocumentCodec::detect(bytes)).decode(bytes));
}

QString TSignature::signatureText() const
{
    QString text = Memo1->toPlainText();
    // The memo gives '\n' breaks; "a\nb" becomes "a\r\nb", the form both the file and insert
    // receive.
    text.replace('\n', QStringLiteral("\r\n"));
    return text;
}

void TSignature::OkClick()
{
    const QString text = signatureText();
    // The file is written before insert runs. When the write throws, insert and accept() are
    // skipped and the dialog stays open.
    writeFileAtomically(ProgramFolders::homeFile("signature.vql").toStdString(),
                        DocumentCodec().encode(text) + "\r\n");
    // An unset insert only saves and closes.
    if (insert)
        insert(text);
    accept();
}

} // namespace vq
