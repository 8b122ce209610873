/*
 * Dialog that builds a window.open() call from a URL, a title, a width and height, and eight
 * window features. Each feature checkbox mirrors its feature text into a hidden line edit; an
 * unchecked box leaves that edit empty. composed() gathers all these texts as bytes into
 * WindowOpenValues and formats them with windowOpenCall. okClick hands the result to onOk, if set,
 * and then accepts the dialog.
 */
#include "scripts/window_open_dialog.h"

#include "app/error_dialog.h"
#include "base/text_codec.h"
#include "scripts/javascript_blocks.h"
#include "widgets/dialog_look.h"
#include "widgets/spin_edit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {
SpinEdit *sizeEdit(const char *name)
{
    auto *s = new SpinEdit;
    s->setObjectName(name);
    // Sizes run from 0 to 10000 and start at 100, set as text.
    s->setRange(0, 10000);
    s->setText("100");
    s->setMinimumWidth(90); // five digits with the arrows
    return s;
}
} // namespace

TWindowOpen::TWindowOpen(QWidget *parent) : QDialog(parent)
{
    setObjectName("TWindowOpen");
    setDialogLook(this, tr("Window.Open()"));
    Edit1 = new QLineEdit;
    Edit1->setObjectName("Edit1");
    Edit2 = new QLineEdit;
    Edit2->setObjectName("Edit2");
    W1 = sizeEdit("W1");
    H1 = sizeEdit("H1");

    auto *options = new QGroupBox(tr("Options"));
    auto *grid = new QGridLayout(options);
    // There are boxes.size() checkboxes (8), so windowFeatures() must hold at least eight entries.
    // Each box goes to row i % 4 and column i / 4, giving four rows and two columns; for example,
    // i = 5 lands in row 1, column 1.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const WindowFeature &f = windowFeatures()[i];
        boxes[i] = new QCheckBox(tr(f.caption));
        boxes[i]->setObjectName(f.box);
        // These edits are parented to the dialog but never laid out, so they stay hidden while
        // still being deleted with it.
        featureEdits[i] = new QLineEdit(this);
        featureEdits[i]->setObjectName(f.edit);
        featureEdits[i]->hide();
        grid->addWidget(boxes[i], int(i % 4), int(i / 4));
        connect(boxes[i], &QCheckBox::toggled, this, [this, i](bool on) {
            featureEdits[i]->setText(on ? windowFeatures()[i].text : "");
        });
    }
    boxes[0]->setChecked(true); // the tool bar is always on
    boxes[0]->setEnabled(false);

    auto *fields = new QFormLayout;
    fields->setHorizontalSpacing(8);
    fields->addRow(tr("URL"), Edit1);
    fields->addRow(tr("Window Title"), Edit2);
    auto *size = new QHBoxLayout;
    size->setSpacing(8);
    size->addWidget(W1);
    size->addSpacing(16);
    size->addWidget(new QLabel(tr("Height")));
    size->addWidget(H1);
    size->addStretch(1);
    fields->addRow(tr("Width"), size);

    auto *ok = makeDialogButton(tr("&Ok"), "Button1");
    auto *cancel = makeDialogButton(tr("&Cancel"), "Button2");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { guarded([this] { okClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout *buttons = makeButtonRow({ok, cancel});

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 10);
    body->addLayout(fields);
    body->addWidget(options);
    body->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(makeDialogStrip(tr("Add a window.open()...Function")));
    outer->addLayout(body);
    setMinimumWidth(380);
}

std::string TWindowOpen::composed() const
{
    // The aggregate order is URL, title, the feature texts (filled in just below), width, then
    // height; the sizes are taken from the spin edits as text.
    WindowOpenValues v{textToBytes(Edit1->text()),
                       textToBytes(Edit2->text()),
                       {},
                       textToBytes(W1->text()),
                       textToBytes(H1->text())};
    for (std::size_t i = 0; i < featureEdits.size(); ++i)
        v.featureTexts[i] = textToBytes(featureEdits[i]->text());
    return windowOpenCall(v);
}

void TWindowOpen::okClick()
{
    // Without an onOk receiver, OK only closes the dialog and the composed call is dropped.
    if (onOk)
        onOk(composed());
    accept();
}

} // namespace vq
