#pragma once
// The signature window: one stored signature, saved in "signature.vql" of the program folder.
#include <QDialog>

#include <functional>
#include <string>

class QPlainTextEdit;

namespace vq {

class TSignature : public QDialog {
    Q_OBJECT
public:
    explicit TSignature(QWidget *parent = nullptr);
    QPlainTextEdit *Memo1;
    // Loads "signature.vql" when it exists.
    void loadStored();
    // "&Ok": save to "signature.vql", hand the text to `insert`, close. Throws FileError.
    void OkClick();
    // Where "&Ok" sends the text (the main window's insertion field).
    std::function<void(const QString &)> insert;
    // The memo's text with CR LF breaks.
    QString signatureText() const;
};

} // namespace vq
