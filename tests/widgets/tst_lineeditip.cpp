/*
 * Tests the address line edit QLineEditIP by driving it with key clicks, input method events, four
 * paste routes and its context menu, then comparing its shown text and cursor with expected
 * values. Each `_data` function fills rows that the slot of the same name fetches and runs once
 * per row. Expected texts use "␣" for a blank, which `blanks` turns into a space. `wellFormed`
 * checks the blank-free `addressText` after input that could break it. `Field` exposes the
 * protected menu builder and drop handler so the paste routes can be reached without a real menu
 * or drag.
 */
#include <QtTest>

#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QMimeData>
#include <QStyleFactory>

#include "qlineeditip.h"

namespace {

// Keys written as a string: digits and "." as typed, 'B' Backspace,
// 'D' Delete, '<' Left, '>' Right, 'E' Enter, 'X' Escape.
void typeKeys(QWidget *widget, const QString &keys)
{
    // Keys are clicked one at a time, in string order. Digits, '.' and any letter without its own
    // case fall through to the default branch as their Latin-1 character.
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
    // `text` is taken by value, so only the copy is changed. For example, "10␣.␣0" comes back as
    // "10 . 0".
    return text.replace(QStringLiteral("␣"), QStringLiteral(" "));
}

// Opens the context menu builder to the test.
class Field : public QLineEditIP
{
public:
    using QLineEditIP::createAddressMenu;
    using QLineEditIP::dropEvent;  // the application routes drops only during a real drag
};

// Returns nullptr when no action has the name, so every caller checks the result with QVERIFY
// before triggering it.
QAction *menuAction(QMenu *menu, const char *name)
{
    for (QAction *action : menu->actions())
        if (action->objectName() == QLatin1String(name))
            return action;
    return nullptr;
}

// An address the field may hold: at most four dot-separated octets of digits,
// none above 255 (octets may be empty while an address is being edited).
bool wellFormed(const QString &address)
{
    // Empty parts are kept, so "" splits into one empty part and passes, and "100.255..3" gives
    // four parts, one of them empty.
    const QStringList parts = address.split(QLatin1Char('.'));
    // For example, "1.2.3.4.5" splits into five parts and fails.
    if (parts.size() > 4)
        return false;
    for (const QString &part : parts) {
        // Only ASCII digits pass, so a leftover blank, sign, letter or full-width digit fails the
        // address.
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        // The length test catches "0012" before toInt is reached, even though its value is 12;
        // "000" passes as three digits worth 0.
        if (!part.isEmpty() && (part.size() > 3 || part.toInt() > 255))
            return false;
    }
    return true;
}

} // namespace

// QtTest runs the private slots in declared order, and each `_data` slot feeds the slot named
// after it.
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
    void modifiersDoNotWidenBackspaceAndDelete_data();
    void modifiersDoNotWidenBackspaceAndDelete();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void pasteFollowsTheTypingRules_data();
    void pasteFollowsTheTypingRules();
    void dotGap();
    void dotGapMeasuresTheResolvedFont();
};

void LineEditIpTest::initTestCase()
{
    // The same style is used for every test, whatever the platform default would be.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void LineEditIpTest::layout_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");

    // In these rows a dot gets a blank on each side whose octet is shorter than three characters.
    // 300 shows as 255, "0012" shows as three digits, and an overlong digit run becomes 255.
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
    // After setAddressText the cursor is expected to sit at the end of the shown text.
    QCOMPARE(field.cursorPosition(), field.text().size());
}

