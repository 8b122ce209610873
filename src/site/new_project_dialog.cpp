/*
 * Builds the "New Project" dialog: a label, a name field and an Ok button that accepts; the caller
 * reads Edit1 after exec.
 */
#include "site/new_project_dialog.h"

#include "widgets/dialog_look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

Tnewproject::Tnewproject(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tnewproject"));
    setDialogLook(this, QStringLiteral("New Project"));
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(280);
    auto *label = new QLabel(QStringLiteral("Name of the new Project:"));
    // Links the label to the field so the label leads to it.
    label->setBuddy(Edit1);
    Button1 = makeDialogButton(QStringLiteral("&Ok"), QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    // The helper adds the heading strip and returns the layout for the rest of the dialog.
    QVBoxLayout *body = addStripAndBody(this, QStringLiteral("Creates a new Project"));
    body->addWidget(label);
    body->addWidget(Edit1);
    body->addLayout(makeButtonRow({Button1}));
}

} // namespace vq
