#pragma once
// An edit with a browse button. The button asks the chooser (normally the file-open dialog
// with the given filter); a chosen file's full path becomes the text. The text can also be
// typed.
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

namespace vq {

class FileLookup : public QWidget {
    Q_OBJECT
public:
    explicit FileLookup(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    QString filter() const { return filter_; }
    void setFilter(const QString &pipeFilter) { filter_ = pipeFilter; }
    QLineEdit *edit() const { return edit_; }
    QToolButton *button() const { return button_; }

    // (filter, current text) -> chosen path, or nothing when cancelled.
    std::function<std::optional<QString>(const QString &, const QString &)> chooser;
    void browse();

signals:
    void textChanged(const QString &text);

private:
    QLineEdit *edit_;
    QToolButton *button_;
    QString filter_;
};

} // namespace vq