void LineEditIpTest::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");

    // A fourth digit starts the next octet ("1002" becomes "100.␣2"), a third digit above 255
    // clamps ("399" becomes 255), a fifth octet is refused, "100.." fills the empty octet with 0,
    // and a dot on an empty field does nothing.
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
    // "1002557.3" shows as "100.255.␣7␣.␣3". After two Lefts, Backspace sits at a gap and changes
    // nothing; after three Lefts it removes the 7.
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
    // -1 means no selection is made, and the cursor column is used instead.
    QTest::addColumn<int>("selectStart"); // -1: no selection
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    // -1 means the cursor is not compared.
    QTest::addColumn<int>("cursorAfter");

    // In "100.255.␣7␣.255" index 7 is before the second dot. Right moves to 8, a second Right
    // skips the blank to 9, and Right from 10 crosses both the blank and the dot to 12.
    QTest::newRow("right over a dot") << "100.255.7.255" << 7 << -1 << 0 << ">" << "100.255.␣7␣.255" << 8;
    QTest::newRow("right twice") << "100.255.7.255" << 7 << -1 << 0 << ">>" << "100.255.␣7␣.255" << 9;
    QTest::newRow("right from the gap") << "100.255.7.255" << 10 << -1 << 0 << ">" << "100.255.␣7␣.255" << 12;
    QTest::newRow("left over a dot") << "100.255.7.255" << 12 << -1 << 0 << "<" << "100.255.␣7␣.255" << 11;
    QTest::newRow("left twice") << "100.255.7.255" << 12 << -1 << 0 << "<<" << "100.255.␣7␣.255" << 10;
    // Cursor 1 sits between the first 1 and 0. After the digit, the first octet shows as 255 and
    // the cursor is at 2.
    QTest::newRow("digit in front clamps") << "100.255.7.3" << 1 << -1 << 0 << "2" << "255.255.␣7␣.␣3" << 2;
    // After "8" the octet "78" is laid out as "78␣", so cursor 10 now falls right after the new
    // digit.
    QTest::newRow("digit after 7") << "100.255.7.3" << 10 << -1 << 0 << "8" << "100.255.78␣.␣3" << 10;
    // 789 clamps to 255, and the cursor goes to 12, past the dot that follows.
    QTest::newRow("third digit jumps past the dot") << "100.255.7.3" << 10 << -1 << 0 << "89"
                                                    << "100.255.255.␣3" << 12;
    // Selection (8, 3) covers the third octet. Delete empties it to "..", leaving the cursor
    // between the dots.
    QTest::newRow("delete a selected octet") << "100.255.255.3" << 0 << 8 << 3 << "D" << "100.255..␣3" << 8;
    QTest::newRow("then a digit") << "100.255.255.3" << 0 << 8 << 3 << "D4" << "100.255.␣4␣.␣3" << 10;
    // Selection (4, 3) is the second octet "255", which the typed 9 replaces.
    QTest::newRow("digit over a selection") << "100.255.255.3" << 0 << 4 << 3 << "9" << "100.␣9␣.255.␣3" << 6;
    // Selection (3, 1) is only the first dot. A digit, Backspace and Delete all leave the octets
    // as they were.
    QTest::newRow("lone dot selected, digit") << "100.255.255.3" << 0 << 3 << 1 << "5" << "100.255.255.␣3" << -1;
    QTest::newRow("lone dot selected, backspace") << "100.255.255.3" << 0 << 3 << 1 << "B" << "100.255.255.␣3" << -1;
    QTest::newRow("lone dot selected, delete") << "100.255.255.3" << 0 << 3 << 1 << "D" << "100.255.255.␣3" << -1;
    // Cursor 10 is after the 4. Backspace leaves an empty octet shown as two blanks, with the
    // cursor at 9.
    QTest::newRow("backspace after a digit") << "100.255.4.3" << 10 << -1 << 0 << "B" << "100.255.␣␣.␣3" << 9;
    // Cursor 11 is between the blank and the dot, so Backspace has no digit to remove.
    QTest::newRow("backspace at a gap") << "100.255.4.3" << 11 << -1 << 0 << "B" << "100.255.␣4␣.␣3" << 11;
    QTest::newRow("delete before a dot") << "100.255.4.3" << 3 << -1 << 0 << "D" << "100.255.␣4␣.␣3" << 3;
    QTest::newRow("delete a digit") << "100.255.4.3" << 0 << -1 << 0 << "D" << "00.255.␣4␣.␣3" << 0;
    QTest::newRow("dot inside the text") << "100.255" << 2 << -1 << 0 << "." << "100.255" << 2;
    // Enter and Escape change neither the text nor the cursor.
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
    // Escape reaching a QDialog rejects it, so zero counts and a visible dialog show that the
    // field kept both keys.
    typeKeys(field, QStringLiteral("XE"));
    QCOMPARE(rejected.count(), 0);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(dialog.isVisible());

    // After Backspace over a digit the address reads without it.
    field->setCursorPosition(10);
    typeKeys(field, QStringLiteral("B"));
    // addressText drops the layout blanks: the shown "100.255.␣␣.␣3" reads "100.255..3".
    QCOMPARE(field->addressText(), QStringLiteral("100.255..3"));
}

