#pragma once
// "Customize Speed Bar": choose which items the speed bar shows and in which order.
// Everything its buttons do is also a public method, so the dialog can be driven
// without running it modally.
#include "widgets/speed_bar.h"

#include <QDialog>

class QDialogButtonBox;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vq {

class SpeedBarCustomizeDialog : public QDialog {
    Q_OBJECT
public:
    SpeedBarCustomizeDialog(const QList<SpeedBarItem> &items, const QStringList &shown,
                            QWidget *parent = nullptr);

    // The list as the user left it (applied by the bar on OK).
    QStringList shownItems() const;

    // Selections; each returns false for an unknown name.
    bool selectSection(const QString &section);
    bool selectCommand(const QString &name); // switches to the command's section
    bool selectShown(const QString &name);
    QString currentSection() const;
    QString currentCommand() const;
    QString currentShown() const;
    // Names of the commands listed for the current section.
    QStringList listedCommands() const;

    // What the buttons do. Add puts the chosen command after the chosen shown item (at
    // the end when none is chosen); a command already on the bar is not added twice.
    void addCommand();
    void removeShown();
    void moveUp();
    void moveDown();
    void resetToDefaults();

    QPushButton *addButton() const { return addButton_; }
    QPushButton *removeButton() const { return removeButton_; }
    QPushButton *upButton() const { return upButton_; }
    QPushButton *downButton() const { return downButton_; }
    QPushButton *resetButton() const { return resetButton_; }
    QDialogButtonBox *buttonBox() const { return buttonBox_; }

private:
    const SpeedBarItem *item(const QString &name) const;
    void fillCommands();
    void fillShown(const QStringList &names, const QString &current);
    void markCommands();
    void updateButtons();
    QTreeWidgetItem *rowOf(QTreeWidget *tree, const QString &name) const;

    QList<SpeedBarItem> items_;
    QListWidget *sections_ = nullptr;
    QTreeWidget *commands_ = nullptr;
    QTreeWidget *shown_ = nullptr;
    QPushButton *addButton_ = nullptr;
    QPushButton *removeButton_ = nullptr;
    QPushButton *upButton_ = nullptr;
    QPushButton *downButton_ = nullptr;
    QPushButton *resetButton_ = nullptr;
    QDialogButtonBox *buttonBox_ = nullptr;
};

} // namespace vq
