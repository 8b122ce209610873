#include "app/settings_form.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

TSettings::TSettings(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("Settings");
    setWindowTitle(QStringLiteral("Settings"));
    LeftPanel = new QCheckBox(QStringLiteral("Left Panel"));
    LeftPanel->setObjectName("LeftPanel");
    LeftPanel->setChecked(true);
    Keyword = new QCheckBox(QStringLiteral("Keyword"));
    Keyword->setObjectName("Keyword");
    Keyword->setChecked(true);
    Keyword->setVisible(false);
    connect(LeftPanel, &QCheckBox::toggled, this, &TSettings::changed);
    connect(Keyword, &QCheckBox::toggled, this, &TSettings::changed);

    auto *close = new QPushButton(QStringLiteral("&Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LeftPanel);
    layout->addWidget(Keyword);
    layout->addStretch();
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(220, 110);
}

bool TSettings::leftPanel() const { return LeftPanel->isChecked(); }
bool TSettings::keyword() const { return Keyword->isChecked(); }

} // namespace vq
