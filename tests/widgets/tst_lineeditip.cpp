#include <QtTest>

#include <QDialog>
#include <QStyleFactory>

#include "qlineeditip.h"

namespace {

// Keys written as a string: digits and "." as typed, 'B' Backspace,
// 'D' Delete, '<' Left, '>' Right, 'E' Enter, 'X' Escape.
void typeKeys(QWidget *widget, const QString &keys)
{
    for (const QChar c : keys) {
        switch (c.toLatin1()) {
        case 'B': QTest::keyClick(widget, Qt::Key_Backspace); break;
        case 'D': QTest::keyClick(widget, Qt::Key_Delete); break;
        case '<': QTest::keyClick(widget, Qt::Key_Left); break;
        case '>': QTest::keyClick(widget, Qt::Key_Right); break;
        case 'E': QTest::keyClick(widget, Qt::Key_Return); break;
        case 'X': QTest::keyClick(widget, Qt::Key_Escape); break;
        default: QTest::keyClick(widget, c.toLatin1()); break;
        }
    }
}

// "␣" in the expected texts stands for one blank.
QString blanks(QString text)
{
    return text.replace(QStringLiteral("␣"), QStringLiteral(" "));
}

} // namespace

class LineEditIpTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void typing_data();
    void typing();
    void editing_data();
    void editing();
    void swallowedKeysDoNotReachTheDialog();
    void dotGap();
};

void LineEditIpTest::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void LineEditIpTest::layout_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << "10.0.0.2" << "10␣.␣0␣.␣0␣.␣2";
    QTest::newRow("clamped and trimmed") << "5.300.07.0012" << "5␣.255.07␣.012";
    QTest::newRow("fifth octet dropped") << "1.2.3.4.5" << "1␣.␣2␣.␣3␣.␣4";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("not a number reads as 0") << "ab.1.2.3" << "ab␣.␣1␣.␣2␣.␣3";
    QTest::newRow("digits too long for an integer") << "99999999999999999999999.1.2.3" << "255.␣1␣.␣2␣.␣3";
}

void LineEditIpTest::layout()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QLineEditIP field;
    field.setAddressText(address);
    QCOMPARE(field.text(), blanks(shown));
    QCOMPARE(field.cursorPosition(), field.text().size());
}

void LineEditIpTest::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");

    QTest::newRow("1") << "1" << "1";
    QTest::newRow("100") << "100" << "100";
    QTest::newRow("1002 starts an octet") << "1002" << "100.␣2";
    QTest::newRow("100255") << "100255" << "100.255";
    QTest::newRow("1002557") << "1002557" << "100.255.␣7";
    QTest::newRow("dot") << "1002557." << "100.255.␣7␣.";
    QTest::newRow("fourth octet") << "1002557.3" << "100.255.␣7␣.␣3";
    QTest::newRow("fourth octet 39") << "1002557.39" << "100.255.␣7␣.39";
    QTest::newRow("fourth octet clamps") << "1002557.399" << "100.255.␣7␣.255";
    QTest::newRow("no fifth octet") << "1002557.399." << "100.255.␣7␣.255";
    QTest::newRow("dot after 100.") << "100.." << "100.␣0␣.";
    QTest::newRow("dot after 100.25") << "10025." << "100.25␣.";
    QTest::newRow("dot on an empty field") << "." << "";
    QTest::newRow("left jumps, backspace at a gap") << "1002557.3<<B" << "100.255.␣7␣.␣3";
    QTest::newRow("left jumps, backspace a digit") << "1002557.3<<<B" << "100.255.␣␣.␣3";
}

void LineEditIpTest::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QLineEditIP field;
    typeKeys(&field, keys);
    QCOMPARE(field.text(), blanks(shown));
}

