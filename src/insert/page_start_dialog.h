#pragma once
// Insert > HTML Start...: replaces the document with a page skeleton built from a document
// type, a title, a background image and five colours.
#include "insert/page_start.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vq {

class ColorLookupEdit;
class FileLookup;
class TFrameForm;

class ThtmlStart : public QDialog {
    Q_OBJECT
public:
    explicit ThtmlStart(TFrameForm *frame);

    QComboBox *Com;
    QLineEdit *Edit1;
    FileLookup *Edit2;
    ColorLookupEdit *c1, *c2, *c3, *c4, *c5;
    QPushButton *Button6; // "&Ok"
    QPushButton *Button7; // "&Cancel"

    // The fields, or nothing while no document type is picked from the list.
    std::optional<PageStartFields> fields() const;
    void Button6Click();

private:
    TFrameForm *frame_;
};

inline QPointer<ThtmlStart> htmlStart;

void showPageStart(TFrameForm &frame);
void Knap_StartClick(TFrameForm &frame);

} // namespace vq
