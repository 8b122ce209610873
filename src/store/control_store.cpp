/*
 * Names the store object, forwards DataStore errors to OnError when one is set, and signals just
 * before destruction.
 */
#include "store/control_store.h"

namespace vq {

ControlStore::ControlStore(QObject *parent, const QString &name) : QObject(parent)
{
    setObjectName(name);
    DataStore.OnError = [this] {
        if (OnError)
            OnError();
    };
}

ControlStore::~ControlStore() { emit goingAway(); }

} // namespace vq