void LineEditIpTest::modifiersDoNotWidenBackspaceAndDelete_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursorAfter");

    // In 100.255.␣4␣.␣3 a modified Backspace or Delete still removes one digit,
    // never a whole octet with its dot.
    const int ctrl = int(Qt::ControlModifier);
    // A Ctrl, Shift or Alt modified key still removes a single character. Cursor 3 is just before
    // a dot and cursor 4 just after one, so there the modified key removes nothing.
    QTest::newRow("Ctrl+Delete before 100") << 0 << int(Qt::Key_Delete) << ctrl << "00.255.␣4␣.␣3" << 0;
    QTest::newRow("Ctrl+Backspace after 100") << 3 << int(Qt::Key_Backspace) << ctrl << "10.255.␣4␣.␣3" << 2;
    QTest::newRow("Ctrl+Backspace after 4") << 10 << int(Qt::Key_Backspace) << ctrl << "100.255.␣␣.␣3" << 9;
    QTest::newRow("Shift+Delete before 255") << 4 << int(Qt::Key_Delete) << int(Qt::ShiftModifier)
                                             << "100.55.␣4␣.␣3" << 4;
    QTest::newRow("Alt+Backspace after 255") << 7 << int(Qt::Key_Backspace) << int(Qt::AltModifier)
                                             << "100.25.␣4␣.␣3" << 6;
    QTest::newRow("Ctrl+Delete before a dot") << 3 << int(Qt::Key_Delete) << ctrl << "100.255.␣4␣.␣3" << 3;
    QTest::newRow("Ctrl+Backspace after a dot") << 4 << int(Qt::Key_Backspace) << ctrl << "100.255.␣4␣.␣3" << 4;
}

void LineEditIpTest::modifiersDoNotWidenBackspaceAndDelete()
{
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(int, cursorAfter);

    QLineEditIP field;
    field.setAddressText(QStringLiteral("100.255.4.3"));
    field.setCursorPosition(cursor);
    // The key and modifiers are stored as int columns and cast back here.
    QTest::keyClick(&field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field.text(), blanks(shown));
    QCOMPARE(field.cursorPosition(), cursorAfter);
}

void LineEditIpTest::inputMethodCommit_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("keys");  // the same input typed on the keyboard

    // The `keys` column is the same input as the commit string, typed on the keyboard into a
    // second field. The commit must give the same text and cursor as typing it. The ideographic
    // full stop, full-width digits and full stop, and the half-width ideographic full stop are
    // expected to act as '.' and digits.
    QTest::newRow("letters dropped, digits typed") << "" << 0 << "999abc" << "999";
    QTest::newRow("ideographic dots") << "" << 0 << QStringLiteral("192\u3002168\u30021\u300220") << "192.168.1.20";
    QTest::newRow("full-width digits and dots")
        << "" << 0 << QStringLiteral("\uFF11\uFF10\uFF0E\uFF10\uFF0E\uFF10\uFF0E\uFF12") << "10.0.0.2";
    QTest::newRow("half-width ideographic dot") << "100" << 3 << QStringLiteral("\uFF6125") << ".25";
    QTest::newRow("digit inside the text") << "100.255.7.3" << 10 << "8" << "8";
    // A dot committed inside an octet is refused, just as a typed '.' is.
    QTest::newRow("dot inside the text refused") << "100.255" << 2 << QStringLiteral("\u3002") << ".";
    // Blanks and '+' or '-' signs are dropped, leaving only the digits and dots.
    QTest::newRow("blanks and signs dropped") << "" << 0 << " -10 .+0. 0.2 " << "10.0.0.2";
    QTest::newRow("nothing committed") << "100.255" << 7 << "" << "";
}

