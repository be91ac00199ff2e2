// The firmware updater window: the file choice, the start without a file, the
// port it picks, the close refusal, the boxes and their texts per language,
// and a whole update through the window against a fake boot loader.

#include "alldata.h"
#include "fakebootloader.h"
#include "serialportlister.h"
#include "updatedialog.h"
#include "updatethread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <atomic>
#include <functional>

Q_DECLARE_METATYPE(PortEntry)

class UpdateDialogTestAccess
{
public:
    static UpdateThread *worker(UpdateDialog *d) { return d->worker; }
};

namespace {

struct FixedLister : SerialPortLister
{
    QList<PortEntry> list;
    QList<PortEntry> ports() const override { return list; }
};

// Answers every modal message box with OK, recording what it showed and the
// window's state at that moment.
class Boxes
{
public:
    struct Seen
    {
        QString title;
        QString text;
        int bar;
        bool enabled;
        bool portFree;
    };

    Boxes(UpdateDialog *dialog, QString port = QString())
    {
        QObject::connect(&timer, &QTimer::timeout, [this, dialog, port] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            bool free = false;
            if (!port.isEmpty()) {
                QSerialPort probe(port);
                free = probe.open(QIODevice::ReadWrite);
            }
            seen.append({box->windowTitle(), box->text(), dialog->findChild<QProgressBar *>("progressBar")->value(),
                         dialog->isEnabled(), free});
            box->button(QMessageBox::Ok)->click();
        });
        timer.start(5);
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Seen &s : seen)
            out << s.text;
        return out;
    }

    QList<Seen> seen;

private:
    QTimer timer;
};

// Runs `act` on the file dialog once it shows, from the event loop.
void onFileDialog(std::function<void(QFileDialog *)> act)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto *fd = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!fd || !fd->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(fd);
    });
    timer->start(5);
}

QString zh(const char *text) { return QString::fromUtf8(text); }

} // namespace

class TestUpdateDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noFileChosen();
    void portChoice_data();
    void portChoice();
    void closeRefusal_data();
    void closeRefusal();
    void errorTexts_data();
    void errorTexts();
    void texts_data();
    void texts();
    void completionShownOnce();
    void wholeUpdate();
    void destroyedWhileUpdating();

private:
    QString writeFile(const QString &name, const QByteArray &content);
    // Starts an update through the window against a device that never answers,
    // and returns once the device has seen the first request.
    bool startUnanswered(FakeBootloader &device);

    QProgressBar *bar() const { return dialog->findChild<QProgressBar *>("progressBar"); }
    QLabel *path() const { return dialog->findChild<QLabel *>("label_address"); }
    QPushButton *button(const char *name) const { return dialog->findChild<QPushButton *>(name); }

    QTemporaryDir tmp;
    FixedLister lister;
    UpdateDialog *dialog = nullptr;
};

void TestUpdateDialog::initTestCase()
{
    QVERIFY(tmp.isValid());
    SerialPortLister::setInstance(&lister);
}

void TestUpdateDialog::init()
{
    AllData::languageIndex = 0;
    lister.list.clear();
    dialog = new UpdateDialog;
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
}

QString TestUpdateDialog::writeFile(const QString &name, const QByteArray &content)
{
    const QString file = tmp.filePath(name);
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return QString();
    return file;
}

bool TestUpdateDialog::startUnanswered(FakeBootloader &device)
{
    if (!device.start())
        return false;
    device.setSilent(true);
    lister.list = {{device.portName(), QStringLiteral("USB-SERIAL CH340 (COM3)")}};
    path()->setText(writeFile(QStringLiteral("abc.bin"), "abc"));
    QSignalSpy frames(&device, &FakeBootloader::frameReceived);
    button("updata")->click();
    return frames.wait(5000);
}

void TestUpdateDialog::cleanup()
{
    delete dialog;      // stops the worker's thread
    dialog = nullptr;
}

// Cancelling the file dialog empties the path; a start without a path only
// asks for a file.
void TestUpdateDialog::noFileChosen()
{
    QSignalSpy starts(dialog, &UpdateDialog::ReadyWrite);
    path()->setText(QStringLiteral("/earlier/choice.bin"));
    QString caption;
    QStringList filters;
    onFileDialog([&](QFileDialog *fd) {
        caption = fd->windowTitle();
        filters = fd->nameFilters();
        fd->reject();
    });
    button("file_select")->click();
    QCOMPARE(caption, zh("打开数据"));
    QCOMPARE(filters, QStringList{QStringLiteral("Sable Files()")});
    QCOMPARE(path()->text(), QString());

    Boxes boxes(dialog);
    button("updata")->click();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, zh("更新"));
    QCOMPARE(boxes.seen.first().text, zh("请先选择更新文件!"));
    QCOMPARE(starts.size(), 0);
    QVERIFY(dialog->isEnabled());
}

