// The main window's designer form on its own: the widget tree that the window's
// code reaches by object name, the page order, the slider ranges, the shortcut,
// the untranslated and translated texts, the compiled-in images and the grid
// placement of the eight channel strips.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include "ui_mainwindow.h"

namespace {

// One row a family of widgets: printf-like name pattern (%1 runs first..last),
// expected class, and how many.
struct Family {
    // Each run is expanded by QString::arg, so "%1" must appear once; "label_TEMP_CH%1" with index
    // 3 becomes "label_TEMP_CH3".
    const char *pattern;
    // Compared with the exact class name from the meta-object, not by inheritance, so a promoted
    // widget must be listed under its own class, as DSlider is for the gain sliders, never under
    // QSlider.
    const char *className;
    // The run is inclusive at both ends: first 1 and last 4 give four rows; a first above last
    // would give none.
    int first;
    int last;
};

// Expanded in namedWidgets_data: five runs of eight and nineteen runs of four make 40 + 76 = 116
// rows before the singles are added.
const Family kFamilies[] = {
    {"toolButton_MUTE%1", "QToolButton", 1, 8},
    {"toolButton_PEQ%1", "QToolButton", 1, 8},
    {"verticalSlider_GAIN%1", "DSlider", 1, 8},
    {"label_Gain%1", "QLabel", 1, 8},
    {"widget_Level_%1", "DLevelBar", 1, 8},
    {"toolButton_Phaser%1", "QToolButton", 1, 4},
    {"toolButton_comp_sw_%1", "QToolButton", 1, 4},
    {"label_COMP_TITLE_%1", "QLabel", 1, 4},
    {"pushButton_Limiter_%1", "QPushButton", 1, 4},
    {"pushButton_rate_%1", "QPushButton", 1, 4},
    {"pushButton_StartTime_%1", "QPushButton", 1, 4},
    {"pushButton_release_%1", "QPushButton", 1, 4},
    {"verticalSlider_Comp%1", "QSlider", 1, 4},
    {"verticalSlider_Delay%1", "QSlider", 1, 4},
    {"label_Delay%1", "QLabel", 1, 4},
    {"label_title_%1", "QLabel", 1, 4},
    {"label_TEMP_CH%1", "QLabel", 1, 4},
    {"label_color_CH%1", "QLabel", 1, 4},
    {"toolButton_IN%1_SEND1", "QToolButton", 1, 4},
    {"toolButton_IN%1_SEND4", "QToolButton", 1, 4},
    {"toolButton_IN%1_LinkA", "QToolButton", 1, 4},
    {"toolButton_IN%1_LinkD", "QToolButton", 1, 4},
    {"toolButton_OUT%1_link1", "QToolButton", 1, 4},
    {"toolButton_OUT%1_link4", "QToolButton", 1, 4},
};

// Single widgets whose names do not follow a run.
const char *const kSingles[][2] = {
    {"frame_main", "QFrame"},          {"widget", "QWidget"},
    {"label_title", "QLabel"},         {"label_connectFlag", "QLabel"},
    {"widget_3", "QWidget"},           {"toolButton_Min", "QToolButton"},
    {"toolButton_Max_Norm", "QToolButton"}, {"toolButton_Close", "QToolButton"},
    {"widget_2", "QWidget"},           {"toolButton_home", "QToolButton"},
    {"toolButton_NET", "QToolButton"}, {"toolButton_connect", "QToolButton"},
    {"toolButton_Load", "QToolButton"}, {"toolButton_Save", "QToolButton"},
    {"toolButton_Language", "QToolButton"}, {"toolButton_Language_2", "QToolButton"},
    {"toolButton_LinkWindows", "QToolButton"}, {"toolButton_UpDate", "QToolButton"},
    {"widget_32", "QWidget"},          {"widget_12", "QWidget"},
    {"comboBox", "QComboBox"},         {"label", "QLabel"},
    {"label_8", "QLabel"},             {"label_11", "QLabel"},
    {"stackedWidget", "QStackedWidget"}, {"page", "QWidget"},
    {"page_2", "QWidget"},             {"frame_14", "QFrame"},
    {"page_Link", "QWidget"},          {"widget_Link", "LinkView"},
    {"frame_6", "QFrame"},             {"widget_chart", "RelationChart"},
    {"frame_inputA", "QFrame"},        {"frame_inputB", "QFrame"},
    {"frame_inputB_2", "QFrame"},      {"frame_inputB_3", "QFrame"},
    {"frame_OUTPUT1", "QFrame"},       {"frame_OUTPUT2", "QFrame"},
    {"frame_OUTPUT2_2", "QFrame"},     {"frame_OUTPUT2_3", "QFrame"},
    {"toolButton_PhaserA", "QToolButton"}, {"toolButton_PhaserD", "QToolButton"},
    {"label_titleA", "QLabel"},        {"label_titleD", "QLabel"},
    {"frame", "QFrame"},               {"frame_13", "QFrame"},
    {"widget_16", "QWidget"},          {"widget_15", "QWidget"},
    {"widget_17", "QWidget"},          {"widget_19", "QWidget"},
    {"line", "QFrame"},                {"line_8", "QFrame"},
    {"label_54", "QLabel"},            {"label_69", "QLabel"},
    {"label_58", "QLabel"},            {"label_52", "QLabel"},
};

} // namespace

