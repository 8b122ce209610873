#include "store/store_controls.h"

#include "app/error_dialog.h"
#include "store/control_store.h"

namespace vq {

namespace {
// Runs a write; returns whether it went through. The first failure of a run of failures is
// shown in the error dialog.
template <class F> bool tryWrite(F &&f, bool &reported, bool report = true)
{
    try {
        f();
        reported = false;
        return true;
    } catch (const std::exception &e) {
        if (report && !reported) {
            reported = true;
            reportError(e);
        }
        return false;
    }
}
} // namespace

StoreEdit::StoreEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        copy_ = text;
        if (!loading_)
            write();
    });
}

StoreEdit::~StoreEdit() { lastWrite(); }

void StoreEdit::setStore(ControlStore *store, const QString &key)
{
    if (store_)
        store_->disconnect(this);
    store_ = store;
    key_ = key;
    if (store)
        connect(store, &ControlStore::goingAway, this, &StoreEdit::lastWrite);
}

void StoreEdit::Loaded()
{
    copy_ = text();
    if (!store_)
        return;
    const QString stored = store_->ReadString(key_);
    if (stored != store_->DataStore.ErrorStr) {
        loading_ = true;
        setText(stored);
        loading_ = false;
    }
}

void StoreEdit::write()
{
    if (!store_)
        return; // the text the window defines before it binds the edit
    const QString text = copy_;
    pending_ = !tryWrite([&] { store_->WriteString(key_, text); }, reported_);
}

void StoreEdit::lastWrite()
{
    if (!pending_ || !store_)
        return;
    const QString text = copy_;
    // No dialog from a destructor: the value was already reported as not written.
    pending_ = !tryWrite([&] { store_->WriteString(key_, text); }, reported_, false);
}

StoreCheckbox::StoreCheckbox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        copy_ = on;
        if (!loading_)
            write();
    });
}

StoreCheckbox::~StoreCheckbox() { lastWrite(); }

void StoreCheckbox::setStore(ControlStore *store, const QString &key)
{
    if (store_)
        store_->disconnect(this);
    store_ = store;
    key_ = key;
    if (store)
        connect(store, &ControlStore::goingAway, this, &StoreCheckbox::lastWrite);
}

void StoreCheckbox::Loaded()
{
    copy_ = isChecked();
    if (!store_)
        return;
    store_->DataStore.ErrorBool = isChecked();
    const bool stored = store_->ReadBool(key_);
    loading_ = true;
    setChecked(stored);
    loading_ = false;
    copy_ = stored;
}

void StoreCheckbox::write()
{
    if (!store_)
        return;
    const bool on = copy_;
    pending_ = !tryWrite([&] { store_->WriteBool(key_, on); }, reported_);
}

void StoreCheckbox::lastWrite()
{
    if (!pending_ || !store_)
        return;
    const bool on = copy_;
    pending_ = !tryWrite([&] { store_->WriteBool(key_, on); }, reported_, false);
}

} // namespace vq
