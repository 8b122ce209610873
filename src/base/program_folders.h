#pragma once
// Where the program keeps its own files. Resolved once per run:
// - program folder: $VELQUINT_HOME; else, when the program runs from an installed layout
//   (bin/ beside share/velquint5/), a per-user data folder seeded from the installed data;
//   else the executable's folder when writable, else the per-user data folder seeded from the
//   files shipped beside the executable;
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
    // A shipped, read-only file (the help, samples): the program folder's copy when it has one,
    // else the installed one, else the one beside the executable; empty when none exists.
    static QString dataFile(const QString &relativePath);
    // Where an installed program finds its shipped data; the folder exists only when the
    // program runs from an installed layout.
    static QString installedData();
    // Forget the resolved folders (tests that change the environment). A test may also say
    // where the executable lives, to stand for a build tree or an installed layout.
    static void reset(const QString &executableFolder = QString());
};

} // namespace vq