// The port is the last one listed whose description holds "CH340" (case
// matters); a start that finds none keeps the port of the start before.
void TestUpdateDialog::portChoice_data()
{
    QTest::addColumn<QList<PortEntry>>("first");
    QTest::addColumn<QString>("firstPort");
    QTest::addColumn<QList<PortEntry>>("second");
    QTest::addColumn<QString>("secondPort");

    const PortEntry com1{"pts-none-0", "Communications Port (COM1)"};
    const PortEntry ch1{"pts-none-1", "USB-SERIAL CH340 (COM3)"};
    const PortEntry ch2{"pts-none-2", "USB-SERIAL CH340 (COM4)"};
    const PortEntry lower{"pts-none-3", "usb-serial ch340 (COM5)"};
    QTest::newRow("last CH340 wins") << QList<PortEntry>{com1, ch1, ch2, lower} << "pts-none-2"
                                     << QList<PortEntry>{} << "pts-none-2";
    QTest::newRow("none, then one") << QList<PortEntry>{com1, lower} << ""
                                    << QList<PortEntry>{ch1, com1} << "pts-none-1";
}

void TestUpdateDialog::portChoice()
{
    QFETCH(QList<PortEntry>, first);
    QFETCH(QString, firstPort);
    QFETCH(QList<PortEntry>, second);
    QFETCH(QString, secondPort);

    const QString file = writeFile(QStringLiteral("abc.bin"), "abc");
    path()->setText(file);
    QSignalSpy starts(dialog, &UpdateDialog::ReadyWrite);
    Boxes boxes(dialog);

    const QList<QList<PortEntry>> lists{first, second};
    const QStringList expected{firstPort, secondPort};
    for (int i = 0; i < 2; ++i) {
        lister.list = lists.at(i);
        button("updata")->click();
        QVERIFY(!dialog->isEnabled());
        QCOMPARE(starts.size(), i + 1);
        QCOMPARE(starts.last(), (QVariantList{file, expected.at(i), 115200}));
        // No such port: the port reports 5, then the open fails with 4; the
        // second box opens over the first one.
        QTRY_COMPARE(boxes.seen.size(), 2 * (i + 1));
        QTRY_VERIFY(dialog->isEnabled());
        QStringList texts = boxes.texts().mid(2 * i);
        texts.sort();
        QCOMPARE(texts, (QStringList{zh("设备出现错"), zh("设备没有响应")}));
    }
}

// Closing is refused only while the bar shows 1 to 99; otherwise the window hides.
void TestUpdateDialog::closeRefusal_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("refused");
    QTest::newRow("0 %") << 0 << false;
    QTest::newRow("1 %") << 1 << true;
    QTest::newRow("50 %") << 50 << true;
    QTest::newRow("99 %") << 99 << true;
    QTest::newRow("100 %") << 100 << false;
}

void TestUpdateDialog::closeRefusal()
{
    QFETCH(int, value);
    QFETCH(bool, refused);
    bar()->setValue(value);
    Boxes boxes(dialog);
    dialog->close();
    QCOMPARE(dialog->isVisible(), refused);
    QCOMPARE(boxes.texts(), refused ? QStringList{zh("请等待固件更新完成!")} : QStringList{});
}

// The error boxes speak the stored language, whatever catalogue is installed;
// their title goes through the catalogue. Dismissed, the window is ready again.
void TestUpdateDialog::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    const QString en = QStringLiteral(":/language/en.qm");
    const QString ch = QStringLiteral(":/language/ch.qm");
    QTest::newRow("4, Chinese under English") << 4 << 0 << en << zh("设备没有响应") << "Update";
    QTest::newRow("4, English under Chinese") << 4 << 1 << ch << "Device not responding" << zh("更新");
    QTest::newRow("5, Chinese") << 5 << 0 << ch << zh("设备出现错") << zh("更新");
    QTest::newRow("5, English") << 5 << 1 << en << "Equipment error" << "Update";
    QTest::newRow("6, Chinese") << 6 << 0 << ch << zh("固件文件无法读取或为空") << zh("更新");
    QTest::newRow("6, English") << 6 << 1 << en << "The firmware file cannot be read or is empty" << "Update";
    QTest::newRow("1, English") << 1 << 1 << en << "Error occurred in the file transfer header" << "Update";
    QTest::newRow("3, Chinese") << 3 << 0 << ch << zh("校验和出错") << zh("更新");
    QTest::newRow("unknown code") << 7 << 1 << en << "" << "Update";
}

void TestUpdateDialog::errorTexts()
{
    QFETCH(int, code);
    QFETCH(int, language);
    QFETCH(QString, catalogue);
    QFETCH(QString, text);
    QFETCH(QString, title);

    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    QCoreApplication::installTranslator(&translator);
    AllData::languageIndex = language;
    bar()->setValue(40);
    dialog->setEnabled(false);
    Boxes boxes(dialog);
    QVERIFY(QMetaObject::invokeMethod(dialog, "error_window", Q_ARG(int, code)));
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().text, text);
    QCOMPARE(boxes.seen.first().title, title);
    QCOMPARE(bar()->value(), 0);
    QVERIFY(dialog->isEnabled());
}

