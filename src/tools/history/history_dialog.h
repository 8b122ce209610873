#pragma once
// "IE History -> URL ": the browsers' history as a tree of periods, sites and pages; pointing at
// a page fills the link's description and address, "&Ok" inserts the link.
#include "tools/history/history_tree.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vq {

class ShellPort;
class TreeScrollPanel;

class TIETOURL : public QDialog {
    Q_OBJECT
public:
    explicit TIETOURL(ShellPort &shell);

    QTreeWidget *Tree3;
    TreeScrollPanel *Panel1;
    QPlainTextEdit *Memo1; // hidden: the info text of the node pointed at
    QLineEdit *Edit1;      // Description
    QLineEdit *Edit2;      // URL
    QPushButton *Button1;  // &Ok
    QPushButton *Button2;  // &Cancel

    // Fills the tree, everything collapsed and the first node selected.
    void fill(const QList<HistoryPeriod> &periods);
    // The hint request: fills Memo1 and Edit1 from the node and returns its tool tip.
    QString Tree3Hint(QTreeWidgetItem *item);
    void Memo1Change();
    void Button1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void shortenTitles();

    ShellPort &shell_;
};

void IEHistoryURL1Click(ShellPort &shell);

} // namespace vq
