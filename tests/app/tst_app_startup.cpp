// Program start: the language read from ./translations/user.ini under the
// working directory, the catalogue chosen and installed only when it loads,
// the application font, the centring of the window, and what the main window
// takes from the same setting.

#include "apptestsupport.h"
#include "startup.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

// Each case runs in a working directory of its own inside one temporary folder. Translators
// created in a case are kept in installed, so cleanup can remove and delete them before the next
// case. A QObject::connect warning recorded during a case fails that case.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void languageSetting_data();
    void languageSetting();
    void catalogueChoice_data();
    void catalogueChoice();
    void applicationFont();
    void showCenteredKeepsSize_data();
    void showCenteredKeepsSize();

private:
    void writeSettings(const QByteArray &content);

    QTemporaryDir tmp;
    QString startDir;
    QList<QTranslator *> installed;
};

void TestStartup::initTestCase()
{
    // The watch is installed once, before any window makes its connections.
    AppTest::installConnectWatch();
    // Test windows are created and destroyed, and closing them must not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(tmp.isValid());
    // Kept so that cleanup can move back out of the case folders.
    startDir = QDir::currentPath();
}

void TestStartup::init()
{
    // Every case gets a working directory of its own.
    const QString dir = tmp.path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction()) +
                        QLatin1Char('_') + QString::fromLatin1(QTest::currentDataTag());
    // The folder is named after the function and the data tag, for example
    // "languageSetting_missing file".
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(QDir::setCurrent(dir));
    // MainWindow writes AllData::languageIndex, so the store is reset before every case.
    AppTest::resetProcessState();
    AppTest::connectWarnings().clear();
}

void TestStartup::cleanup()
{
    // Removing each translator before deleting it leaves the application with no pointer to a
    // deleted object. The next case then starts with no catalogue installed.
    for (QTranslator *t : installed)
        QCoreApplication::removeTranslator(t);
    qDeleteAll(installed);
    installed.clear();
    QDir::setCurrent(startDir);
    // Reports every connection warning collected while the case ran.
    QVERIFY2(AppTest::connectWarnings().isEmpty(), qPrintable(AppTest::connectWarnings().join('\n')));
}