void LineEditIpTest::editing_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selectStart"); // -1: no selection
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursorAfter");

    QTest::newRow("right over a dot") << "100.255.7.255" << 7 << -1 << 0 << ">" << "100.255.␣7␣.255" << 8;
    QTest::newRow("right twice") << "100.255.7.255" << 7 << -1 << 0 << ">>" << "100.255.␣7␣.255" << 9;
    QTest::newRow("right from the gap") << "100.255.7.255" << 10 << -1 << 0 << ">" << "100.255.␣7␣.255" << 12;
    QTest::newRow("left over a dot") << "100.255.7.255" << 12 << -1 << 0 << "<" << "100.255.␣7␣.255" << 11;
    QTest::newRow("left twice") << "100.255.7.255" << 12 << -1 << 0 << "<<" << "100.255.␣7␣.255" << 10;
    QTest::newRow("digit in front clamps") << "100.255.7.3" << 1 << -1 << 0 << "2" << "255.255.␣7␣.␣3" << 2;
    QTest::newRow("digit after 7") << "100.255.7.3" << 10 << -1 << 0 << "8" << "100.255.78␣.␣3" << 10;
    QTest::newRow("third digit jumps past the dot") << "100.255.7.3" << 10 << -1 << 0 << "89"
                                                    << "100.255.255.␣3" << 12;
    QTest::newRow("delete a selected octet") << "100.255.255.3" << 0 << 8 << 3 << "D" << "100.255..␣3" << 8;
    QTest::newRow("then a digit") << "100.255.255.3" << 0 << 8 << 3 << "D4" << "100.255.␣4␣.␣3" << 10;
    QTest::newRow("digit over a selection") << "100.255.255.3" << 0 << 4 << 3 << "9" << "100.␣9␣.255.␣3" << 6;
    QTest::newRow("lone dot selected, digit") << "100.255.255.3" << 0 << 3 << 1 << "5" << "100.255.255.␣3" << -1;
    QTest::newRow("lone dot selected, backspace") << "100.255.255.3" << 0 << 3 << 1 << "B" << "100.255.255.␣3" << -1;
    QTest::newRow("lone dot selected, delete") << "100.255.255.3" << 0 << 3 << 1 << "D" << "100.255.255.␣3" << -1;
    QTest::newRow("backspace after a digit") << "100.255.4.3" << 10 << -1 << 0 << "B" << "100.255.␣␣.␣3" << 9;
    QTest::newRow("backspace at a gap") << "100.255.4.3" << 11 << -1 << 0 << "B" << "100.255.␣4␣.␣3" << 11;
    QTest::newRow("delete before a dot") << "100.255.4.3" << 3 << -1 << 0 << "D" << "100.255.␣4␣.␣3" << 3;
    QTest::newRow("delete a digit") << "100.255.4.3" << 0 << -1 << 0 << "D" << "00.255.␣4␣.␣3" << 0;
    QTest::newRow("dot inside the text") << "100.255" << 2 << -1 << 0 << "." << "100.255" << 2;
    QTest::newRow("other keys do nothing") << "100.255" << 3 << -1 << 0 << "EX" << "100.255" << 3;
}

void LineEditIpTest::editing()
{
    QFETCH(QString, address);
    QFETCH(int, cursor);
    QFETCH(int, selectStart);
    QFETCH(int, selectLength);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, cursorAfter);

    QLineEditIP field;
    field.setAddressText(address);
    if (selectStart >= 0)
        field.setSelection(selectStart, selectLength);
    else
        field.setCursorPosition(cursor);
    typeKeys(&field, keys);
    QCOMPARE(field.text(), blanks(shown));
    if (cursorAfter >= 0)
        QCOMPARE(field.cursorPosition(), cursorAfter);
}

void LineEditIpTest::swallowedKeysDoNotReachTheDialog()
{
    QDialog dialog;
    auto *field = new QLineEditIP(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    field->setFocus();
    field->setAddressText(QStringLiteral("100.255.4.3"));
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    typeKeys(field, QStringLiteral("XE"));
    QCOMPARE(rejected.count(), 0);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(dialog.isVisible());

    // After Backspace over a digit the address reads without it.
    field->setCursorPosition(10);
    typeKeys(field, QStringLiteral("B"));
    QCOMPARE(field->addressText(), QStringLiteral("100.255..3"));
}

void LineEditIpTest::dotGap()
{
    QCOMPARE(QLineEditIP::gapBlanks(100, 4), 1);
    QCOMPARE(QLineEditIP::gapBlanks(100, 5), 0);
    QCOMPARE(QLineEditIP::gapBlanks(100, 0), 0);

    // A field wide enough for two blanks of gap per side... in two calls of one.
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    const int d = QFontMetrics(font).horizontalAdvance(QLatin1Char('.'));
    QVERIFY(d > 0);
    QLineEditIP field;
    field.resize(23 * d + 2, 30);
    QCOMPARE(QLineEditIP::gapBlanks(field.width(), d), 1);
    field.setFont(font);
    QCOMPARE(font.pointSize(), 12);
    field.setAddressText(QStringLiteral("10.0.0.2"));
    QCOMPARE(field.text(), blanks(QStringLiteral("10␣␣.␣␣0␣␣.␣␣0␣␣.␣␣2")));
    QCOMPARE(field.addressText(), QStringLiteral("10.0.0.2"));

    // Too narrow for twelve dots: the caller's font is lowered, not below 7 points.
    QLineEditIP narrow;
    narrow.resize(10, 30);
    QFont big(QStringLiteral("DejaVu Sans"), 12);
    narrow.setFont(big);
    QCOMPARE(big.pointSize(), 7);
    QCOMPARE(narrow.font().pointSize(), 7);
}

QTEST_MAIN(LineEditIpTest)
#include "tst_lineeditip.moc"
