#include "store/store_controls.h"

#include "app/error_dialog.h"
#include "store/control_store.h"

namespace vq {

void StoreBinding::bind(ControlStore *store, const QString &key)
{
    if (store_)
        store_->disconnect(control_);
    store_ = store;
    key_ = key;
    if (store)
        QObject::connect(store, &ControlStore::goingAway, control_, [this] { lastWrite(); });
}

void StoreBinding::changed()
{
    if (loading || !store_)
        return; // the value the window defines before it binds the control
    pending_ = !tryWrite(true);
}

void StoreBinding::lastWrite()
{
    if (pending_ && store_)
        pending_ = !tryWrite(false);
}

// The first failure of a run of failures is shown in the error dialog, whichever control
// meets it first.
bool StoreBinding::tryWrite(bool report)
{
    try {
        write_(*store_, key_);
        return true;
    } catch (const std::exception &e) {
        if (report && DataStore::isNewWriteFailure(e))
            reportError(e);
        return false;
    }
}

StoreEdit::StoreEdit(QWidget *parent)
    : QLineEdit(parent),
      binding_(this, [this](ControlStore &s, const QString &key) { s.WriteString(key, copy_); })
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        copy_ = text;
        binding_.changed();
    });
}

void StoreEdit::Loaded()
{
    copy_ = text();
    ControlStore *store = binding_.store();
    if (!store)
        return;
    const QString stored = store->ReadString(binding_.key());
    if (stored != store->DataStore.ErrorStr) {
        binding_.loading = true;
        setText(stored);
        binding_.loading = false;
    }
    // A field opens showing where its text starts; setText left the caret (and view) at the end.
    setCursorPosition(0);
}

StoreCheckbox::StoreCheckbox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent),
      binding_(this, [this](ControlStore &s, const QString &key) { s.WriteBool(key, copy_); })
{
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        copy_ = on;
        binding_.changed();
    });
}

void StoreCheckbox::Loaded()
{
    copy_ = isChecked();
    ControlStore *store = binding_.store();
    if (!store)
        return;
    store->DataStore.ErrorBool = isChecked();
    const bool stored = store->ReadBool(binding_.key());
    binding_.loading = true;
    setChecked(stored);
    binding_.loading = false;
    copy_ = stored;
}

} // namespace vq
