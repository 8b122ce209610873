#include "store/stored_preferences.h"

#include "app/error_dialog.h"

namespace vq {

namespace {
// What a read of a missing value gives: no path, font name or number looks like it.
const QString kMissing = QStringLiteral("\x01missing");
} // namespace

StoredPreferences::StoredPreferences()
{
    store_.Datatype = sRegistry;
    store_.Registry.Rootkey = hkeyCurrentUser;
    store_.Registry.Path = QStringLiteral("Velquint 5");
    store_.Registry.Section = QStringLiteral("Settings");
    store_.ErrorStr = kMissing;
}

std::optional<QString> StoredPreferences::read(const QString &key) const
{
    const QString value = store_.ReadString(key);
    if (value == kMissing)
        return std::nullopt;
    return value;
}

void StoredPreferences::write(const QString &key, const QString &value)
{
    try {
        store_.WriteString(key, value);
    } catch (const std::exception &e) {
        if (DataStore::isNewWriteFailure(e))
            reportError(e);
    }
}

} // namespace vq
