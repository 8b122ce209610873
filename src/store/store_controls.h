#pragma once
// An edit box and a check box whose contents persist under a key of a control store: they load
// when their window has been built (Loaded) and write on every change.
#include "store/control_store.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

#include <functional>

namespace vq {

// What both controls share: the store and key they are bound to, and writes that may fail.
// Writes that fail are reported once (not on every keystroke, nor by every control) and
// retried at the next change, when the control is destroyed and when its store goes away. A
// control whose writes went through does not write again when it is destroyed: another window
// may have stored a newer value under the same key since.
class StoreBinding {
public:
    using Writer = std::function<void(ControlStore &store, const QString &key)>;
    StoreBinding(QObject *control, Writer write) : control_(control), write_(std::move(write)) {}

    void bind(ControlStore *store, const QString &key);
    ControlStore *store() const { return store_; }
    QString key() const { return key_; }
    // The control's value changed: write it, unless it is being loaded.
    void changed();
    // Only when an earlier write failed; shows no dialog (it runs from destructors).
    void lastWrite();

    bool loading = false;

private:
    bool tryWrite(bool report);

    QObject *control_;
    Writer write_;
    QPointer<ControlStore> store_;
    QString key_;
    bool pending_ = false;
};

class StoreEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit StoreEdit(QWidget *parent = nullptr);
    ~StoreEdit() override { binding_.lastWrite(); }

    void setStore(ControlStore *store, const QString &key) { binding_.bind(store, key); }
    ControlStore *Store() const { return binding_.store(); }
    QString StoreKey() const { return binding_.key(); }
    // After the window has set the text it defines: a stored text replaces it, unless it is
    // the store's ErrorStr (what a missing value reads as).
    void Loaded();

private:
    QString copy_;
    StoreBinding binding_;
};

class StoreCheckbox : public QCheckBox {
    Q_OBJECT
public:
    explicit StoreCheckbox(const QString &text = QString(), QWidget *parent = nullptr);
    ~StoreCheckbox() override { binding_.lastWrite(); }

    void setStore(ControlStore *store, const QString &key) { binding_.bind(store, key); }
    ControlStore *Store() const { return binding_.store(); }
    QString StoreKey() const { return binding_.key(); }
    // The state the window defines becomes the store's ErrorBool, so a missing value keeps it.
    void Loaded();

private:
    bool copy_ = false;
    StoreBinding binding_;
};

} // namespace vq
