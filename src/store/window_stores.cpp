/*
 * Creates the settings components of the main window and the settings window. These are named
 * control stores and a form saver, all kept in the per-user registry key "Velquint 5", plus the
 * stored preferences handed to the shell. controlStore finds a store again by looking among its
 * window's direct children for the given name.
 */
#include "store/window_stores.h"

#include "app/shell_ports.h"
#include "store/control_store.h"
#include "store/form_saver.h"
#include "store/stored_preferences.h"

#include <QWidget>

namespace vq {

namespace {
// Sets the registry place and the error defaults "Error" and 0; each caller sets ErrorBool itself.
void configure(DataStore &s, const QString &section)
{
    s.Datatype = sRegistry;
    s.Registry.Rootkey = hkeyCurrentUser;
    s.Registry.Path = QStringLiteral("Velquint 5");
    s.Registry.Section = section;
    s.ErrorStr = QStringLiteral("Error");
    s.ErrorInt = 0;
}
} // namespace

ControlStore *createSettingsStore(QObject *window, const QString &name, bool errorBool)
{
    auto *store = new ControlStore(window, name);
    configure(store->DataStore, QStringLiteral("Settings"));
    store->DataStore.ErrorBool = errorBool;
    // Not used: the stores keep to the registry.
    store->DataStore.Inifile.Filename = QStringLiteral("velquint.ini");
    store->DataStore.Inifile.Section = QStringLiteral("TagChooser");
    return store;
}

ControlStore *controlStore(QObject *window, const QString &name)
{
    return window ? window->findChild<ControlStore *>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

void attachWindowStores(ShellPort &frame)
{
    createSettingsStore(frame.widget(), QStringLiteral("ControlStore1"));
    // ControlStore2 reads a missing boolean as true.
    ControlStore *ftp = createSettingsStore(frame.widget(), QStringLiteral("ControlStore2"), true);
    ftp->DataStore.Inifile.Filename = QStringLiteral("MyFile.ini");
    ftp->DataStore.Inifile.Section = QStringLiteral("MySection");
    // The settings window's store is created only when the shell has that window.
    if (QWidget *settings = frame.settingsWindow())
        createSettingsStore(settings, QStringLiteral("ControlStore1"));

    auto *saver = new FormSaver(frame.widget(), QStringLiteral("FormSaver1"));
    configure(saver->FormStore, QStringLiteral("Formsaver"));
    saver->FormStore.ErrorBool = false;
    saver->FormStore.Inifile.Filename = QStringLiteral("velquint5.ini");
    saver->FormStore.Inifile.Section = QStringLiteral("position");
    // With controls off, only the windows' own geometry, state and visibility are kept.
    saver->StoreControls = false;

    frame.usePreferenceStorage(std::make_unique<StoredPreferences>());
}

} // namespace vq