// The form's texts come from the catalogue when the window is built; a
// language switch re-sets the title and the buttons but not the path.
void TestUpdateDialog::texts_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QStringList>("texts");    // title, file button, update button
    QTest::newRow("English") << ":/language/en.qm" << QStringList{"Firmware Update", "File Selection", "Update"};
    QTest::newRow("Chinese") << ":/language/ch.qm" << QStringList{zh("固件更新"), zh("文件选择"), zh("更新")};
}

void TestUpdateDialog::texts()
{
    QFETCH(QString, catalogue);
    QFETCH(QStringList, texts);

    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    QCoreApplication::installTranslator(&translator);
    UpdateDialog built;
    const QStringList shown{built.windowTitle(), built.findChild<QPushButton *>("file_select")->text(),
                            built.findChild<QPushButton *>("updata")->text()};
    QCOMPARE(shown, texts);

    path()->setText(QStringLiteral("/firmware/v2.bin"));
    dialog->retranslate();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(dialog->windowTitle(), texts.at(0));
    QCOMPARE(button("file_select")->text(), texts.at(1));
    QCOMPARE(button("updata")->text(), texts.at(2));
    QCOMPARE(path()->text(), QStringLiteral("/firmware/v2.bin"));
}

// A device that repeats its last acknowledgement: the completion box shows once.
void TestUpdateDialog::completionShownOnce()
{
    FakeBootloader device;
    QVERIFY(startUnanswered(device));

    Boxes boxes(dialog);
    UpdateThread *worker = UpdateDialogTestAccess::worker(dialog);
    for (int i = 0; i < 2; ++i)
        QVERIFY(QMetaObject::invokeMethod(worker, "progress", Qt::DirectConnection, Q_ARG(int, 100)));
    QCOMPARE(boxes.texts(), QStringList{zh("更新已经完成")});
    QCOMPARE(bar()->value(), 0);
    QVERIFY(dialog->isEnabled());
}

// A whole update through the window: the file chosen in the file dialog, the
// close refused half-way, the bar following, the port let go before the
// completion box, the bar back to 0 after it.
void TestUpdateDialog::wholeUpdate()
{
    QByteArray content(300, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 13 + 1);
    const QString file = writeFile(QStringLiteral("fw300.bin"), content);

    FakeBootloader device;
    QVERIFY(device.start());
    // The third data frame waits until the close has been tried.
    std::atomic<bool> release{false};
    device.setAnswerer([&release](const QByteArray &frame, int, const QByteArray &normal) {
        const bool third = frame.size() > 4 && frame.at(0) == 1 && frame.at(2) == 3 && frame.at(3) != 0;
        return third && !release.load() ? QByteArray() : normal;
    });
    lister.list = {{QStringLiteral("pts-none-0"), QStringLiteral("Communications Port (COM1)")},
                   {device.portName(), QStringLiteral("USB-SERIAL CH340 (COM3)")}};

    onFileDialog([&](QFileDialog *fd) {
        fd->selectFile(file);
        static_cast<QDialog *>(fd)->accept();
    });
    button("file_select")->click();
    QCOMPARE(path()->text(), file);

    QList<int> values;
    connect(bar(), &QProgressBar::valueChanged, this, [&values](int v) { values << v; });
    Boxes boxes(dialog, device.portName());
    button("updata")->click();
    QVERIFY(!dialog->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(bar()->value(), 42, 5000);

    dialog->close();
    QVERIFY(dialog->isVisible());
    QCOMPARE(boxes.texts(), QStringList{zh("请等待固件更新完成!")});
    release = true;

    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 2, 5000);
    const Boxes::Seen done = boxes.seen.at(1);
    QCOMPARE(done.text, zh("更新已经完成"));
    QCOMPARE(done.title, zh("更新"));
    QCOMPARE(done.bar, 100);
    QVERIFY(done.enabled);
    QVERIFY(done.portFree);
    QCOMPARE(values, (QList<int>{42, 85, 100, 0}));
    QCOMPARE(device.firmware(), content);
    QVERIFY(dialog->isEnabled());

    dialog->close();
    QVERIFY(!dialog->isVisible());
}

// The program ends while an update runs: the window's destruction stops the
// worker's thread, which lets the port go first.
void TestUpdateDialog::destroyedWhileUpdating()
{
    FakeBootloader device;
    QVERIFY(startUnanswered(device));

    QPointer<QThread> thread = UpdateDialogTestAccess::worker(dialog)->thread();
    QVERIFY(thread && thread->isRunning());
    delete dialog;
    dialog = nullptr;
    QVERIFY(!thread);
    QSerialPort probe(device.portName());
    QVERIFY(probe.open(QIODevice::ReadWrite));
}

QTEST_MAIN(TestUpdateDialog)
#include "tst_update_dialog.moc"
