#pragma once
// A bar of small flat command buttons, grouped in sections, which the user may
// customise. The bar knows its items only as a table handed to it; clicking one reports
// the item's name.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QAction;
class QDialog;
class QToolButton;

namespace vq {

struct SpeedBarItem {
    QString name;    // stable identifier, stored in the layout file
    QString section; // group in the bar and in the customisation dialog
    QString caption; // hint: tooltip and status bar text
    QString text;    // what the button shows
    bool shownByDefault = false;
};

class SpeedBar : public QWidget {
    Q_OBJECT
public:
    // Raise it when item names change meaning, so older layouts are not restored.
    static constexpr int Version = 1;
    static constexpr int BarHeight = 33;
    static constexpr int BtnWidth = 24;
    static constexpr int BtnHeight = 23;

    explicit SpeedBar(QWidget *parent = nullptr);
    ~SpeedBar() override;

    // All items the bar can show; the bar then shows the default ones.
    void setItems(const QList<SpeedBarItem> &items);
    const QList<SpeedBarItem> &items() const { return items_; }
    QStringList defaultShownItems() const;

    QStringList shownItems() const { return shown_; }
    // Unknown names are ignored, a repeated name is shown once.
    void setShownItems(const QStringList &names);

    // The button of any known item (shown or not), else nullptr.
    QAbstractButton *button(const QString &name) const;
    void setItemEnabled(const QString &name, bool enabled);
    bool isItemEnabled(const QString &name) const;

    // Runs the customisation dialog modally; the application routes it through its own
    // dialog service, tests answer it. Returns the dialog's result.
    std::function<int(QDialog *)> execDialog;
    void customize();
    QAction *customizeAction() const { return customizeAction_; }

    // Layout file: Position, Width, Version, PixelsPerInch, BtnWidth, BtnHeight, Count
    // and Button1..ButtonN = "name,left,top". Other sections and keys of the file are
    // kept. Throws FileError when the file cannot be written, or cannot be read (too large,
    // not a regular file...): such a file is left as it is.
    void saveLayout(const QString &iniPath, const QString &section) const;
    // Restores the shown items (in the order of their stored top, then left) only from
    // a layout of this version or newer, made at this screen resolution. A file that cannot
    // be read leaves the defaults.
    bool restoreLayout(const QString &iniPath, const QString &section);
    int pixelsPerInch() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void itemClicked(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int indexOf(const QString &name) const;
    // Places the shown buttons in rows of the given width; returns the rows used and,
    // if wanted, the button rectangles and the separator positions.
    int flow(int width, QList<QRect> *rects, QList<QLine> *separators) const;
    void relayout();

    QList<SpeedBarItem> items_;
    QList<QToolButton *> buttons_; // parallel to items_
    QHash<QString, int> index_;
    QStringList shown_;
    QList<QLine> separators_;
    QAction *customizeAction_ = nullptr;
};

} // namespace vq
