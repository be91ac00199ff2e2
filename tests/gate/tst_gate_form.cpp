// The noise-gate page's form as the page builds it: every widget the page's
// code and its slots reach by object name, with its class and place in the
// tree, the slider ranges, the sizes and sheets of each panel, the layouts'
// stretch factors, and the page's slots bound to its sliders by name.

#include "gate_view.h"
#include "gatewindows.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

namespace {

// The object names of one panel, in the order the form builds them.
struct PanelNames {
    // Names of the containers, layouts and title widgets of one panel. Each layout entry is the
    // layout installed on the widget named before it.
    const char *panel, *panelLayout, *titleRow, *titleLayout, *title, *switchButton, *viewBox, *viewLayout, *view,
        *rowsBox, *rowsLayout;
    // threshold, attack, release: row, row layout, label, slider, line edit
    const char *rows[3][5];
};

// Indexed in page order A to D. order() requires index n to be the panel at position n in the page
// layout. The names follow no single pattern (panel C's attack row is widget_attck_2), so they are
// listed literally.
const PanelNames kPanels[4] = {
    {"widget_3", "verticalLayout_2", "widget", "horizontalLayout", "labe_ltitleA", "toolButton_gateSwitchA",
     "widget_13", "verticalLayout_9", "widget_gateA", "widget_2", "verticalLayout",
     {{"widget_threshold", "horizontalLayout_2", "label_threshold", "horizontalSlider_threshold", "lineEdit_threshold"},
      {"widget_attck", "horizontalLayout_4", "label_attck", "horizontalSlider_attck", "lineEdit_attck"},
      {"widget_Release", "horizontalLayout_5", "label_Release", "horizontalSlider_Release", "lineEdit_Release"}}},
    {"widget_4", "verticalLayout_3", "widget_5", "horizontalLayout_6", "labe_ltitleB", "toolButton_gateSwitchB",
     "widget_14", "verticalLayout_10", "widget_gateB", "widget_6", "verticalLayout_4",
     {{"widget_thresholdB", "horizontalLayout_7", "label_thresholdB", "horizontalSlider_thresholdB",
       "lineEdit_thresholdB"},
      {"widget_attckB", "horizontalLayout_9", "label_attckB", "horizontalSlider_attckB", "lineEdit_attckB"},
      {"widget_ReleaseB", "horizontalLayout_10", "label_ReleaseB", "horizontalSlider_ReleaseB", "lineEdit_ReleaseB"}}},
    {"widget_7", "verticalLayout_5", "widget_8", "horizontalLayout_11", "labe_ltitleC", "toolButton_gateSwitchC",
     "widget_15", "verticalLayout_11", "widget_gateC", "widget_9", "verticalLayout_6",
     {{"widget_thresholdC", "horizontalLayout_12", "label_thresholdC", "horizontalSlider_thresholdC",
       "lineEdit_thresholdC"},
      {"widget_attck_2", "horizontalLayout_14", "label_attckC", "horizontalSlider_attckC", "lineEdit_attckC"},
      {"widget_ReleaseC", "horizontalLayout_15", "label_ReleaseC", "horizontalSlider_ReleaseC", "lineEdit_ReleaseC"}}},
    {"widget_10", "verticalLayout_7", "widget_11", "horizontalLayout_16", "labe_ltitleD", "toolButton_gateSwitchD",
     "widget_16", "verticalLayout_12", "widget_gateD", "widget_12", "verticalLayout_8",
     {{"widget_thresholdD", "horizontalLayout_17", "label_thresholdD", "horizontalSlider_thresholdD",
       "lineEdit_thresholdD"},
      {"widget_attckD", "horizontalLayout_19", "label_attckD", "horizontalSlider_attckD", "lineEdit_attckD"},
      {"widget_ReleaseD", "horizontalLayout_20", "label_ReleaseD", "horizontalSlider_ReleaseD", "lineEdit_ReleaseD"}}},
};

// Gives the panel letter for index n when naming panels_data rows.
const char kLetters[] = "ABCD";

// A function-local static, so the list exists before the first message arrives and lives until the
// test ends.
QStringList &slotWarnings()
{
    static QStringList list;
    return list;
}

// Holds whatever handler was installed before watchSlotBinding, so messages still reach it.
QtMessageHandler previousHandler = nullptr;

// A slot the form cannot bind (a misspelt object name) is only a warning.
void watchSlotBinding(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    // Matches on substrings of the message text. Any warning mentioning connectSlotsByName or
    // QObject::connect is recorded for slotsBound.
    if (msg.contains(QLatin1String("connectSlotsByName")) || msg.contains(QLatin1String("QObject::connect")))
        slotWarnings() << msg;
    // Forwarding keeps the normal output; the call is skipped when no previous handler was
    // returned.
    if (previousHandler)
        previousHandler(type, context, msg);
}

// One string per layout item, so QCOMPARE prints both lists on a mismatch. For example, a panel
// layout gives {"1", "4", "2"}.
QStringList stretches(const QBoxLayout *layout)
{
    QStringList out;
    for (int i = 0; i < layout->count(); ++i)
        out << QString::number(layout->stretch(i));
    return out;
}

} // namespace

