// Settings file: the INI helpers behind "./translations/user.ini".

#include "alldata.h"

#include <QtTest>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Every slot runs between init and cleanup, which switch the process into a fresh temporary
// directory, so the relative settings path resolves there and each test starts with no settings
// file.
class TestCoreSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyArguments_data();
    void emptyArguments();
    void missingFileReadsEmpty();
    void roundTrip();
    void failedWriteIsReported();

private:
    // Owned by the test: created in init and deleted in cleanup. Deleting it also removes the
    // directory and whatever the test wrote into it.
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
};

// Each test runs in a fresh working directory, as the program does.
void TestCoreSettings::init()
{
    m_oldCwd = QDir::currentPath();
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TestCoreSettings::cleanup()
{
    // Switch back before deleting, so the temporary directory is no longer the working directory
    // when it is removed.
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
    m_dir = nullptr;
}

void TestCoreSettings::emptyArguments_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    // Each row leaves the file, the key or both empty. Reading and writing must reject every such
    // combination.
    QTest::newRow("empty key") << QString::fromLatin1(AllData::settingsFile) << QString();
    QTest::newRow("empty file") << QString() << QStringLiteral("language");
    QTest::newRow("both empty") << QString() << QString();
}

void TestCoreSettings::emptyArguments()
{
    QFETCH(QString, file);
    QFETCH(QString, key);

    // Starting with a non-empty value proves that ReadSetting clears its output even when it
    // returns false.
    QString out = QStringLiteral("stale");
    QVERIFY(!AllData::ReadSetting(file, key, out));
    QVERIFY(out.isEmpty());

    QVERIFY(!AllData::WriteSetting(file, key, QStringLiteral("1")));
    // A rejected write must leave the working directory completely empty: no file and no
    // "translations" folder.
    QVERIFY(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestCoreSettings::missingFileReadsEmpty()
{
    QString out = QStringLiteral("stale");
    // A missing file is not an error. The read succeeds and yields an empty value.
    QVERIFY(AllData::ReadSetting(QString::fromLatin1(AllData::settingsFile), QStringLiteral("language"), out));
    QVERIFY(out.isEmpty());
    QVERIFY(!QFile::exists(QString::fromLatin1(AllData::settingsFile)));   // reading writes nothing
}

void TestCoreSettings::roundTrip()
{
    const QString file = QString::fromLatin1(AllData::settingsFile);
    // The "translations" folder does not exist yet; the write creates it.
    QVERIFY(AllData::WriteSetting(file, QStringLiteral("language"), QStringLiteral("1")));

    // The value is in the file as soon as the call returns.
    QFile f(m_dir->filePath(QStringLiteral("translations/user.ini")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // On failure, QVERIFY2 prints the file contents. The file must hold a [config] section and a
    // plain key=value line.
    QVERIFY2(text.contains("[config]") && text.contains("language=1"), text.constData());

    QString out;
    QVERIFY(AllData::ReadSetting(file, QStringLiteral("language"), out));
    QCOMPARE(out, QStringLiteral("1"));

    // A second write to the same key replaces the value instead of adding a duplicate line.
    QVERIFY(AllData::WriteSetting(file, QStringLiteral("language"), QStringLiteral("0")));
    QVERIFY(AllData::ReadSetting(file, QStringLiteral("language"), out));
    QCOMPARE(out, QStringLiteral("0"));

    // A key that is absent from an existing file also reads as success with an empty value.
    // Because out still holds "0" from the previous read, this also shows it is cleared.
    QVERIFY(AllData::ReadSetting(file, QStringLiteral("other"), out));
    QVERIFY(out.isEmpty());
}

void TestCoreSettings::failedWriteIsReported()
{
    // A plain file where the folder should be: the value cannot reach the disk.
    QFile blocker(QStringLiteral("translations"));
    // An empty file named "translations" makes it impossible to create the folder.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!AllData::WriteSetting(QString::fromLatin1(AllData::settingsFile),
                                   QStringLiteral("language"), QStringLiteral("1")));

    QString out = QStringLiteral("stale");
    // After the failed write, reading still succeeds and returns empty, so nothing was stored.
    QVERIFY(AllData::ReadSetting(QString::fromLatin1(AllData::settingsFile), QStringLiteral("language"), out));
    QVERIFY(out.isEmpty());
}

QTEST_GUILESS_MAIN(TestCoreSettings)
#include "tst_core_settings.moc"