void LineEditIpTest::inputMethodCommit()
{
    QFETCH(QString, address);
    QFETCH(int, cursor);
    QFETCH(QString, commit);
    QFETCH(QString, keys);

    QLineEditIP typed;
    typed.setAddressText(address);
    typed.setCursorPosition(cursor);
    typeKeys(&typed, keys);

    QLineEditIP field;
    field.setAddressText(address);
    field.setCursorPosition(cursor);
    const QString before = field.text();
    // A composition in progress changes nothing; the commit is typed.
    QInputMethodEvent composing(QStringLiteral("9x"), {});
    QCoreApplication::sendEvent(&field, &composing);
    QCOMPARE(field.text(), before);
    // A default event carries only the commit string set here.
    QInputMethodEvent committed;
    committed.setCommitString(commit);
    QCoreApplication::sendEvent(&field, &committed);
    QCOMPARE(field.text(), typed.text());
    QCOMPARE(field.cursorPosition(), typed.cursorPosition());
    QVERIFY2(wellFormed(field.addressText()), qPrintable(field.addressText()));
}

void LineEditIpTest::pasteFollowsTheTypingRules_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");

    // Every route gets the first three rows. The drop route skips the two rows that select all
    // first.
    const QStringList routes{QStringLiteral("Ctrl+V"), QStringLiteral("Shift+Insert"), QStringLiteral("menu"),
                             QStringLiteral("drop")};
    // A drop inserts where it lands (at the end here); the other routes
    // replace a selection.
    for (const QString &route : routes) {
        const QByteArray r = route.toLatin1();
        QTest::addRow("%s: clean address", r.constData()) << route << "" << false << "10.0.0.2"
                                                          << "10␣.␣0␣.␣0␣.␣2";
        // The shown text for garbage pasted by any route is "99␣.␣9", and its addressText must
        // still be well formed.
        QTest::addRow("%s: garbage", r.constData()) << route << "" << false << "999abc" << "99␣.␣9";
        QTest::addRow("%s: appended with an ideographic dot", r.constData())
            << route << "100" << false << QStringLiteral("\u300225x") << "100.25";
        if (route == QLatin1String("drop"))
            continue;
        QTest::addRow("%s: ideographic dots, over a selection", r.constData())
            << route << "100.255.7.3" << true << QStringLiteral("192\u3002168\u30021\u300220")
            << "192.168.␣1␣.20";
        // "300.1.2.3.4.5" over a selection of the whole address shows as "30␣.␣0␣.␣1␣.255".
        QTest::addRow("%s: octet above 255 in the text", r.constData())
            << route << "1.2.3.4" << true << "300.1.2.3.4.5" << "30␣.␣0␣.␣1␣.255";
    }
}

