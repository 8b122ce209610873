#pragma once
// The editor's settings and the recent files, kept in "Velquint 5" > "Settings" beside the
// other stored settings.
#include "app/preferences.h"
#include "store/data_store.h"

namespace vq {

class StoredPreferences : public PreferenceStorage {
public:
    StoredPreferences();
    std::optional<QString> read(const QString &key) const override;
    // A failed write is shown once (until a write goes through again) and not thrown: the
    // setting still holds for this run.
    void write(const QString &key, const QString &value) override;

private:
    DataStore store_;
};

} // namespace vq
