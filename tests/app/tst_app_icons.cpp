/*
 * Checks that an icon loaded straight from a resource path behaves like an icon built from that
 * image after it was decoded into a pixmap. The data rows cover sizes, modes and states. For each
 * row, sameAsDecoded compares the reported sizes, then the pixmaps twice, then the result of
 * painting into a padded canvas. copiesAndMissingFiles checks that a changed copy leaves its
 * source alone and that a missing file gives an icon with no pixmap.
 */
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QtTest>

// Icons made from the program's large images give the same pixels, sizes and
// answers as icons that hold the decoded image.
class TestAppIcons : public QObject
{
    Q_OBJECT

private slots:
    void sameAsDecoded_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("state");
        // Qt resource paths, so these images must be compiled into the test binary.
        const QString close = QStringLiteral(":/new/prefix1/image/Close.png");
        const QString slider = QStringLiteral(":/new/prefix1/image/slider.png");
        const QString fader = QStringLiteral(":/new/prefix1/image/Fader.png");
        QTest::newRow("close, button size") << close << QSize(20, 20) << int(QIcon::Normal) << int(QIcon::Off);
        QTest::newRow("close, focused") << close << QSize(20, 20) << int(QIcon::Active) << int(QIcon::Off);
        QTest::newRow("close, disabled") << close << QSize(28, 28) << int(QIcon::Disabled) << int(QIcon::Off);
        // No file was added for this mode and state, so both icons must fall back in the same way.
        QTest::newRow("close, other state") << close << QSize(16, 16) << int(QIcon::Selected) << int(QIcon::On);
        QTest::newRow("close, wide rect") << close << QSize(40, 17) << int(QIcon::Normal) << int(QIcon::Off);
        // The request is beyond the image's own size, so both icons must give the same actual size
        // and pixels.
        QTest::newRow("close, larger than image") << close << QSize(600, 600) << int(QIcon::Normal) << int(QIcon::Off);
        // A zero size must behave the same way in both icons; the painting helper still makes a
        // valid canvas for it.
        QTest::newRow("close, empty") << close << QSize(0, 0) << int(QIcon::Normal) << int(QIcon::Off);
        QTest::newRow("slider handle") << slider << QSize(23, 23) << int(QIcon::Normal) << int(QIcon::Off);
        QTest::newRow("fader handle") << fader << QSize(30, 48) << int(QIcon::Normal) << int(QIcon::Off);
    }

    void sameAsDecoded()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(int, mode);
        QFETCH(int, state);
        // Modes and states are kept as int in the data table and turned back into the enums here.
        const auto m = QIcon::Mode(mode);
        const auto s = QIcon::State(state);
        const QImage image(file);
        QVERIFY(!image.isNull());
        const QIcon decoded(QPixmap::fromImage(image));
        const QIcon icon(file);
        // Clearing the shared cache makes the first pass below decode the file again instead of
        // reusing pixmaps from an earlier row.
        QPixmapCache::clear();

        QCOMPARE(icon.isNull(), false);
        QCOMPARE(icon.actualSize(size, m, s), decoded.actualSize(size, m, s));
        QCOMPARE(icon.availableSizes(m, s), decoded.availableSizes(m, s));
        // The second pass gets what the icon kept from the first, so keeping the pixmap must not
        // change its size or pixels.
        for (int pass = 0; pass < 2; ++pass) { // decoded, then kept
            const QImage got = icon.pixmap(size, m, s).toImage();
            const QImage want = decoded.pixmap(size, m, s).toImage();
            QCOMPARE(got.size(), want.size());
            // Both sides are converted to one format, so only a difference in pixels fails, not
            // the storage format.
            QCOMPARE(got.convertToFormat(QImage::Format_ARGB32), want.convertToFormat(QImage::Format_ARGB32));
        }

        // Painted into a rectangle, as a style sheet's image is.
        auto painted = [&](const QIcon &i) {
            // The canvas is the requested size plus 6 by 4 pixels of border, with at least 1 by 1
            // inside: a 20x20 request gives 26x24, and 0x0 gives 7x5.
            QImage out(size.expandedTo(QSize(1, 1)) + QSize(6, 4), QImage::Format_ARGB32_Premultiplied);
            // A white fill gives both canvases the same background wherever the icon leaves pixels
            // transparent.
            out.fill(Qt::white);
            QPainter p(&out);
            i.paint(&p, QRect(QPoint(3, 2), size), Qt::AlignCenter, m, s);
            return out;
        };
        QCOMPARE(painted(icon), painted(decoded));
    }

    // A copy that is changed keeps the original as it was; a missing file makes
    // an icon that draws nothing.
    void copiesAndMissingFiles()
    {
        const QString close = QStringLiteral(":/new/prefix1/image/Close.png");
        QIcon icon(close);
        QIcon copy = icon;
        // QIcon is implicitly shared, so adding a file to the copy must detach it from the
        // original.
        copy.addFile(QStringLiteral(":/new/prefix1/image/slider.png"), QSize(), QIcon::Normal, QIcon::On);
        QCOMPARE(icon.availableSizes(QIcon::Normal, QIcon::On), QList<QSize>());
        // The copy reports the slider image's size for Normal/On and still the close image's size
        // for Normal/Off.
        QCOMPARE(copy.availableSizes(QIcon::Normal, QIcon::On), QList<QSize>{QSize(222, 222)});
        QCOMPARE(copy.availableSizes(QIcon::Normal, QIcon::Off), QList<QSize>{QSize(512, 512)});
        // The untouched original still draws exactly what an icon made from a pixmap of the same
        // file draws.
        QCOMPARE(icon.pixmap(20, 20).toImage(), QIcon(QPixmap(close)).pixmap(20, 20).toImage());

        // This path names no resource, so the pixmap comes back null.
        QVERIFY(QIcon(QStringLiteral(":/new/prefix1/image/none.png")).pixmap(20, 20).isNull());
    }
};

QTEST_MAIN(TestAppIcons)
#include "tst_app_icons.moc"
