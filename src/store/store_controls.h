#pragma once
// An edit box and a check box whose contents persist under a key of a control store: they load
// when their window has been built (Loaded) and write on every change.
#include "store/control_store.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

namespace vq {


// Writes that fail are reported once (not on every keystroke) and retried at the next change,
// when the control is destroyed and when its store goes away. A control whose writes went
// through does not write again when it is destroyed: another window may have stored a newer
// value under the same key since.
class StoreEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit StoreEdit(QWidget *parent = nullptr);
    ~StoreEdit() override;

    void setStore(ControlStore *store, const QString &key);
    ControlStore *Store() const { return store_; }
    QString StoreKey() const { return key_; }
    // After the window has set the text it defines: a stored text replaces it, unless it is
    // the store's ErrorStr (what a missing value reads as).
    void Loaded();

private:
    void write();
    void lastWrite();

    QPointer<ControlStore> store_;
    QString key_;
    QString copy_;
    bool loading_ = false;
    bool pending_ = false;
    bool reported_ = false;
};

class StoreCheckbox : public QCheckBox {
    Q_OBJECT
public:
    explicit StoreCheckbox(const QString &text = QString(), QWidget *parent = nullptr);
    ~StoreCheckbox() override;

    void setStore(ControlStore *store, const QString &key);
    ControlStore *Store() const { return store_; }
    QString StoreKey() const { return key_; }
    // The state the window defines becomes the store's ErrorBool, so a missing value keeps it.
    void Loaded();

private:
    void write();
    void lastWrite();

    QPointer<ControlStore> store_;
    QString key_;
    bool copy_ = false;
    bool loading_ = false;
    bool pending_ = false;
    bool reported_ = false;
};

} // namespace vq