// Qt Test runs the private slots in declaration order against one form built in initTestCase. So
// pagesAndStartState still sees the unshown window, muteShortcut shows and activates it, and
// stripPlacement later finds it already on screen. Only translatedTexts builds a form of its own.
class TestMainWindowForm : public QObject
{
    Q_OBJECT

private:
    // Parent of every widget the form creates; deleting it deletes the whole tree.
    QWidget *window = nullptr;
    // The uic class holds only pointers into the window's tree and owns none of the widgets.
    Ui_MainWindow *ui = nullptr;

private slots:
    // One form serves every check but the translated texts, which build their own.
    void initTestCase()
    {
        // A bare QWidget is enough as host: setupUi gives it the object name, the size and the
        // title that later checks read.
        window = new QWidget;
        ui = new Ui_MainWindow;
        // No translator is installed at this point, so every text keeps the form's source wording.
        ui->setupUi(window);
    }
    void cleanupTestCase()
    {
        // Widgets go first; deleting ui afterwards only frees its pointer struct and touches no
        // widget.
        delete window;
        delete ui;
        window = nullptr;
        ui = nullptr;
    }

    // Each row's tag is the object name itself, so a failing row names the missing or wrong
    // widget.
    void namedWidgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        for (const Family &f : kFamilies)
            for (int i = f.first; i <= f.last; ++i) {
                const QString name = QString::fromLatin1(f.pattern).arg(i);
                // qPrintable gives a temporary buffer that lasts only until the end of this
                // statement.
                QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(f.className);
            }
        // Each single adds one row, tagged with its name, after all the runs.
        for (const auto &s : kSingles)
            QTest::newRow(s[0]) << QString::fromLatin1(s[0]) << QString::fromLatin1(s[1]);
    }

    // The window's code finds every control by object name, with the class it expects.
    void namedWidgets()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        // The link editor carries a form of its own; its names do not count here.
        QList<QWidget *> found;
        // findChildren searches every level below the window and matches the exact object name, so
        // a name that is used twice shows up here as two hits.
        for (QWidget *w : window->findChildren<QWidget *>(name))
            if (w == ui->widget_Link || !ui->widget_Link->isAncestorOf(w))
                found.append(w);
        // Zero hits means the name is gone; two means a duplicate outside the link editor, where a
        // lookup by name could return either widget.
        QCOMPARE(found.size(), 1);
        QCOMPARE(QString::fromLatin1(found.first()->metaObject()->className()), className);
    }

    void pagesAndStartState()
    {
        // Checked before muteShortcut shows the window, so the size is the geometry setupUi set,
        // not one a window manager chose.
        QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(window->size(), QSize(1152, 790));
        // Pins each page to its index, with the first page current at start.
        QCOMPARE(ui->stackedWidget->count(), 3);
        QCOMPARE(ui->stackedWidget->widget(0), ui->page);
        QCOMPARE(ui->stackedWidget->widget(1), ui->page_2);
        QCOMPARE(ui->stackedWidget->widget(2), ui->page_Link);
        QCOMPARE(ui->stackedWidget->currentIndex(), 0);
        QCOMPARE(ui->widget_Link->parentWidget(), ui->page_Link);
        // Item 1 is left unchecked; only the first and last texts are pinned.
        QCOMPARE(ui->comboBox->count(), 3);
        QCOMPARE(ui->comboBox->itemText(0), QStringLiteral("OFF"));
        QCOMPARE(ui->comboBox->itemText(2), QStringLiteral("100V"));
        QCOMPARE(ui->comboBox->currentIndex(), 0);
        QVERIFY(ui->toolButton_Language->isCheckable());
        QVERIFY(!ui->toolButton_connect->isCheckable());
        // One button of each parameter kind, each from a different strip, stands in for all
        // sixteen.
        for (QPushButton *b : {ui->pushButton_Limiter_1, ui->pushButton_rate_2, ui->pushButton_StartTime_3,
                               ui->pushButton_release_4})
            QVERIFY2(b->isCheckable() && !b->isChecked(), qPrintable(b->objectName()));
    }

    void sliderRanges()
    {
        // The first and last two of the eight gain sliders sample the run.
        const QList<QSlider *> gains = {ui->verticalSlider_GAIN1, ui->verticalSlider_GAIN4,
                                        ui->verticalSlider_GAIN5, ui->verticalSlider_GAIN8};
        for (QSlider *s : gains) {
            QCOMPARE(s->minimum(), 0);
            QCOMPARE(s->maximum(), 80);
            QCOMPARE(s->value(), 0);
            QCOMPARE(s->orientation(), Qt::Vertical);
            QCOMPARE(s->tickPosition(), QSlider::TicksLeft);
        }
        for (QSlider *s : {ui->verticalSlider_Delay1, ui->verticalSlider_Delay4}) {
            QCOMPARE(s->minimum(), 0);
            QCOMPARE(s->maximum(), 600);
            QCOMPARE(s->value(), 0);
            QCOMPARE(s->tickPosition(), QSlider::TicksLeft);
        }
        // The window sets the compressor range for the selected parameter; the form leaves the default.
        QSlider plain;
        for (QSlider *s : {ui->verticalSlider_Comp1, ui->verticalSlider_Comp4}) {
            QCOMPARE(s->minimum(), plain.minimum());
            QCOMPARE(s->maximum(), plain.maximum());
            QCOMPARE(s->tickPosition(), QSlider::NoTicks);
            QCOMPARE(s->orientation(), Qt::Vertical);
        }
    }

    // Typing 1 and then 0 clicks the first mute button; no other button has a shortcut.
    void muteShortcut()
    {
        // A two-key sequence: the shortcut fires only after 1 and then 0, not on 1 alone.
        QCOMPARE(ui->toolButton_MUTE1->shortcut(), QKeySequence(Qt::Key_1, Qt::Key_0));
        // Covers every button in the tree, the link editor's included, so a second shortcut
        // anywhere fails the check by name.
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            if (b != ui->toolButton_MUTE1)
                QVERIFY2(b->shortcut().isEmpty(), qPrintable(b->objectName()));

        window->show();
        // With the default window-shortcut context, a shortcut fires only while its window is
        // active.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QSignalSpy clicked(ui->toolButton_MUTE1, &QAbstractButton::clicked);
        // Two separate clicks complete the sequence; the count of exactly one shows that the first
        // key alone did not trigger it.
        QTest::keyClick(window, Qt::Key_1);
        QTest::keyClick(window, Qt::Key_0);
        // Waits on the event loop, since activation and shortcut delivery go through queued
        // events.
        QTRY_COMPARE(clicked.count(), 1);
    }

    // Without a catalogue the form's own texts show unchanged, leading blanks included.
    void untranslatedTexts()
    {
        // Runs before translatedTexts and with no translator, so these are the raw source strings.
        QCOMPARE(window->windowTitle(), QStringLiteral("Form"));
        // The leading blank is compared too, and it is what separates this label from label_30 one
        // line below.
        QCOMPARE(ui->label_58->text(), QStringLiteral(" 限副值："));
        QCOMPARE(ui->label_30->text(), QStringLiteral("限副值："));
        QCOMPARE(ui->label_61->text(), QStringLiteral("   比例："));
        QCOMPARE(ui->label_60->text(), QStringLiteral("启动时间："));
        QCOMPARE(ui->label_56->text(), QStringLiteral("恢复时间："));
        QCOMPARE(ui->label_TEMP_CH3->text(), QStringLiteral("39℃"));
        QCOMPARE(ui->toolButton_UpDate->text(), QStringLiteral("固件更新"));
        QCOMPARE(ui->label_69->text(), QStringLiteral("延时(ms)"));
        QCOMPARE(ui->label_titleD->text(), QStringLiteral("INPUT D"));
        for (QLabel *l : {ui->label_connectFlag, ui->label_color_CH1, ui->label_Gain1, ui->label_Delay4})
            QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(ui->toolButton_Min),
                                   static_cast<QAbstractButton *>(ui->toolButton_PhaserA),
                                   static_cast<QAbstractButton *>(ui->pushButton_Limiter_2),
                                   static_cast<QAbstractButton *>(ui->pushButton_rate_3)})
            QVERIFY2(b->text().isEmpty(), qPrintable(b->objectName()));
        // Unlike the other parameter buttons, which start empty, this one starts with a digit.
        QCOMPARE(ui->pushButton_StartTime_1->text(), QStringLiteral("0"));
    }

    void translatedTexts_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("mute");
        QTest::addColumn<QString>("home");
        QTest::newRow("Chinese") << ":/language/ch.qm" << "限幅值：" << "比例：" << "静音" << "主页";
        QTest::newRow("English") << ":/language/en.qm" << "Limit Level:" << "Ratio:" << "Mute" << "Home";
    }

    // The form's texts go through the translator in the "MainWindow" context.
    void translatedTexts()
    {
        QFETCH(QString, catalogue);
        // QFile::exists also reads Qt resource paths, so a build without the catalogue skips these
        // rows instead of failing them.
        if (!QFile::exists(catalogue))
            QSKIP("catalogue not compiled in");
        QTranslator translator;
        QVERIFY(translator.load(catalogue));
        // Installed before setupUi, because setupUi sets the texts through the translators
        // installed at that moment.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QWidget form;
        Ui_MainWindow translated;
        translated.setupUi(&form);
        // Removed at once: the new form keeps the texts it already got, while the shared window
        // and the later checks stay untranslated.
        QCoreApplication::removeTranslator(&translator);

        QFETCH(QString, limit);
        QFETCH(QString, ratio);
        QFETCH(QString, mute);
        QFETCH(QString, home);
        // label_58 has a leading blank and label_30 does not, yet both must come out as the same
        // text, so the catalogue has to carry an entry for each source spelling.
        for (QLabel *l : {translated.label_58, translated.label_30, translated.label_41, translated.label_49})
            QCOMPARE(l->text(), limit);
        // Likewise label_61's three leading blanks have to map to the same ratio text as the
        // others.
        for (QLabel *l : {translated.label_61, translated.label_32, translated.label_38, translated.label_46})
            QCOMPARE(l->text(), ratio);
        QCOMPARE(translated.toolButton_MUTE8->text(), mute);
        QCOMPARE(translated.toolButton_home->text(), home);
        QCOMPARE(translated.label_titleA->text(), QStringLiteral("INPUT A")); // no entry: unchanged
    }

    // Rows with an invalid size check only that the image loads and has an alpha channel.
    void images_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size"); // invalid: any size
        const char *any[] = {"Min", "Max", "norm", "Home2", "setting", "Disconnect", "connect", "mode",
                             "Chinese", "English", "copy", "linkLogo", "UPDate", "Mute", "green", "red",
                             "phase_up", "phase_down", "logo"};
        for (const char *n : any)
            QTest::newRow(n) << QString::fromLatin1(n) << QSize();
        // Pictures whose size the style sheets that draw them were laid out for.
        QTest::newRow("slider") << "slider" << QSize(222, 222);
        QTest::newRow("Close") << "Close" << QSize(512, 512);
        QTest::newRow("arrow_sans_down") << "arrow_sans_down" << QSize(32, 32);
        QTest::newRow("Slider-HLCut") << "Slider-HLCut" << QSize(41, 79);
        QTest::newRow("Fader") << "Fader" << QSize(134, 215);
    }

    void images()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        // The resource path is built from the row name: "Close" reads
        // ":/new/prefix1/image/Close.png".
        const QImage img(QStringLiteral(":/new/prefix1/image/%1.png").arg(name));
        QVERIFY2(!img.isNull(), qPrintable(name));
        // Every listed picture must carry an alpha channel, sized ones and unsized alike.
        QVERIFY(img.hasAlphaChannel());
        // A default QSize is invalid, which marks "any size"; only the five sized rows compare
        // dimensions.
        if (size.isValid())
            QCOMPARE(img.size(), size);
    }

    void buttonIcons()
    {
        const QList<QToolButton *> withIcon = {
            ui->toolButton_Min, ui->toolButton_Max_Norm, ui->toolButton_Close, ui->toolButton_home,
            ui->toolButton_NET, ui->toolButton_connect, ui->toolButton_Load, ui->toolButton_Save,
            ui->toolButton_Language, ui->toolButton_Language_2, ui->toolButton_LinkWindows,
            ui->toolButton_UpDate, ui->toolButton_MUTE1, ui->toolButton_MUTE8};
        // A null 16x16 pixmap means the icon is empty or its file failed to load.
        for (QToolButton *b : withIcon)
            QVERIFY2(!b->icon().pixmap(16, 16).isNull(), qPrintable(b->objectName()));
        // Larger than the others, yet leaving its caption a whole line.
        QCOMPARE(ui->toolButton_connect->iconSize(), QSize(42, 42));
        QCOMPARE(ui->toolButton_home->iconSize(), QSize(40, 40));
        // The two mute buttons differ in height, 14 against 16, and both values are pinned.
        QCOMPARE(ui->toolButton_MUTE4->iconSize(), QSize(14, 14));
        QCOMPARE(ui->toolButton_MUTE5->iconSize(), QSize(14, 16));
        // The language button shows Chinese.png unchecked and English.png checked.
        const QIcon lang = ui->toolButton_Language->icon();
        // Taken by icon state at one size, so each can be compared with the matching file drawn at
        // the same 40x40.
        const QImage off = lang.pixmap(40, 40, QIcon::Normal, QIcon::Off).toImage();
        const QImage on = lang.pixmap(40, 40, QIcon::Normal, QIcon::On).toImage();
        QCOMPARE(off, QIcon(QStringLiteral(":/new/prefix1/image/Chinese.png")).pixmap(40, 40).toImage());
        QCOMPARE(on, QIcon(QStringLiteral(":/new/prefix1/image/English.png")).pixmap(40, 40).toImage());
        // Guards the pair of comparisons above: if both files looked alike, the state test could
        // not tell them apart.
        QVERIFY(off != on);
    }

    // Odd characters of the sheets survive: the full-width comma of the tool bar
    // and the doubled blank of the parameter buttons' checked border.
    void sheetsVerbatim()
    {
        QVERIFY(ui->widget_2->styleSheet().contains(QStringLiteral("rgb(255, 255, 255\uff0c0);")));
        QVERIFY(ui->frame_OUTPUT1->styleSheet().contains(QStringLiteral("border:1px inset  rgb(92, 98, 198);")));
        QVERIFY(ui->frame_OUTPUT1->styleSheet().contains(QStringLiteral("color: rgb(200, 103, 36);")));
        QVERIFY(ui->frame_OUTPUT2_3->styleSheet().contains(QStringLiteral("background-color: rgb(134, 185, 223);")));
        QVERIFY(ui->widget_17->styleSheet().contains(QStringLiteral("image: url(:/new/prefix1/image/slider.png);")));
        // One compressor slider carries no sheet and its neighbour does; the test pins that
        // difference.
        QVERIFY(ui->verticalSlider_Comp2->styleSheet().isEmpty());
        QVERIFY(!ui->verticalSlider_Comp3->styleSheet().isEmpty());
        QVERIFY(ui->toolButton_Load->styleSheet().contains(QStringLiteral("QToolButton::menu-indicator{image:None;}")));
        // Compared whole, not by substring, so any extra rule added to this label's sheet fails
        // the check.
        QCOMPARE(ui->label_color_CH2->styleSheet(), QStringLiteral("image: url(:/new/prefix1/image/green.png);"));
    }

    // Shown at its size, the page puts inputs A to D down the left, the routing
    // chart in the middle over all four rows and outputs 1 to 4 down the right.
    void stripPlacement()
    {
        // Layouts set their final geometry only once the window is shown and exposed; the fixed
        // sizes below depend on that.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(ui->frame_main->height(), 90);
        QCOMPARE(ui->toolButton_Close->size(), QSize(30, 20));
        QCOMPARE(ui->toolButton_UpDate->size(), QSize(100, 60));
        QCOMPARE(ui->toolButton_PEQ3->size(), QSize(35, 35));
        QCOMPARE(ui->toolButton_IN2_SEND3->size(), QSize(25, 25));
        QCOMPARE(ui->frame_2->size(), QSize(15, 115));

        const QList<QFrame *> ins = {ui->frame_inputA, ui->frame_inputB, ui->frame_inputB_2, ui->frame_inputB_3};
        const QList<QFrame *> outs = {ui->frame_OUTPUT1, ui->frame_OUTPUT2, ui->frame_OUTPUT2_2, ui->frame_OUTPUT2_3};
        for (int r = 0; r < 4; ++r) {
            // Coordinates are relative to each strip's parent, so x 0 means the strip starts at
            // its parent's left edge.
            QCOMPARE(ins[r]->x(), 0);
            // Each input strip ends before the chart frame begins, and each output strip starts
            // after it ends.
            QVERIFY(ins[r]->geometry().right() < ui->frame_6->x());
            QVERIFY(outs[r]->x() > ui->frame_6->geometry().right());
            // right() is x + width - 1, so the strip ends on the page's last pixel column.
            QCOMPARE(outs[r]->geometry().right(), ui->page->width() - 1);
            if (r > 0) {
                // Rows strictly descend, so the run order A to D and 1 to 4 is also the order top
                // to bottom.
                QVERIFY(ins[r]->y() > ins[r - 1]->y());
                QVERIFY(outs[r]->y() > outs[r - 1]->y());
            }
        }
        QCOMPARE(ui->frame_6->y(), 0);
        // The chart frame starts at the top and ends level with the fourth input strip, spanning
        // all four rows.
        QCOMPARE(ui->frame_6->geometry().bottom(), ui->frame_inputB_3->geometry().bottom());
        QVERIFY(ui->widget_chart->width() > 0 && ui->widget_chart->height() > 0);
        // The meter sits at the right end of an input strip and the left end of an output strip.
        QVERIFY(ui->frame->x() > ui->verticalSlider_GAIN1->x());
        QVERIFY(ui->frame_5->x() < ui->verticalSlider_GAIN5->x());
    }
};

// QTEST_MAIN builds the application object the widgets, shortcuts and window activation above rely
// on.
QTEST_MAIN(TestMainWindowForm)
#include "tst_mainwindow_form.moc"