void TestStartup::writeSettings(const QByteArray &content)
{
    // The path is relative, so the file lands in the case's own working directory, where Startup
    // looks for ./translations/user.ini.
    QVERIFY(QDir().mkpath(QStringLiteral("translations")));
    QFile f(QStringLiteral("translations/user.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file closes when f goes out of scope, so the content is flushed before the case reads it
    // back.
    f.write(content);
}

void TestStartup::languageSetting_data()
{
    QTest::addColumn<bool>("haveFile");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("homeText");     // the form's home button after start
    QTest::addColumn<QString>("languageText"); // the language button

    QTest::newRow("missing file") << false << QByteArray() << 0 << QStringLiteral("主页") << QStringLiteral("中文");
    QTest::newRow("no key") << true << QByteArray("[config]\nother=1\n") << 0 << QStringLiteral("主页")
                            << QStringLiteral("中文");
    QTest::newRow("0") << true << QByteArray("[config]\nlanguage=0\n") << 0 << QStringLiteral("主页")
                       << QStringLiteral("中文");
    QTest::newRow("1") << true << QByteArray("[config]\nlanguage=1\n") << 1 << QStringLiteral("Home")
                       << QStringLiteral("English");
    // Another number loads no catalogue: source texts, but the button reads "English".
    QTest::newRow("2") << true << QByteArray("[config]\nlanguage=2\n") << 2 << QStringLiteral("主页")
                       << QStringLiteral("English");
    // A value that is not a whole integer, such as "english", "1x" or an empty value, reads as
    // language 0.
    QTest::newRow("garbage") << true << QByteArray("[config]\nlanguage=english\n") << 0 << QStringLiteral("主页")
                             << QStringLiteral("中文");
    QTest::newRow("trailing text") << true << QByteArray("[config]\nlanguage=1x\n") << 0 << QStringLiteral("主页")
                                   << QStringLiteral("中文");
    QTest::newRow("empty value") << true << QByteArray("[config]\nlanguage=\n") << 0 << QStringLiteral("主页")
                                 << QStringLiteral("中文");
    // Bytes that are not ini text at all also give language 0 and leave the file unchanged.
    QTest::newRow("not ini") << true << QByteArray("\x01\x02\xff garbage\n", 13) << 0 << QStringLiteral("主页")
                             << QStringLiteral("中文");
}

void TestStartup::languageSetting()
{
    QFETCH(bool, haveFile);
    QFETCH(QByteArray, content);
    QFETCH(int, language);
    QFETCH(QString, homeText);
    QFETCH(QString, languageText);

    if (haveFile)
        writeSettings(content);
    const QByteArray before = haveFile ? content : QByteArray();

    QCOMPARE(Startup::storedLanguage(), language);

    QTranslator *t = Startup::createTranslator(QCoreApplication::instance(), language);
    installed << t;
    // The translator is a child of the application object, and cleanup also deletes it explicitly.
    QCOMPARE(t->parent(), QCoreApplication::instance());
    // Installed exactly when a catalogue loaded: only then do texts change.
    QCOMPARE(t->isEmpty(), language != 0 && language != 1);

    {
        // The window lives in its own scope and is destroyed before the file check below, so a
        // write made while it closes would be caught.
        MainWindow w;
        w.setTranslator(t);
        // The window copies the stored number unchanged, even 2, which has no catalogue.
        QCOMPARE(AllData::languageIndex, language);
        QCOMPARE(w.findChild<QToolButton *>(QStringLiteral("toolButton_home"))->text(), homeText);
        QCOMPARE(w.findChild<QToolButton *>(QStringLiteral("toolButton_Language"))->text(), languageText);
        QVERIFY(w.connectionFailures().isEmpty());
    }

    // Nothing was written: a missing file stays missing, a present one unchanged.
    QFile f(QStringLiteral("translations/user.ini"));
    if (!haveFile) {
        // Reading the setting must create neither the file nor its folder.
        QVERIFY(!f.exists());
        QVERIFY(!QFileInfo::exists(QStringLiteral("translations")));
    } else {
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
}

void TestStartup::catalogueChoice_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("exitText");

    QTest::newRow("Chinese") << 0 << QStringLiteral(":/language/ch.qm") << QStringLiteral("是否要退出程序？");
    QTest::newRow("English") << 1 << QStringLiteral(":/language/en.qm")
                             << QStringLiteral("Do you want to exit the program?");
    // A number without a catalogue, 7 or -1, gives an empty path, so the source text is returned
    // untranslated.
    QTest::newRow("other") << 7 << QString() << QStringLiteral("是否要退出程序？");
    QTest::newRow("negative") << -1 << QString() << QStringLiteral("是否要退出程序？");
}

void TestStartup::catalogueChoice()
{
    QFETCH(int, language);
    QFETCH(QString, catalogue);
    QFETCH(QString, exitText);

    QCOMPARE(Startup::catalogueFor(language), catalogue);
    // Only a returned path is checked against the resources.
    if (!catalogue.isEmpty())
        QVERIFY(QFile::exists(catalogue));
    QTranslator *t = Startup::createTranslator(QCoreApplication::instance(), language);
    installed << t;
    // The catalogue installed here is the only one active, because cleanup removed the previous
    // case's translator.
    QCOMPARE(QCoreApplication::translate("QLabel", "是否要退出程序？"), exitText);
}

void TestStartup::applicationFont()
{
    Startup::applyApplicationFont();
    const QFont f = QApplication::font();
    // The requested family name stays on the font even where that family is not installed.
    QCOMPARE(f.family(), QStringLiteral("Microsoft YaHei"));
    QCOMPARE(f.pointSize(), 9);
    QVERIFY(!f.italic());
    QCOMPARE(f.weight(), int(QFont::Normal));
}

void TestStartup::showCenteredKeepsSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << QSize(300, 200);
    QTest::newRow("odd") << QSize(301, 199);
    // A window larger than the available area keeps its size and is still centred, so it extends
    // past the area on every side.
    QTest::newRow("larger than screen") << QSize(3000, 2000);
}

void TestStartup::showCenteredKeepsSize()
{
    QFETCH(QSize, size);
    QWidget w;
    // Without a frame, the window's geometry is the size given, so size and centre can be compared
    // directly.
    w.setWindowFlags(Qt::FramelessWindowHint);
    w.resize(size);
    Startup::showCentered(&w);
    QVERIFY(w.isVisible());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(w.geometry().size(), size);
    // The window's centre must match the centre of the primary screen's available area, not of the
    // whole screen.
    QCOMPARE(w.geometry().center(), area.center());
}

QTEST_MAIN(TestStartup)
#include "tst_app_startup.moc"
