#pragma once
// The settings window: "Left Panel" and the hidden "Keyword" box. Both start checked at every
// run; every open document window follows a change at once.
#include <QDialog>

class QCheckBox;

namespace vq {

class TSettings : public QDialog {
    Q_OBJECT
public:
    explicit TSettings(QWidget *parent = nullptr);
    QCheckBox *LeftPanel;
    QCheckBox *Keyword;
    bool leftPanel() const;
    bool keyword() const;
signals:
    void changed();
};

} // namespace vq
