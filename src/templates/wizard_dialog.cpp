/*
 * Builds a form dialog from a WizardForm description and fills the active document from the
 * answers. Fields become rows on tabs, with a new tab started each time a field's tab name differs
 * from the previous field's. fields_ keeps the editors in form order, and both text(index) and
 * runWizard rely on that order. runWizard reads the answers only after the dialog is accepted,
 * encodes and normalises each one, and passes them through form.compose into the active document.
 */
#include "templates/wizard_dialog.h"

#include "app/shell_ports.h"
#include "app/ui_services.h"
#include "editor/text_buffer.h"
#include "templates/document_page.h"
#include "templates/homepage_wizards.h"
#include "widgets/dialog_look.h"
#include "widgets/file_lookup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

using templates::WizardFieldKind;

namespace {

// Line gives a one-line edit and Lines a 72-pixel multi-line edit where Tab moves focus. Image
// leaves the switch and gets a file lookup.
QWidget *makeField(WizardFieldKind kind)
{
    switch (kind) {
    case WizardFieldKind::Line: return new QLineEdit;
    case WizardFieldKind::Lines: {
        auto *edit = new QPlainTextEdit;
        edit->setTabChangesFocus(true);
        edit->setFixedHeight(72);
        return edit;
    }
    case WizardFieldKind::Image: break;
    }
    auto *image = new FileLookup;
    image->setFilter(QStringLiteral("All Files|*.*"));
    // The lookup's chooser opens the one-file dialog with its filter and the current text.
    image->chooser = [](const QString &filter, const QString &current) {
        return chooseOneFile(filter, current);
    };
    return image;
}

} // namespace

TWizard::TWizard(const templates::WizardForm &form, QWidget *parent) : QDialog(parent)
{
    // Drops the first character of the form's class name to get the object name.
    setObjectName(QString::fromLatin1(form.className).mid(1)); // "Wizard1"
    setDialogLook(this, QString::fromLatin1(form.caption));
    auto *tabs = new QTabWidget;
    QFormLayout *page = nullptr;
    QString pageName;
    for (const templates::WizardField &f : form.fields) {
        // Fields share a tab only if they are adjacent; the same tab name after a different one
        // starts a second tab with that title.
        if (pageName != QLatin1String(f.tab)) {
            pageName = QString::fromLatin1(f.tab);
            auto *w = new QWidget;
            // The rows stay together at the top; the spare height goes below them.
            auto *column = new QVBoxLayout(w);
            page = new QFormLayout;
            page->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
            column->addLayout(page);
            column->addStretch(1);
            tabs->addTab(w, pageName);
        }
        QWidget *editor = makeField(f.kind);
        // Editors are named Field1, Field2 and so on in form order, matching the index that text()
        // reads.
        editor->setObjectName(QStringLiteral("Field%1").arg(fields_.size() + 1));
        fields_.push_back(editor);
        page->addRow(QString::fromLatin1(f.label), editor);
    }
    OkBtn = makeDialogButton(QStringLiteral("&Ok"), "OkBtn");
    CancelBtn = makeDialogButton(QStringLiteral("&Cancel"), "CancelBtn");
    OkBtn->setDefault(true);
    // Ok only accepts; the answers are read afterwards in runWizard.
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    QHBoxLayout *buttons = makeButtonRow({OkBtn, CancelBtn});
    QVBoxLayout *body = addStripAndBody(this, QString::fromLatin1(form.caption));
    body->addWidget(tabs);
    body->addLayout(buttons);
    setMinimumWidth(460);
    centreOnParent(this);
}

QString TWizard::text(int index) const
{
    QWidget *w = field(index);
    // The editor's kind is recovered by qobject_cast; anything else is a FileLookup, the only
    // other kind makeField builds.
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *lines = qobject_cast<QPlainTextEdit *>(w))
        return lines->toPlainText();
    return static_cast<FileLookup *>(w)->text();
}

void runWizard(const templates::WizardForm &form, ShellPort &shell)
{
    TWizard dialog(form, shell.widget());
    // Cancel leaves the active document untouched.
    if (ui().exec(&dialog) != QDialog::Accepted)
        return;
    std::vector<std::string> values;
    // Answers are collected in form order, encoded for the active document and normalised before
    // compose sees them.
    for (size_t i = 0; i < form.fields.size(); ++i)
        values.push_back(normaliseBreaks(shell.encodeForActive(dialog.text(int(i)))));
    templates::fillActiveDocument(shell, form.compose(templates::WizardAnswers(form, values)));
}

} // namespace vq