void LineEditIpTest::pasteFollowsTheTypingRules()
{
    QFETCH(QString, route);
    QFETCH(QString, address);
    QFETCH(bool, selectAll);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);

    QClipboard *clipboard = QGuiApplication::clipboard();
    // The test overwrites the system clipboard, which every route except drop reads.
    clipboard->setText(pasted);
    Field field;
    field.setAddressText(address);
    if (selectAll)
        field.selectAll();

    if (route == QLatin1String("Ctrl+V")) {
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    } else if (route == QLatin1String("Shift+Insert")) {
        QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == QLatin1String("menu")) {
        // QScopedPointer deletes the menu built for this call when the block ends.
        QScopedPointer<QMenu> menu(field.createAddressMenu());
        QAction *paste = menuAction(menu.data(), "paste");
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        paste->trigger();
    } else {
        QMimeData data;
        data.setText(pasted);
        // The drop handler is called directly, with the drop point at the right edge of the field.
        QDropEvent drop(QPoint(field.width() - 1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        field.dropEvent(&drop);
        QVERIFY(drop.isAccepted());
    }
    QCOMPARE(field.text(), blanks(shown));
    QVERIFY2(wellFormed(field.addressText()), qPrintable(field.addressText()));

    // A middle click never inserts the window system's selection as it stands.
    if (clipboard->supportsSelection())
        clipboard->setText(QStringLiteral("999abc"), QClipboard::Selection);
    // The click lands at the right edge. Whether or not a selection clipboard exists, the address
    // must stay well formed afterwards.
    QTest::mouseClick(&field, Qt::MiddleButton, Qt::NoModifier, QPoint(field.width() - 1, 5));
    QVERIFY2(wellFormed(field.addressText()), qPrintable(field.addressText()));

    // The menu's Delete removes a selection as the Delete key does.
    field.setAddressText(QStringLiteral("100.255.255.3"));
    // Selection (8, 3) is the third octet "255".
    field.setSelection(8, 3);
    QScopedPointer<QMenu> menu(field.createAddressMenu());
    QAction *remove = menuAction(menu.data(), "delete");
    QVERIFY(remove && remove->isEnabled());
    remove->trigger();
    QCOMPARE(field.text(), blanks(QStringLiteral("100.255..␣3")));
}

void LineEditIpTest::dotGap()
{
    // gapBlanks takes a width and a dot width. Width 100 gives one blank for dot width 4 and none
    // for 5, and dot width 0 gives none.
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
    // setFont takes the caller's font and can lower it. Here the field is wide enough, so it stays
    // at 12 points.
    QCOMPARE(font.pointSize(), 12);
    field.setAddressText(QStringLiteral("10.0.0.2"));
    QCOMPARE(field.text(), blanks(QStringLiteral("10␣␣.␣␣0␣␣.␣␣0␣␣.␣␣2")));
    QCOMPARE(field.addressText(), QStringLiteral("10.0.0.2"));

    // Too narrow for twelve dots: the caller's font is lowered, not below 7 points.
    QLineEditIP narrow;
    // A field 10 pixels wide cannot fit twelve dots. setFont lowers both the caller's font and the
    // field's font to the floor of 7 points.
    narrow.resize(10, 30);
    QFont big(QStringLiteral("DejaVu Sans"), 12);
    narrow.setFont(big);
    QCOMPARE(big.pointSize(), 7);
    QCOMPARE(narrow.font().pointSize(), 7);
}

void LineEditIpTest::dotGapMeasuresTheResolvedFont()
{
    // The caller's font names only a family; the field takes its size from the
    // parent (40 points), and the dot gap and the lowering must measure that.
    QWidget parent;
    // The child's font only sets a family, so its size comes from this parent's 40 points.
    parent.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
    QFont font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    // Twelve dots of the caller's font at its own (default) size fit easily.
    const int own = QFontMetrics(font).horizontalAdvance(QLatin1Char('.'));
    QVERIFY(own > 0);

    auto *field = new QLineEditIP(&parent);
    // At the font's own default size, twelve dots fit in twenty dot widths.
    field->resize(20 * own, 30);
    field->setFont(font);

    // The dot width is measured from the field's resolved and possibly lowered font, not from the
    // caller's.
    const int d = field->fontMetrics().horizontalAdvance(QLatin1Char('.'));
    // Either twelve dots fit in the width less three dot widths, or lowering stopped at the
    // 7-point floor.
    QVERIFY2(12 * d < field->width() - 3 * d || field->font().pointSize() <= 7,
             qPrintable(QStringLiteral("%1 pt, dot %2 px, width %3")
                            .arg(field->font().pointSize()).arg(d).arg(field->width())));
    QVERIFY(field->font().pointSize() < 40);
    QCOMPARE(font.pointSize(), field->font().pointSize());  // the caller's font is lowered in place
    field->setAddressText(QStringLiteral("1.2"));
    const QString gap(QLineEditIP::gapBlanks(field->width(), d), QLatin1Char(' '));
    // "1.2" shows as one layout blank, then gap blanks, then the dot on each side: "1 " + gap +
    // "." + gap + " 2".
    QCOMPARE(field->text(), QStringLiteral("1 ") + gap + QLatin1Char('.') + gap + QStringLiteral(" 2"));
}

// The Q_OBJECT class is declared in this file, so its moc output is included here.
QTEST_MAIN(LineEditIpTest)
#include "tst_lineeditip.moc"
