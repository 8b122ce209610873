#pragma once
// What the animator keeps between runs: its three check boxes and the last folders of its
// open and save dialogs, in the per-user store under "Software\VQ\Velquint 5".
#include <QString>

namespace vq {

struct AnimatorSettings {
    bool thumbnailsShowPosition = false;
    bool flatButtons = false;
    bool stayOnTop = false;
    QString openFolder;
    QString saveFolder;

    static AnimatorSettings load();
    // Throws FileError when the store cannot be written.
    void save() const;
};

} // namespace vq
