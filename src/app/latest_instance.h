#pragma once
// The latest instance of a dialog kind. Builders clicked by name read their dialog's fields
// through it, so only the latest instance of a kind is ever read again.
#include "app/ui_services.h"

#include <QHash>
#include <QPointer>
#include <QString>

namespace vq {

template <class Dialog>
class LatestInstance {
public:
    // The latest live instance under `key`, or null.
    static Dialog *get(const QString &key = {}) { return instances().value(key); }
    // `dialog` becomes the latest; the instance it replaces is deleted later.
    static void set(Dialog *dialog, const QString &key = {})
    {
        QPointer<Dialog> &slot = instances()[key];
        if (slot && slot != dialog)
            slot->deleteLater();
        slot = dialog;
    }

private:
    static QHash<QString, QPointer<Dialog>> &instances()
    {
        static QHash<QString, QPointer<Dialog>> h;
        return h;
    }
};

// Runs `dialog` modally as the latest of its kind and deletes it afterwards.
template <class Dialog>
void execAsLatest(Dialog *dialog, const QString &key = {})
{
    QPointer<Dialog> guard = dialog;
    LatestInstance<Dialog>::set(dialog, key);
    ui().exec(dialog);
    if (guard)
        guard->deleteLater();
}

} // namespace vq
