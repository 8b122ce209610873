/*
 * Turns the raw argument list into a CommandLine. Toolkit options are stripped first, then the
 * parser handles help, version and the new-instance flag, and each remaining argument becomes an
 * absolute path. Help, version and parse errors return at once with exitNow set and the text to
 * print. Otherwise the files keep their given order.
 */
#include "program/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace vq {

namespace {

constexpr const char *Version = "5.0";

// A path or a file:// URL as an absolute local path; other URLs stay as given, so opening them
// reports the file error with the name the user typed.
QString localPath(const QString &argument, const QString &workingFolder)
{
    // The prefix test ignores case. A file URL with a host is not local and is returned unchanged.
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(argument);
        if (url.isLocalFile())
            return QDir::cleanPath(url.toLocalFile());
        return argument;
    }
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(argument));
}

// The toolkit's own options (-platform offscreen, -style fusion...) are the toolkit's business:
// they are left out here and read by the application object.
QStringList withoutToolkitOptions(const QStringList &arguments)
{
    static const QStringList withValue{
        "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
        "-style",           "-stylesheet",         "-display",       "-geometry",
        "-qwindowgeometry", "-qwindowtitle",       "-qwindowicon",   "-session"};
    static const QStringList alone{"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // Everything from "--" on, the marker included, is passed through, so the parser still
        // treats what follows as files.
        if (a == QLatin1String("--")) {
            kept += arguments.mid(i);
            break;
        }
        // Only exact matches count. An option that takes a value also drops the argument after it.
        if (withValue.contains(a)) {
            ++i;
            continue;
        }
        // arguments[0] survives too, since neither list holds it.
        if (!alone.contains(a))
            kept << a;
    }
    return kept;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments, const QString &workingFolder)
{
    CommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Velquint 5, an editor for hand-written web pages."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and quit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and quit."));
    const QCommandLineOption newInstance(
        QStringLiteral("new-instance"),
        QStringLiteral("Start a separate program instead of opening the files in a running one."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(newInstance);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Files to open: paths or file:// URLs."),
                                 QStringLiteral("[FILE...]"));
    const QString name = QStringLiteral("velquint5");

    // The parser takes the first entry as the program name, so an empty list is given one.
    if (!parser.parse(withoutToolkitOptions(arguments.isEmpty() ? QStringList{name} : arguments))) {
        result.exitNow = true;
        // Exit code 2, with the parser's message and a usage hint on standard error.
        result.exitCode = 2;
        result.err = name + QStringLiteral(": ") + parser.errorText() +
                     QStringLiteral("\nUsage: velquint5 [--new-instance] [FILE...]; "
                                    "velquint5 --help tells more.\n");
        return result;
    }
    if (parser.isSet(help)) {
        result.exitNow = true;
        QString text = parser.helpText();
        // The parser names the program by its path; the usage line reads better by name.
        text.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                     QStringLiteral("Usage: ") + name);
        result.out = text;
        return result;
    }
    if (parser.isSet(version)) {
        result.exitNow = true;
        // The output is the name, a space, the version and a newline: "velquint5 5.0".
        result.out = name + QLatin1Char(' ') + QLatin1String(Version) + QLatin1Char('\n');
        return result;
    }
    // Help and version are checked first, so they win over any files given with them.
    result.newInstance = parser.isSet(newInstance);
    for (const QString &argument : parser.positionalArguments())
        result.files << localPath(argument, workingFolder);
    return result;
}

} // namespace vq
