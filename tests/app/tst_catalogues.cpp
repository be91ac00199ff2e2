// The two compiled-in catalogues: every message-box text and every run-time
// label text of the main window and the pages and dialogs it re-translates,
// looked up in the context "QLabel" as the code does, reads as the operator
// is meant to see it in English and in Chinese.

#include <QCoreApplication>
#include <QString>
#include <QTranslator>
#include <QtTest>

class TestCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void labelContext_data();
    void labelContext();
    void portLabelKeepsPlaceholder_data();
    void portLabelKeepsPlaceholder();
};

namespace {

// Translates `source` in the context "QLabel" with only `catalogue` installed.
QString translated(const QString &catalogue, const QString &source)
{
    QTranslator translator;
    if (!translator.load(catalogue))
        return QStringLiteral("<%1 does not load>").arg(catalogue);
    QCoreApplication::installTranslator(&translator);
    const QString text = QCoreApplication::translate("QLabel", source.toUtf8().constData());
    QCoreApplication::removeTranslator(&translator);
    return text;
}

} // namespace

void TestCatalogues::labelContext_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");

    auto row = [](const char *tag, const char *source, const char *english, const char *chinese = nullptr) {
        QTest::newRow(tag) << QString::fromUtf8(source) << QString::fromUtf8(english)
                           << QString::fromUtf8(chinese ? chinese : source);
    };

    // Connection messages and the connection-state texts.
    row("no matching port", "请检查相应接口!", "Please check the corresponding interface!");
    row("port failed", "连接出错，请检查相应的接口、IP地址或端口号!",
        "Connection error, please check the corresponding interface, IP address or port number!");
    row("model refused", "没相应机型!", "No corresponding model!");
    row("heartbeat lost", "连接出错!", "Connection error!");
    row("time-out", "通信超时，请检查相应的接口!",
        "Communication timed out, please check the corresponding interface!");
    row("data complete", "数据更新完成!", "Data update complete!", "数据更新完成！");
    row("connect button", "连接", "Connect");
    row("state label", "(未连接)", "(Disconnet)");
    row("exit question", "是否要退出程序？", "Do you want to exit the program?");

    // Preset files.
    row("open caption", "打开数据", "Open Data");
    row("save caption", "保存数据", "Save Data");
    row("file refused", "数据错误，请核对数据!", "Data error, please check the data!", "数据错误，请核对数据！");
    row("file saved", "数据保存完成!", "Data saving is complete!", "数据保存完成！");
    row("save failed", "数据保存中，出现未知错误!", "An unknown error occurred in data saving!",
        "数据保存中，出现未知错误！");

    // The firmware updater.
    row("updater title", "固件更新", "Firmware Update");
    row("file choice", "文件选择", "File Selection");
    row("update button", "更新", "Update");
    row("no file chosen", "请先选择更新文件!", "Please select update file first!", "请先选择更新文件！");
    row("update done", "更新已经完成", "Update has been completed");
    row("wait for update", "请等待固件更新完成!", "Please wait for the firmware update to complete!",
        "请等待固件更新完成！");

    // Tool bar and strips, re-set on a language change.
    row("copy", "复制", "Copy");
    row("home", "主页", "Home");
    row("setting", "设置", "Setting");
    row("load", "调用", "Load");
    row("save", "保存", "Save");
    row("mute", "静音", "Mute");
    row("limit caption", "限副值：", "Limit Level:", "限幅值：");
    row("ratio caption", "比例：", "Ratio:");
    row("attack caption", "启动时间：", "Attack Time:");
    row("release caption", "恢复时间：", "Release Time:");
    row("delay caption", "延时", "Delayed");
    row("link", "联调", "Link");
    row("switch on", "开", "ON");
    row("switch off", "关", "OFF");
    row("compressor title", "压限器", "Compressor");
    // No catalogue translates these: the source shows in both languages.
    row("drive mode", "扬声器驱动", "扬声器驱动");
    row("phase 0", "(0°)", "(0°)");
    row("phase 180", "(180°)", "(180°)");

    // The equaliser page, the link editor and the network dialog.
    row("eq reset button", "重置", "Reset");
    row("eq reset caption", "均衡器重置", "EQ Reset");
    row("eq bypass caption", "均衡器直通", "EQ Bypass");
    row("high pass", "高通：", "HPF:");
    row("low pass", "低通：", "LPF:");
    // The noise-gate page's row captions (the form's own texts use the
    // page's context and read "Attack Time" / "启动时间").
    row("gate threshold", "压缩阈值", "LimitLevel");
    row("gate attack", "启动时间", "HoldTime", "保持时间");
    row("gate release", "释放时间", "Release Time");
    row("clear links", "清除", "Clear");
    row("target address", "目标IP地址：", "Target IP address:");
    row("target port", "目标端口号：", "Target port number:");

    // The copy dialog.
    row("copy input group", "输入通道复制", "INCH COPE");
    row("copy output group", "输出通道复制", "OUTCH COPY");
    row("copy eq", "图示均衡", "EQ");
    row("copy gain", "增益", "Gain");
    row("copy compressor", "压线器", "Compressor", "压限器");
    row("copy phase", "相位", "Phase");
    row("copy source", "复制对象", "Copy Object");
    row("paste target", "粘贴目标", "Paste target");
    row("copy done title", "提示", "Hint");
    row("copy done start", "通道 ", "CH ");
    row("copy done middle", " 复制到通道 ", "Copy to CH", "复制到通道");
}

void TestCatalogues::labelContext()
{
    QFETCH(QString, source);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    QCOMPARE(translated(QStringLiteral(":/language/en.qm"), source), english);
    QCOMPARE(translated(QStringLiteral(":/language/ch.qm"), source), chinese);
}

// The port label's text is completed with the port name: both catalogues keep
// the placeholder.
void TestCatalogues::portLabelKeepsPlaceholder_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::newRow("English") << QStringLiteral(":/language/en.qm");
    QTest::newRow("Chinese") << QStringLiteral(":/language/ch.qm");
}

void TestCatalogues::portLabelKeepsPlaceholder()
{
    QFETCH(QString, catalogue);
    const QString text = translated(catalogue, QStringLiteral("(串口-%1)"));
    QVERIFY2(text.contains(QLatin1String("%1")), qPrintable(text));
    QVERIFY(text.arg(QStringLiteral("ttyUSB0")).contains(QLatin1String("ttyUSB0")));
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
