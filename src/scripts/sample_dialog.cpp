/*
 * Defines the two sample kinds and the dialog that shows them. The combo box lists a kind's sample
 * names. Activating one maps the name to its file through sampleFile and loads that file, from the
 * kind's folder under the program's home, into a read-only memo. Insert clicks the kind's builder
 * button, and SampleBuilder copies the memo's whole text into the active document. open uses
 * staysOpen to decide whether the window runs modally or stays shown as the latest instance of its
 * class name.
 */
#include "scripts/sample_dialog.h"

#include "app/error_dialog.h"
#include "app/latest_instance.h"
#include "app/shell_ports.h"
#include "base/program_folders.h"
#include "editor/keyword_lists.h"
#include "editor/plus_memo_view.h"
#include "widgets/dialog_look.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

const SampleKind &javaScriptSampleKind()
{
    static const SampleKind kind{"TJavaScriptSamples1",
                                 "JavaScript Sample",
                                 "Insert a JavaScript Sample",
                                 "JavaScript",
                                 "Knap_Samp",
                                 &javaScriptSamples,
                                 false};
    return kind;
}

const SampleKind &dhtmlSampleKind()
{
    // staysOpen is true here, so open shows the DHTML window without blocking, and Insert leaves
    // it open for further inserts.
    static const SampleKind kind{"TDHTML", "DHTML Sample", "Insert a DHTML Samples",
                                 "DHTML",  "Knap_DHTML",   &dhtmlSamples,
                                 true};
    return kind;
}

// The view listens to the memo, a member that dies before the child widgets do.
SampleDialog::~SampleDialog() { qDeleteAll(findChildren<TPlusMemoView *>()); }

SampleDialog::SampleDialog(const SampleKind &kind, ShellPort &shell)
    : QDialog(shell.widget()), kind_(kind), shell_(shell)
{
    setObjectName(kind.className);
    setDialogLook(this, kind.caption);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName("ComboBox1");
    for (const Sample &s : kind.samples())
        ComboBox1->addItem(QString::fromStdString(s.name));
    // No item is current at first, so the memo stays empty until a name is chosen. textActivated
    // fires only on the user's choice, so setting the index here loads nothing.
    ComboBox1->setCurrentIndex(-1);
    connect(ComboBox1, &QComboBox::textActivated, this,
            [this](const QString &name) { guarded([&] { choose(name); }); });

    PlusMemo1.SetRuleSet(ruleSetB());
    PlusMemo1.SetReadOnly(true);
    PlusMemo1.SetWordWrap(false);
    auto *view = new TPlusMemoView(PlusMemo1);
    view->setObjectName("PlusMemo1");

    auto *insert = makeDialogButton(tr("&Insert"), "Button1");
    auto *close = makeDialogButton(tr("&Close"), "Button2");
    connect(insert, &QPushButton::clicked, this, [this] { guarded([this] { insertClick(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    QHBoxLayout *buttons = makeButtonRow({insert, close});

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 10);
    body->addWidget(ComboBox1);
    body->addWidget(view, 1);
    body->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(makeDialogStrip(kind.strip));
    outer->addLayout(body, 1);
}

SampleDialog *SampleDialog::open(const SampleKind &kind, ShellPort &shell)
{
    auto *d = new SampleDialog(kind, shell);
    // The modal kind runs inside execAsLatest, so no live window is left to hand back and the
    // caller gets null.
    if (!kind.staysOpen) {
        execAsLatest(d, kind.className);
        return nullptr;
    }
    // The window is registered under its class name before it is shown, so the builder button can
    // reach it. WA_DeleteOnClose frees it when it closes.
    LatestInstance<SampleDialog>::set(d, kind.className);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    centreOnParent(d);
    return d;
}

void SampleDialog::choose(const QString &name)
{
    const std::optional<std::string> file = sampleFile(kind_.samples(), name.toStdString());
    // A name that is not in the list returns early and leaves the memo's current text as it is.
    if (!file)
        return;
    const QString path =
        ProgramFolders::homeFile(kind_.folder + '/' + QString::fromStdString(*file));
    PlusMemo1.LoadFromFile(QFile::encodeName(path).toStdString());
}

void SampleDialog::insertClick()
{
    // Closing as if inserted would hide that nothing was.
    if (!shell_.currentDocument()) {
        ui().message(tr("Open a document to insert the sample into."), tr("Velquint 5"),
                     MessageKind::Warning);
        return;
    }
    // The insertion itself happens in SampleBuilder::build below, which reads the memo of the
    // dialog the builder finds.
    shell_.builders().click(kind_.builder);
    // Only the modal JavaScript kind closes after inserting.
    if (!kind_.staysOpen)
        accept();
}

void SampleBuilder::build(const SampleDialog &dialog) const
{
    shell_.insertIntoActive(dialog.PlusMemo1.Text());
}

} // namespace vq
