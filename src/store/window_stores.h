#pragma once
// The settings components of the main window and the settings window: control stores over
// "Velquint 5" > "Settings" and the main window's form saver over "Velquint 5" > "Formsaver".
// Other windows find a store by its window and name, e.g. controlStore(&frame, "ControlStore2").
#include <QString>

class QObject;

namespace vq {

class ControlStore;
class ShellPort;

void attachWindowStores(ShellPort &);

// A control store over "Velquint 5" > "Settings" with the error defaults "Error", 0 and
// `errorBool`, placed on `window` under `name`.
ControlStore *createSettingsStore(QObject *window, const QString &name, bool errorBool = false);
// The control store placed on `window` under `name`, or null.
ControlStore *controlStore(QObject *window, const QString &name);

} // namespace vq
