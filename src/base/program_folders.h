#pragma once
// Where the program keeps its own files. Resolved once per run:
// - program folder: $VELQUINT_HOME, else the executable's folder when writable, else a
//   per-user data folder seeded from the files shipped beside the executable;
// - configuration folder (settings, speed bar layout): $VELQUINT_CONFIG, else the user's
//   configuration folder.
#include <QString>

namespace vq {

class ProgramFolders {
public:
    static QString home();
    static QString config();
    static QString homeFile(const QString &name) { return home() + '/' + name; }
    static QString configFile(const QString &name) { return config() + '/' + name; }
    // Forget the resolved folders (tests that change the environment).
    static void reset();
};

} // namespace vq
