/*
 * Collects the channel's fields and asks once for the target folder, right after the first show.
 * On Ok it writes the definition file into that folder, inserts the link through ChannelBuilder
 * and closes. The hidden Edit3 holds the folder: both the folder prompt and the Source lookup
 * write to it, and okClick reads only Edit3.
 */
#include "insert/channel_dialog.h"

#include "app/error_dialog.h"
#include "app/ui_services.h"
#include "base/file_error.h"
#include "insert/field_form.h"
#include "widgets/file_lookup.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace vq {

TChannel::TChannel(ShellPort *shell)
    : BuilderDialog(shell, QStringLiteral("TChannel"), QStringLiteral("Channel"),
                    QStringLiteral("Insert a IE Channel - Works only with IE..."))
{
    fields_ = new FieldForm(
        QStringLiteral("TChannel"), [this](const QString &t) { return encode(t); }, this);
    const std::string all(kFilterAll);
    fields_->addField(edit("Edit1", "Title"));
    fields_->addField(memo("Memo1", "Abstract"));
    fields_->addField(edit("Edit2", "Introduction Page"));
    fields_->addField(edit("Edit4", "Base"));
    fields_->addField(fileLookup("Logo", "Logo Image", all));
    fields_->addField(fileLookup("Icon", "Icon Image", all));
    fields_->addField(fileLookup("Source", "Source Folder", all));
    body()->addWidget(fields_, 1);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->hide();
    // The folder field shows the target folder, and a folder typed there is the target.
    if (auto *source = qobject_cast<FileLookup *>(fields_->field("Source")))
        connect(source, &FileLookup::textChanged, Edit3, &QLineEdit::setText);
    resize(460, 380);
}

void TChannel::showEvent(QShowEvent *event)
{
    BuilderDialog::showEvent(event);
    // Once: the window is shown again after every switch between windows.
    if (folderAsked_)
        return;
    folderAsked_ = true;
    // A zero timer defers the prompt until the show has finished; any error the prompt raises goes
    // through guarded.
    QTimer::singleShot(0, this, [this] { guarded([this] { chooseFolder(); }); });
}

void TChannel::chooseFolder()
{
    if (const std::optional<QString> folder =
            ui().folder(tr("Choose the folder of the channel"), Edit3->text())) {
        fields_->setText("Source", *folder);
        Edit3->setText(*folder);
    }
}

ChannelFields TChannel::channelFields() const
{
    // Listed in ChannelFields order; the Source folder is not part of the file's text.
    return {fields_->text("Edit1"), fields_->text("Memo1"), fields_->text("Edit2"),
            fields_->text("Edit4"), fields_->text("Logo"),  fields_->text("Icon")};
}

void TChannel::okClick()
{
    // Without a folder the file would land at the root of the file system.
    if (Edit3->text().isEmpty()) {
        ui().message(tr("Please choose the folder for the channel file first."),
                     QStringLiteral("Velquint 5"));
        // The dialog stays open after the chooser, so Ok must be pressed again.
        chooseFolder();
        return;
    }
    const QString path = Edit3->text() + '/' + QString::fromLatin1(kChannelFileName);
    // The file is written before the link is inserted; without a shell only the file is written.
    writeFileAtomically(path.toStdString(), composeChannelDefinition(channelFields()));
    if (shell_)
        ChannelBuilder(*shell_).build(*this);
    accept();
}

void ChannelBuilder::build(const TChannel &) const { shell_.insertIntoActive(channelLink()); }

void showChannel(ShellPort &shell) { execAsLatest(new TChannel(&shell)); }

} // namespace vq
