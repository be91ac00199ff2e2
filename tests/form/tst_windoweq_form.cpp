// The equaliser window's designer form: every widget the window's code
// reaches by object name with its class and range, the slots connected by
// name, the sizes the layout keeps, the page order, and the texts with each
// catalogue.

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include "ui_windoweq.h"
#include "windoweq.h"

class TestWindowEqForm : public QObject
{
    Q_OBJECT

private:
    // Built once in initTestCase and shared by inventory, fixedSizes and pagesAndItems.
    // slotsByNameFindTheirWidgets and texts build their own widgets instead.
    QWidget *window = nullptr;
    Ui_WindowEQ *ui = nullptr;

private slots:
    // Runs before any translator is installed, so the shared form carries the form's own texts
    // whatever texts() later loads.
    void initTestCase()
    {
        window = new QWidget;
        ui = new Ui_WindowEQ;
        ui->setupUi(window);
    }
    void cleanupTestCase()
    {
        // Deleting the parent widget also deletes every child that setupUi created. ui only holds
        // pointers to those children, so deleting it afterwards frees nothing they depend on.
        delete window;
        delete ui;
    }

    void inventory_data();
    void inventory();
    void slotsByNameFindTheirWidgets();
    void fixedSizes();
    void pagesAndItems();
    void texts_data();
    void texts();
};

// Object name, class, and for a range widget its minimum, maximum and value
// when the form is built (-1 for none).
void TestWindowEqForm::inventory_data()
{
    // The range columns are double so that integer sliders and double spin boxes share one row
    // format.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");

    // The defaults of -1 mark a row with no range checks. The data tag is the object name, so a
    // failing row names its widget.
    auto row = [](const QString &name, const char *cls, double min = -1, double max = -1, double value = -1) {
        QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(cls) << min << max << value;
    };
    row("label_title", "QLabel");
    row("ViewEQ", "DPeqDrawView");
    row("widget_Level", "DLevelBar");
    row("stackedWidget", "QStackedWidget");
    row("page_EQ", "QWidget");
    row("page_geta", "QWidget");
    for (const char *b : {"pushButton_IN1", "pushButton_IN2", "pushButton_IN3", "pushButton_IN4", "pushButton_gate",
                          "pushButton_OUT1", "pushButton_OUT2", "pushButton_OUT3", "pushButton_OUT4"})
        row(QString::fromLatin1(b), "QPushButton");
    row("toolButton_ON", "QToolButton");
    row("toolButton_Reset", "QToolButton");
    for (const char *l : {"label_T_EQ", "label_T_EQ_2", "label_T_HPF", "label_T_LPF", "label_LCut", "label_HCut"})
        row(QString::fromLatin1(l), "QLabel");
    row("comboBox_L", "QComboBox");
    row("comboBox_H", "QComboBox");
    row("horizontalSlider_LCut", "QSlider", 0, 1000, 20);
    row("horizontalSlider_HCut", "QSlider", 0, 1000, 0);
    // Adds six rows for each of the nine bands, 54 in all. For example, n = 3 gives frame_EQ3,
    // lineEdit_EQ_DB3, horizontalSlider_DB3 (class CS_Slider), lineEdit_EQ_Freq3, doubleSpinBox_Q3
    // and comboBox_type3.
    for (int n = 1; n <= 9; ++n) {
        const QString s = QString::number(n);
        row("frame_EQ" + s, "QFrame");
        row("lineEdit_EQ_DB" + s, "QLineEdit");
        row("horizontalSlider_DB" + s, "CS_Slider", 0, 240, 50);
        row("lineEdit_EQ_Freq" + s, "QLineEdit");
        row("doubleSpinBox_Q" + s, "DDoubleSpinBox", 0.3, 15.0, 0.3);
        row("comboBox_type" + s, "QComboBox");
    }
}

