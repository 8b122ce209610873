#pragma once
// Records the geometry of every window of the application when its owner window closes, and
// puts the windows back when the owner is shown. Keys: the window's class name followed by
// "_WindowState" (1 minimised, 2 normal, 3 maximised), "_Width", "_Height", "_Top", "_Left"
// and "_Visible"; controls (with StoreControls) by their object name, without the state.
#include "store/data_store.h"

#include <QObject>
#include <QRect>

#include <optional>

class QWidget;

namespace vq {

class FormSaver : public QObject {
    Q_OBJECT
public:
    explicit FormSaver(QWidget *owner, const QString &name = QString());

    vq::DataStore FormStore;
    bool StoreSize = true;
    bool StoreLocation = true;
    bool StoreState = true;
    bool StoreVisible = true;
    bool StoreControls = true;
    std::function<void()> OnStore;
    std::function<bool(QWidget *)> OnStoreControl; // false leaves the control out
    std::function<void()> OnRestore;

    void Store();
    void Restore();

    // The windows the saver covers: the application's own top-level windows (not menus,
    // tips or the toolkit's stock dialogs), the owner first.
    QList<QWidget *> windows() const;
    static QString windowClassName(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void storeWindow(QWidget *w);
    void restoreWindow(QWidget *w);
    void storeControls(QWidget *parent);
    void restoreControls(QWidget *parent);

    QWidget *owner_;
    std::optional<QRect> normalBounds_; // the owner's, at its last minimise or maximise
};

} // namespace vq
