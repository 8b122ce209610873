// The theme archives the build leaves beside the program: real zip files holding the four
// pictures the theme page names, each a GIF that decodes, and a preview for each theme.
#include "support/file_bytes.h"
#include "templates/project_pages.h"
#include "zip_entries.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTest>

using namespace vq::templates;

class TestThemeArchives : public QObject {
    Q_OBJECT
private slots:
    void archives_data()
    {
        QTest::addColumn<int>("theme");
        for (int theme = 1; theme <= Themes; ++theme)
            QTest::addRow("theme %d", theme) << theme;
    }
    void archives()
    {
        QFETCH(int, theme);
        // The build supplies the program folder path.
        const QString folder = QStringLiteral(VQ_PROGRAM_FOLDER);
        const QByteArray zip =
            vq::test::readFile(folder + '/' + QString::fromStdString(themeArchiveName(theme)));
        QVERIFY(!zip.isEmpty());
        QMap<QString, QByteArray> entries;
        // Parse errors become one test failure carrying the reader's message.
        try {
            entries = vq::test::zipEntries(zip);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        // Map keys come sorted, so this requires exactly these four names and no others.
        QCOMPARE(entries.keys(), QStringList({"banner.gif", "button.gif", "icon.gif", "line.gif"}));
        const std::string page = themePage(theme);
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            // Each picture must be named, quoted, somewhere in the theme page.
            QVERIFY(page.find("\"" + it.key().toStdString() + "\"") != std::string::npos);
            QBuffer buffer;
            buffer.setData(it.value());
            QImageReader reader(&buffer, "gif");
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(it.key() + ": " + reader.errorString()));
            // A decoded image of 1x1 or less would be only a placeholder, so both sides must
            // exceed one pixel.
            QVERIFY(image.width() > 1 && image.height() > 1);
        }
        // Previews are PNGs in a Themes subfolder, numbered like the archives.
        const QImage preview(folder +
                             QString("/Themes/preview%1.png").arg(theme, 2, 10, QChar('0')));
        QVERIFY(!preview.isNull());
    }

    // Themes differ: no two archives hold the same banner.
    void themesDiffer()
    {
        QSet<QByteArray> banners;
        for (int theme = 1; theme <= Themes; ++theme)
            banners << vq::test::zipEntries(
                vq::test::readFile(QStringLiteral(VQ_PROGRAM_FOLDER) + '/' +
                                   QString::fromStdString(themeArchiveName(theme))))["banner.gif"];
        // The set drops duplicates, so its size equals the theme count only when every banner
        // differs.
        QCOMPARE(banners.size(), Themes);
    }
};

QTEST_GUILESS_MAIN(TestThemeArchives)
#include "test_theme_archives.moc"