class TestGateForm : public QObject
{
    Q_OBJECT

private:
    // Built once in initTestCase and deleted in cleanupTestCase; every test reads this same page.
    gateWindows *page = nullptr;

    // Searches the whole tree and returns null when the name or type does not match. order() and
    // panels() use the result unchecked, so widgetTree and layouts are the tests that report a
    // missing name.
    template <typename T = QObject>
    T *child(const char *name) const
    {
        return page->findChild<T *>(QString::fromLatin1(name));
    }

private slots:
    void initTestCase()
    {
        // The watcher is installed only while the page's constructor runs, so slotWarnings holds
        // exactly the warnings raised while building it. The old handler is restored straight
        // after.
        previousHandler = qInstallMessageHandler(watchSlotBinding);
        page = new gateWindows;
        qInstallMessageHandler(previousHandler);
    }
    void cleanupTestCase()
    {
        delete page;
        page = nullptr;
    }

    // Object name -> class -> parent widget, for every widget of the four panels.
    void widgetTree_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        // Each panel adds 7 fixed rows plus 4 per row widget, 19 in all, giving 76 rows for four
        // panels.
        for (const PanelNames &p : kPanels) {
            // The data tag is the object name, so every name in kPanels must be unique to keep
            // tags distinct.
            auto row = [](const char *name, const char *cls, const char *parent) {
                QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls)
                                    << QString::fromLatin1(parent);
            };
            // The page's own objectName is "gateWindows", checked in page_().
            row(p.panel, "QWidget", "gateWindows");
            row(p.titleRow, "QWidget", p.panel);
            row(p.title, "QLabel", p.titleRow);
            row(p.switchButton, "QToolButton", p.titleRow);
            row(p.viewBox, "QWidget", p.panel);
            row(p.view, "GATE_VIEW", p.viewBox);
            row(p.rowsBox, "QWidget", p.panel);
            // The row widgets hang off the rows box, and each row's label, slider and line edit
            // hang off their row widget.
            for (const auto &r : p.rows) {
                row(r[0], "QWidget", p.rowsBox);
                row(r[2], "QLabel", r[0]);
                row(r[3], "QSlider", r[0]);
                row(r[4], "QLineEdit", r[0]);
            }
        }
    }
    void widgetTree()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        const QList<QWidget *> found = page->findChildren<QWidget *>(name);
        QCOMPARE(found.size(), 1);
        QCOMPARE(QString::fromLatin1(found.first()->metaObject()->className()), className);
        QVERIFY(found.first()->parentWidget());
        // Parents are matched by objectName, so a widget moved under another parent fails here.
        QCOMPARE(found.first()->parentWidget()->objectName(), parentName);
    }

    // Layout name -> the widget it lays out -> its items' stretch factors.
    void layouts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QStringList>("stretch");
        // The page layout holds the four panels, none stretched.
        QTest::newRow("page") << "horizontalLayout_21" << "gateWindows" << QStringList{"0", "0", "0", "0"};
        for (const PanelNames &p : kPanels) {
            // Stretch 1, 4, 2 for title row, view box and rows box, in the order order() checks,
            // so the view box gets most of the height.
            QTest::newRow(p.panelLayout) << p.panelLayout << p.panel << QStringList{"1", "4", "2"};
            QTest::newRow(p.titleLayout) << p.titleLayout << p.titleRow << QStringList{"0", "0"};
            QTest::newRow(p.viewLayout) << p.viewLayout << p.viewBox << QStringList{"0"};
            QTest::newRow(p.rowsLayout) << p.rowsLayout << p.rowsBox << QStringList{"0", "0", "0"};
            for (const auto &r : p.rows)
                QTest::newRow(r[1]) << r[1] << r[0] << QStringList{"3", "6", "2"};
        }
    }
    void layouts()
    {
        QFETCH(QString, name);
        QFETCH(QString, owner);
        QFETCH(QStringList, stretch);
        // Layouts are QObject children of their widgets, so findChild reaches them by name.
        // parentWidget() gives the widget the layout arranges.
        auto *layout = page->findChild<QBoxLayout *>(name);
        QVERIFY(layout);
        QVERIFY(layout->parentWidget());
        QCOMPARE(layout->parentWidget()->objectName(), owner);
        // Compares item count as well as each factor, so an added spacer fails too.
        QCOMPARE(stretches(layout), stretch);
    }

    // The page's panels sit in its layout in the order A, B, C, D, and each
    // panel stacks title row, view box and rows box; each rows box the rows.
    void order()
    {
        auto *pageLayout = page->findChild<QBoxLayout *>(QStringLiteral("horizontalLayout_21"));
        QVERIFY(pageLayout);
        // The named layout must also be the page's top-level layout.
        QCOMPARE(page->layout(), pageLayout);
        QCOMPARE(pageLayout->contentsMargins(), QMargins(0, 0, 0, 0));
        for (int n = 0; n < 4; ++n) {
            const PanelNames &p = kPanels[n];
            QCOMPARE(pageLayout->itemAt(n)->widget()->objectName(), QString::fromLatin1(p.panel));
            auto *panelLayout = child<QBoxLayout>(p.panelLayout);
            QCOMPARE(panelLayout->spacing(), 0);
            QCOMPARE(panelLayout->contentsMargins(), QMargins(0, 0, 0, 0));
            QCOMPARE(panelLayout->itemAt(0)->widget()->objectName(), QString::fromLatin1(p.titleRow));
            QCOMPARE(panelLayout->itemAt(1)->widget()->objectName(), QString::fromLatin1(p.viewBox));
            QCOMPARE(panelLayout->itemAt(2)->widget()->objectName(), QString::fromLatin1(p.rowsBox));
            auto *titleLayout = child<QBoxLayout>(p.titleLayout);
            QCOMPARE(titleLayout->contentsMargins().top(), 0);
            QCOMPARE(titleLayout->contentsMargins().bottom(), 0);
            QCOMPARE(titleLayout->itemAt(0)->widget()->objectName(), QString::fromLatin1(p.title));
            QCOMPARE(titleLayout->itemAt(1)->widget()->objectName(), QString::fromLatin1(p.switchButton));
            // For row r, the rows layout must hold the row widget at r. The row layout must then
            // hold rows[r][2 + k], so k = 1 expects rows[r][3], the slider.
            for (int r = 0; r < 3; ++r) {
                QCOMPARE(child<QBoxLayout>(p.rowsLayout)->itemAt(r)->widget()->objectName(),
                         QString::fromLatin1(p.rows[r][0]));
                auto *rowLayout = child<QBoxLayout>(p.rows[r][1]);
                QCOMPARE(rowLayout->spacing(), 0);
                QCOMPARE(rowLayout->contentsMargins(), QMargins(0, 0, 0, 0));
                for (int k = 0; k < 3; ++k)
                    QCOMPARE(rowLayout->itemAt(k)->widget()->objectName(), QString::fromLatin1(p.rows[r][2 + k]));
            }
        }
    }

    // Slider -> range and steps; every slider also has the slot named after it.
    void sliders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("pageStep");
        // Twelve rows. Threshold rows have maximum 70 and the other rows 255. Only panel A's
        // threshold, n = 0 and r = 0, has page step 4; every other slider has 10.
        for (int n = 0; n < 4; ++n) {
            for (int r = 0; r < 3; ++r) {
                const char *name = kPanels[n].rows[r][3];
                QTest::newRow(name) << QString::fromLatin1(name) << (r == 0 ? 70 : 255)
                                    << (n == 0 && r == 0 ? 4 : 10);
            }
        }
    }
    void sliders()
    {
        QFETCH(QString, name);
        QFETCH(int, maximum);
        QFETCH(int, pageStep);
        auto *s = page->findChild<QSlider *>(name);
        QVERIFY(s);
        QCOMPARE(s->orientation(), Qt::Horizontal);
        QCOMPARE(s->minimum(), 0);
        QCOMPARE(s->maximum(), maximum);
        QCOMPARE(s->pageStep(), pageStep);
        QCOMPARE(s->singleStep(), 1);
        QVERIFY(s->hasTracking());
        QCOMPARE(s->maximumHeight(), 15);
        QCOMPARE(s->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(s->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        // Builds the by-name slot, for example on_horizontalSlider_attckC_valueChanged(int). It is
        // already normalized, as indexOfSlot expects.
        const QByteArray slot = "on_" + name.toLatin1() + "_valueChanged(int)";
        QVERIFY2(page->metaObject()->indexOfSlot(slot.constData()) >= 0, slot.constData());
    }

    // The settings of each panel's title, switch, view box, gate view and
    // read-outs.
    void panels_data()
    {
        // One row per panel, tagged "panel A" to "panel D".
        QTest::addColumn<int>("n");
        for (int n = 0; n < 4; ++n)
            QTest::newRow(qPrintable(QStringLiteral("panel %1").arg(QLatin1Char(kLetters[n])))) << n;
    }
    void panels()
    {
        QFETCH(int, n);
        const PanelNames &p = kPanels[n];
        auto *title = child<QLabel>(p.title);
        QCOMPARE(title->font().pointSize(), 12);
        QVERIFY(!title->font().bold());
        auto *sw = child<QToolButton>(p.switchButton);
        QCOMPARE(sw->minimumSize(), QSize(50, 20));
        QCOMPARE(sw->maximumSize(), QSize(50, 20));
        QVERIFY(!sw->isCheckable());
        QCOMPARE(sw->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        // Only panel A's switch expands vertically; the other three are fixed.
        QCOMPARE(sw->sizePolicy().verticalPolicy(), n == 0 ? QSizePolicy::Expanding : QSizePolicy::Fixed);
        // The style sheet is compared as exact text. Panels A and B carry a trailing newline and C
        // and D do not, so whitespace edits in the form break this.
        QCOMPARE(child<QWidget>(p.viewBox)->styleSheet(),
                 QStringLiteral("border:1px solid black;\nbackground-color: rgb(0, 0, 0);") +
                     (n < 2 ? QStringLiteral("\n") : QString()));
        auto *view = child<GATE_VIEW>(p.view);
        QCOMPARE(view->minimumSize(), QSize(150, 100));
        QCOMPARE(view->maximumSize(), QSize(300, 150));
        // Each of the three read-outs is centred, editable and at most 15 pixels high.
        for (const auto &r : p.rows) {
            auto *edit = child<QLineEdit>(r[4]);
            QCOMPARE(edit->alignment(), Qt::AlignCenter);
            QCOMPARE(edit->maximumHeight(), 15);
            QVERIFY(!edit->isReadOnly());
            QCOMPARE(edit->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        }
    }

    // The page itself, and its meta-object: one signal then the thirteen slots
    // in the order the main window's equaliser page and the form rely on.
    void page_()
    {
        // widgetTree and layouts rely on this name as the parent and owner of the panels.
        QCOMPARE(page->objectName(), QStringLiteral("gateWindows"));
        QCOMPARE(page->size(), QSize(1156, 495));
        QCOMPARE(page->windowTitle(), QStringLiteral("Form"));
        // The page's sheet refers to the slider image, and the next line requires that image to
        // load from the compiled-in resources.
        QVERIFY(page->styleSheet().contains(QLatin1String("url(:/new/prefix1/image/slider.png)")));
        QVERIFY(!QPixmap(QStringLiteral(":/new/prefix1/image/slider.png")).isNull());

        const QMetaObject *mo = page->metaObject();
        QStringList methods;
        // Starting at methodOffset lists only the page's own methods, as normalized signatures in
        // meta-object order.
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
            methods << QString::fromLatin1(mo->method(i).methodSignature());
        QStringList expected{QStringLiteral("CommunicationWrite(QByteArray,QByteArray)")};
        // Kind is the outer loop, so the order is threshold, thresholdB, thresholdC, thresholdD,
        // then attck, then Release. That is twelve slots, plus onGateSwitch for thirteen after the
        // signal.
        for (const char *kind : {"threshold", "attck", "Release"})
            for (const char *suffix : {"", "B", "C", "D"})
                expected << QStringLiteral("on_horizontalSlider_%1%2_valueChanged(int)").arg(kind, suffix);
        expected << QStringLiteral("onGateSwitch(int)");
        QCOMPARE(methods, expected);
        // The single signal must come first among the page's methods.
        QCOMPARE(mo->method(mo->methodOffset()).methodType(), QMetaMethod::Signal);
    }

    // Building the page bound every slot by name and made every connection.
    void slotsBound()
    {
        // Relies on initTestCase having captured messages while the page was built; an empty list
        // means no matching warning was raised.
        QCOMPARE(slotWarnings(), QStringList());
    }
};

QTEST_MAIN(TestGateForm)
#include "tst_gate_form.moc"
