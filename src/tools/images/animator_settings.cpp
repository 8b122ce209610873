/*
 * Reads and writes the animator's five settings through a DataStore aimed at one registry path and
 * section. load and save each build a fresh store with animatorStore, so both reach the same
 * place. The key names pair one to one between the two methods, so a field renamed in one must be
 * renamed in the other.
 */
#include "tools/images/animator_settings.h"

#include "store/data_store.h"

namespace vq {

namespace {

DataStore animatorStore()
{
    DataStore s;
    s.Registry.Path = QStringLiteral("Software\\VQ");
    s.Registry.Section = QStringLiteral("Velquint 5");
    s.ErrorStr.clear();
    return s;
}

} // namespace

// Each field comes from ReadBool or ReadString under its own key; what a key that was never
// written yields is up to DataStore.
AnimatorSettings AnimatorSettings::load()
{
    const DataStore s = animatorStore();
    AnimatorSettings a;
    a.thumbnailsShowPosition = s.ReadBool(QStringLiteral("ThumbnailsShowPosition"));
    a.flatButtons = s.ReadBool(QStringLiteral("FlatButtons"));
    a.stayOnTop = s.ReadBool(QStringLiteral("StayOnTop"));
    a.openFolder = s.ReadString(QStringLiteral("OpenFolder"));
    a.saveFolder = s.ReadString(QStringLiteral("SaveFolder"));
    return a;
}

void AnimatorSettings::save() const
{
    const DataStore s = animatorStore();
    s.WriteBool(QStringLiteral("ThumbnailsShowPosition"), thumbnailsShowPosition);
    s.WriteBool(QStringLiteral("FlatButtons"), flatButtons);
    s.WriteBool(QStringLiteral("StayOnTop"), stayOnTop);
    s.WriteString(QStringLiteral("OpenFolder"), openFolder);
    s.WriteString(QStringLiteral("SaveFolder"), saveFolder);
}

} // namespace vq
