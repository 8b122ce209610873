#pragma once
// The program's command line: options and the files to open, read before any window exists so
// that --help and --version work without a display.
#include <QString>
#include <QStringList>

namespace vq {

struct CommandLine {
    // Set when the program should stop at once: what to print where, and the exit code.
    bool exitNow = false;
    int exitCode = 0;
    QString out; // for standard output
    QString err; // for standard error

    bool newInstance = false; // start apart from a running program
    QStringList files;        // absolute paths, in the given order
};

// arguments[0] is the program's name. Relative paths are taken from `workingFolder`;
// file:// URLs become paths; "--" ends the options.
CommandLine parseCommandLine(const QStringList &arguments, const QString &workingFolder);

} // namespace vq
