#pragma once
// The settings window: "Left Panel" and the hidden "Keyword" box, which start checked at every
// run, and the editor's font, tab width, indentation and line breaks for new documents, which
// are stored. Every open document window follows a change at once.
#include "app/preferences.h"

#include <QDialog>
#include <QFont>

class QCheckBox;
class QFontComboBox;
class QSpinBox;

namespace vq {

class TSettings : public QDialog {
    Q_OBJECT
public:
    explicit TSettings(QWidget *parent = nullptr);
    QCheckBox *LeftPanel;
    QCheckBox *Keyword;
    QFontComboBox *EditorFont;
    QSpinBox *EditorFontSize;
    QSpinBox *TabWidth;
    QCheckBox *KeepIndentation;
    QCheckBox *NewDocumentsLF;
    bool leftPanel() const;
    bool keyword() const;
    // The editor choices as the controls show them; the desktop's fixed-width font at its
    // size reads as the default (empty family, size 0).
    EditorPreferences preferences() const;
    // Shows `p` without sending changed().
    void setPreferences(const EditorPreferences &p);
signals:
    void changed();

private:
    QString defaultFamily_; // the family the font list shows for the desktop's fixed font
};

// The font of the document windows for these choices.
QFont editorFontFor(const EditorPreferences &p);

} // namespace vq
