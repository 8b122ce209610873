/*
 * Checks that EditorPreferences survives a write and read through MemoryPreferenceStorage, with
 * each damaged value falling back to its own default. It also checks that RecentFiles keeps the
 * newest paths first, without repeats, up to kMax.
 */
#include "app/preferences.h"

#include <QtTest>

using namespace vq;

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void editorPreferencesRoundTripAndIgnoreBadValues()
    {
        MemoryPreferenceStorage s;
        QCOMPARE(EditorPreferences::read(s), EditorPreferences{}); // nothing stored: defaults

        // The fields are font family, font size, tab width, keepIndentation and newDocumentsLf.
        EditorPreferences p{"DejaVu Sans Mono", 13, 4, true, true};
        p.write(s);
        QCOMPARE(EditorPreferences::read(s), p);

        // Hand-edited or damaged values keep the defaults, one by one.
        s.write("EditorFontSize", "999");
        s.write("TabWidth", "0");
        s.write("KeepIndentation", "yes");
        const EditorPreferences q = EditorPreferences::read(s);
        QCOMPARE(q.fontFamily, QString("DejaVu Sans Mono"));
        // An out-of-range size falls back to the default of 0, while the family stored earlier
        // survives.
        QCOMPARE(q.fontSize, 0);
        QCOMPARE(q.tabWidth, 8);
        QCOMPARE(q.keepIndentation, false);
        QCOMPARE(q.newDocumentsLf, true);
    }

    void recentFilesKeepTheNewestTenWithoutRepeats()
    {
        RecentFiles r;
        for (int i = 1; i <= 12; ++i)
            r.add(QStringLiteral("/w/%1.htm").arg(i));
        QCOMPARE(r.paths().size(), RecentFiles::kMax);
        QCOMPARE(r.paths().first(), QString("/w/12.htm"));
        // Twelve adds with the newest first: paths 1 and 2 drop off the end, leaving 12 down to 3.
        QCOMPARE(r.paths().last(), QString("/w/3.htm"));
        r.add("/w/5.htm"); // again: moves to the top, once
        QCOMPARE(r.paths().first(), QString("/w/5.htm"));
        QCOMPARE(r.paths().count("/w/5.htm"), 1);
        r.remove("/w/12.htm");
        // Ten entries minus the removed one leaves nine.
        QCOMPARE(r.paths().size(), 9);

        MemoryPreferenceStorage s;
        r.write(s);
        RecentFiles back;
        back.read(s);
        QCOMPARE(back.paths(), r.paths()); // the emptied tenth slot reads as nothing
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "test_preferences.moc"