void TestWindowEqForm::inventory()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);

    // findChildren searches the whole tree, so widgets nested in pages and frames are found.
    // Requiring exactly one also catches a name used twice.
    const QList<QWidget *> found = window->findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QWidget *w = found.first();
    // className() is the most-derived class. A row expecting CS_Slider therefore fails if the form
    // builds a plain QSlider, and the reverse.
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    // Every real minimum in the table is 0 or 0.3, so a negative value can only be the "no range"
    // marker.
    if (minimum < 0)
        return;
    // The QSlider and CS_Slider rows are checked only through a QSlider cast. Their integer bounds
    // are widened to double to match the columns.
    if (auto *s = qobject_cast<QSlider *>(w)) {
        QCOMPARE(double(s->minimum()), minimum);
        QCOMPARE(double(s->maximum()), maximum);
        QCOMPARE(double(s->value()), value);
    } else if (auto *d = qobject_cast<QDoubleSpinBox *>(w)) {
        QCOMPARE(d->minimum(), minimum);
        QCOMPARE(d->maximum(), maximum);
        QCOMPARE(d->value(), value);
        QCOMPARE(d->decimals(), 1);
        QCOMPARE(d->singleStep(), 0.1);
    } else {
        // Reached when a row gives a range but the widget casts to neither QSlider nor
        // QDoubleSpinBox.
        QFAIL("not a range widget");
    }
}

// Every on_<name>_<signal> slot of the window has exactly one child of that
// name with that signal, so a misspelt name cannot leave a control dead.
void TestWindowEqForm::slotsByNameFindTheirWidgets()
{
    // A whole WindowEQ is built, so its meta-object supplies the slots and the window itself
    // supplies the children.
    WindowEQ eq;
    const QMetaObject *mo = eq.metaObject();
    int count = 0;
    // Starting at methodOffset skips the methods inherited from the base classes, so only the
    // window's own slots are scanned.
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
        const QMetaMethod slot = mo->method(i);
        const QString name = QString::fromLatin1(slot.name());
        if (!name.startsWith(QLatin1String("on_")))
            continue;
        ++count;
        // Object names themselves contain underscores, so the split uses the last one. For
        // example, on_comboBox_L_currentIndexChanged gives the object comboBox_L and the signal
        // currentIndexChanged.
        const int cut = name.lastIndexOf(QLatin1Char('_'));
        const QString object = name.mid(3, cut - 3);
        const QString signal = name.mid(cut + 1);
        const QList<QWidget *> children = eq.findChildren<QWidget *>(object);
        QVERIFY2(children.size() == 1, qPrintable(name));
        // The signal must take the slot's parameter types. With one int parameter this builds
        // currentIndexChanged(int), the normalized form that indexOfSignal expects.
        const QByteArray signature = signal.toLatin1() + '(' + slot.parameterTypes().join(',') + ')';
        const int index = children.first()->metaObject()->indexOfSignal(signature.constData());
        QVERIFY2(index >= 0, qPrintable(name));
    }
    // Pins the number of by-name slots, so adding or removing one needs this count changed too.
    QCOMPARE(count, 6);
}

void TestWindowEqForm::fixedSizes()
{
    // Each widget listed here has equal minimum and maximum sizes, so the layout cannot resize it.
    const struct {
        const char *name;
        int w, h;
    } fixed[] = {{"pushButton_IN1", 70, 30}, {"pushButton_gate", 80, 30}, {"pushButton_OUT4", 70, 30},
                 {"frame_5", 25, 250},       {"frame_EQ1", 70, 250},     {"frame_EQ9", 70, 250},
                 {"label_T_EQ", 104, 30},    {"toolButton_ON", 50, 30},  {"comboBox_L", 110, 20},
                 {"horizontalSlider_HCut", 225, 20}, {"lineEdit_EQ_DB5", 60, 20}, {"comboBox_type3", 60, 20},
                 {"doubleSpinBox_Q1", 60, 20}};
    for (const auto &f : fixed) {
        QWidget *w = window->findChild<QWidget *>(QString::fromLatin1(f.name));
        // Stops with the name before a null widget would be dereferenced.
        QVERIFY2(w, f.name);
        QCOMPARE(w->minimumSize(), QSize(f.w, f.h));
        QCOMPARE(w->maximumSize(), QSize(f.w, f.h));
    }
    // frame_EQ may widen from 950 to 1500 but keeps a fixed height of 275.
    QCOMPARE(ui->frame_EQ->minimumSize(), QSize(950, 275));
    QCOMPARE(ui->frame_EQ->maximumSize(), QSize(1500, 275));
    // For this spin box only the height is pinned; its width may grow.
    QCOMPARE(ui->doubleSpinBox_Q2->minimumSize(), QSize(60, 20));
    QCOMPARE(ui->doubleSpinBox_Q2->maximumHeight(), 20);
    QCOMPARE(ui->lineEdit_EQ_DB1->maxLength(), 5);
    QCOMPARE(ui->horizontalSlider_DB1->tickPosition(), QSlider::TicksBothSides);
    QCOMPARE(ui->horizontalSlider_DB1->orientation(), Qt::Vertical);
    QCOMPARE(ui->horizontalSlider_LCut->orientation(), Qt::Horizontal);
    // The size setupUi gives the top widget; the shared window is never shown.
    QCOMPARE(window->size(), QSize(1017, 578));
}

