#pragma once
// A settings component placed on a window: reads and writes single named values through its
// DataStore. Edits and check boxes bound to it find it by window and name.
#include "store/data_store.h"

#include <QObject>

namespace vq {

class ControlStore : public QObject {
    Q_OBJECT
public:
    explicit ControlStore(QObject *parent = nullptr, const QString &name = QString());
    ~ControlStore() override;

    vq::DataStore DataStore;
    std::function<void()> OnError;

    QString ReadString(const QString &key) const { return DataStore.ReadString(key); }
    void WriteString(const QString &key, const QString &value) const
    {
        DataStore.WriteString(key, value);
    }
    std::int32_t ReadInteger(const QString &key) const { return DataStore.ReadInteger(key); }
    void WriteInteger(const QString &key, std::int32_t value) const
    {
        DataStore.WriteInteger(key, value);
    }
    bool ReadBool(const QString &key) const { return DataStore.ReadBool(key); }
    void WriteBool(const QString &key, bool value) const { DataStore.WriteBool(key, value); }

signals:
    // Sent while the store is still whole, so bound controls can write a last time.
    void goingAway();
};

} // namespace vq
