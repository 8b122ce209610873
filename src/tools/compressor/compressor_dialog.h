#pragma once
// Tools › HTML Compressor...: names a source and a target file and compresses one into the
// other.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vq {

class FileLookup;

class TCompressor : public QDialog {
    Q_OBJECT
public:
    explicit TCompressor(QWidget *parent = nullptr);

    FileLookup *Edit1;        // source, with its browse button SpeedButton1
    QLineEdit *Edit2;         // target
    QPushButton *CompressBtn; // "Com&press"
    QPushButton *Button1;     // "&Cancel"

    void CompressBtnClick();
};

// A new dialog, run modally.
void HTMLCompressor1Click(QWidget *parent);

} // namespace vq
