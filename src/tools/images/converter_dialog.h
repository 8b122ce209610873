#pragma once
// What the three converters share: the strip, an input file with its browse button, a target
// below it, "&Ok" and "&Cancel", and the reporting of their outcome.
#include <QDialog>

#include <exception>
#include <functional>

class QGridLayout;
class QPushButton;

namespace vq {

class FileLookup;

class ImageConverterDialog : public QDialog {
    Q_OBJECT
public:
    FileLookup *InputEdit;
    QPushButton *OkBtn;
    QPushButton *CancelBtn;

    virtual void OkBtnClick() = 0;

protected:
    // `inputFilter` in the pipe form of the file dialogs.
    ImageConverterDialog(const QString &caption, const QString &inputFilter, QWidget *parent);
    // Rows added under the input, label beside field.
    void addRow(const QString &label, QWidget *field);
    void addWide(QWidget *field);
    // A FileLookup that asks the save dialog.
    static FileLookup *makeTargetLookup(const QString &filter, const QString &suffix);

    // "text" in the message box captioned "Velquint 5".
    static void tell(const QString &text, bool failed = false);
    // Runs the conversion: a codec error is told as "<failure> = %d [%s]", a file error shows in
    // the error dialog, success tells `success`.
    void convert(const std::function<void()> &work, const QString &success, const QString &failure);

private:
    QGridLayout *rows_;
};

} // namespace vq
