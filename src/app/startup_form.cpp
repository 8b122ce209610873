/*
 * Builds the welcome dialog: a heading, one radio button per Choice, and a default "Continue..."
 * button. Every choice starts disabled, and setAction() enables the ones given an action.
 * ContinueClick() copies the checked choice's action, closes the dialog, and only then runs the
 * action.
 */
#include "app/startup_form.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

TStartup::TStartup(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("Startup");
    setWindowTitle(QStringLiteral("Velquint 5"));
    auto *heading = new QLabel(QStringLiteral("WELCOME"));
    heading->setObjectName("heading");
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(
        "background:#808080; color:white; font-weight:bold; font-size:14px; padding:8px;");

    // Indexed by Choice, so the order must follow the enum.
    static const char *const captions[ChoiceCount] = {
        "Blank Document...", "Templates...",  "Quick Start...",
        "Open File...",      "Shared Border", "Theme...",
    };
    auto *group = new QFrame;
    group->setFrameShape(QFrame::StyledPanel);
    auto *groupLayout = new QVBoxLayout(group);
    for (int i = 0; i < ChoiceCount; ++i) {
        choices_[i] = new QRadioButton(QString::fromLatin1(captions[i]));
        choices_[i]->setEnabled(false);
        groupLayout->addWidget(choices_[i]);
    }
    // BlankDocument is checked even while disabled; if it never gets an action, Continue only
    // closes the dialog.
    choices_[BlankDocument]->setChecked(true);

    ContinueButton = new QPushButton(QStringLiteral("Continue..."));
    ContinueButton->setObjectName("ContinueButton");
    ContinueButton->setDefault(true);
    connect(ContinueButton, &QPushButton::clicked, this, &TStartup::ContinueClick);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 12);
    body->addWidget(group);
    body->addWidget(ContinueButton, 0, Qt::AlignRight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addLayout(body);
    // Fixed at the layout's size hint, and at least 260 px wide.
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
}

void TStartup::setAction(Choice c, std::function<void()> action)
{
    actions_[c] = std::move(action);
    // An empty function disables the choice again.
    choices_[c]->setEnabled(bool(actions_[c]));
}

void TStartup::ContinueClick()
{
    std::function<void()> action;
    // The radio buttons share one parent frame, so they are auto-exclusive and at most one is
    // checked.
    for (int i = 0; i < ChoiceCount; ++i)
        if (choices_[i]->isChecked())
            action = actions_[i];
    // The action is copied out before close() and runs after it; an empty action only closes.
    close();
    if (action)
        action();
}

} // namespace vq
