#pragma once
// The find and replace dialogs of a document window. Both are modeless; the document window
// acts on their signals.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vq {

class TFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget *parent = nullptr);
    QString findText() const;
    void setFindText(const QString &text);
    bool down() const;
    bool wholeWord() const;
    bool matchCase() const;
    QLineEdit *FindEdit;
    QCheckBox *WholeWord;
    QCheckBox *MatchCase;
    QRadioButton *Up;
    QRadioButton *Down;
    QPushButton *FindNextButton;
signals:
    void findNext();
};

class TReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit TReplaceDialog(QWidget *parent = nullptr);
    QString findText() const;
    QString replaceText() const;
    QLineEdit *FindEdit;
    QLineEdit *ReplaceEdit;
    QCheckBox *WholeWord;
    QCheckBox *MatchCase;
    QPushButton *ReplaceButton;
    QPushButton *ReplaceAllButton;
signals:
    void replace();
    void replaceAll();
};

} // namespace vq