void TestWindowEqForm::pagesAndItems()
{
    QCOMPARE(ui->stackedWidget->widget(0), ui->page_EQ);
    QCOMPARE(ui->stackedWidget->widget(1), ui->page_geta);
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    QCOMPARE(ui->widget_geta->parentWidget(), ui->page_geta);
    // Compared as exact strings in this order, and both cut-off boxes must hold the same list.
    const QStringList cuts = {"Bypass", "Bworth-12dB", "Bessel-12dB", "Lnkwtz-12dB", "Bwoth-24dB", "Bessel-24dB",
                              "Lnkwtz-24dB"};
    for (QComboBox *box : {ui->comboBox_L, ui->comboBox_H}) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, cuts);
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
    }
    QCOMPARE(ui->comboBox_type9->count(), 3);
    QCOMPARE(ui->comboBox_type9->itemText(2), QStringLiteral("HS"));
    // Three representative buttons: the first input, the gate button and the last output.
    for (QPushButton *b : {ui->pushButton_IN1, ui->pushButton_gate, ui->pushButton_OUT4})
        QVERIFY(b->isCheckable() && !b->isChecked());
}

// The form's texts with the Chinese catalogue, the English one, or none.
void TestWindowEqForm::texts_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("bypass");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("reset");
    QTest::addColumn<QString>("hpf");

    // The "none" row loads no translator, so the form's source texts show. Only the bypass label
    // differs from the Chinese catalogue.
    QTest::newRow("Chinese") << ":/language/ch.qm" << "均衡器直通" << "开" << "重置" << "高通：";
    QTest::newRow("English") << ":/language/en.qm" << "EQ Bypass" << "ON" << "Reset" << "HPF:";
    QTest::newRow("none") << "" << "直通开关" << "开" << "重置" << "高通：";
}

void TestWindowEqForm::texts()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, bypass);
    QFETCH(QString, on);
    QFETCH(QString, reset);
    QFETCH(QString, hpf);

    // Removed right after setupUi: the texts are fixed while the form is built, and the translator
    // must be gone before it leaves scope. Removing it in the "none" row, where it was never
    // installed, has no effect.
    QTranslator translator;
    if (!catalogue.isEmpty()) {
        // The ":/" paths load the catalogues from the compiled-in Qt resources.
        QVERIFY(translator.load(catalogue));
        QCoreApplication::installTranslator(&translator);
    }
    // A fresh widget and form are built while the translator is installed; the shared form was
    // built without one.
    QWidget w;
    Ui_WindowEQ form;
    form.setupUi(&w);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(form.label_T_EQ->text(), bypass);
    QCOMPARE(form.toolButton_ON->text(), on);
    QCOMPARE(form.toolButton_Reset->text(), reset);
    QCOMPARE(form.label_T_HPF->text(), hpf);
    // Texts no catalogue translates read the same in every language.
    QCOMPARE(form.pushButton_gate->text(), QStringLiteral("Nosie Gate"));
    QCOMPARE(form.comboBox_L->itemText(1), QStringLiteral("Bworth-12dB"));
    QCOMPARE(form.label_T_GAIN->text(), QStringLiteral("Gain(dB)："));
    QCOMPARE(form.label_title->text(), QStringLiteral("INPUT 1"));
    QCOMPARE(w.windowTitle(), QStringLiteral("PEQ"));
}

// Widgets need an application object, which QTEST_MAIN creates before running the test slots.
QTEST_MAIN(TestWindowEqForm)
#include "tst_windoweq_form.moc"
