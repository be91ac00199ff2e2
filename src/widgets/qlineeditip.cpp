/*
 * Implements the IPv4 field. Every edit strips the display blanks from the shown text, changes the
 * bare dotted address, lays it out again through setAddressText and then places the cursor by
 * working out where the edited octet ends. Key presses, input-method commits, pastes and drops all
 * pass through typeChar. It picks appendDigit at the end of the text, replaceSelection over a
 * selection, or an in-place insert otherwise. dotGap is built up by setFont; until then it is
 * empty and the dots get no extra blanks. workText is scratch shared by the editing helpers, and
 * each of them overwrites it before reading it.
 */
#include "qlineeditip.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace {

const QChar kBlank(QLatin1Char(' '));
const QChar kDot(QLatin1Char('.'));

// Only blanks go and dots stay, so a laid-out "10 . 0" turns back into the bare "10.0".
QString withoutBlanks(QString text)
{
    text.remove(kBlank);
    return text;
}

// An octet text read as a decimal number: 0 when it is no number; a run of
// digits too long for an integer reads as above 255.
qint64 octetValue(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (ok)
        return value;
    // When conversion fails, an empty text and any text holding a non-digit read as 0. A text made
    // only of digits can only have overflowed, so it reads as 256 and still clamps to 255.
    if (text.isEmpty())
        return 0;
    for (const QChar c : text)
        if (!c.isDigit())
            return 0;
    return 256;
}

// Blanks and dots are the characters that Backspace, Delete and the arrow keys treat as separators
// rather than digits.
bool isGap(QChar c)
{
    return c == kBlank || c == kDot;
}

} // namespace

QLineEditIP::QLineEditIP(QWidget *parent)
    : QLineEdit(parent)
{
}

QLineEditIP::~QLineEditIP() = default;

int QLineEditIP::gapBlanks(int width, int dotAdvance)
{
    // A zero or negative advance would divide by zero below, so the gap is empty then.
    if (dotAdvance <= 0)
        return 0;
    // Worked through for width 200 and dot advance 5: avail = 185, 185 / 4 - 15 = 31, and 31 / 5 =
    // 6 blanks of room, which is halved to 3 blanks on each side of a dot. Room for fewer than 2
    // blanks gives no gap.
    const int avail = width - 3 * dotAdvance;
    const int n = (avail / 4 - 3 * dotAdvance) / dotAdvance;
    return n >= 2 ? n / 2 : 0;
}

void QLineEditIP::setFont(QFont &font)
{
    // Measured in the font the field ends up with: the caller's font resolved
    // against the parent's (a font that names only a family takes its size from
    // the parent).
    QWidget::setFont(font);
    // Lowers the point size one step at a time until twelve dot advances fit in the width less
    // three dots. For example, width 200 with a dot advance of 15 gives 180 >= 155, so the size
    // steps down; 7 points is the floor.
    for (;;) {
        const int d = fontMetrics().horizontalAdvance(kDot);
        const int avail = width() - 3 * d;
        const int size = QWidget::font().pointSize();
        if (12 * d < avail || size <= 7)
            break;
        font.setPointSize(size - 1);
        QWidget::setFont(font);
        if (QWidget::font().pointSize() >= size)
            break;  // something else (a style sheet) holds the size
    }
    // The gap is measured in the final font, after any lowering.
    const int d = fontMetrics().horizontalAdvance(kDot);
    dotGap.append(QString(gapBlanks(width(), d), kBlank));
}

void QLineEditIP::setAddressText(const QString &address)
{
    setText(layoutAddress(address));
}

QString QLineEditIP::addressText() const
{
    return withoutBlanks(text());
}

QString QLineEditIP::octetCell(const QString &part) const
{
    // Clamps first, so any value above 255 shows as "255", overflowing digit runs included. Below
    // that, up to three digits fill a three-character cell: "7" becomes " 7 " and "25" becomes "25
    // ".
    if (octetValue(part) > 255)
        return QStringLiteral("255");
    switch (part.size()) {
    case 0: return QString();
    case 1: return kBlank + part + kBlank;
    case 2: return part + kBlank;
    case 3: return part;
    // Longer than three characters yet not above 255 means leading zeros; "0012" loses zeros until
    // "012" is left.
    default: {
        QString cell = part;
        while (cell.size() > 3 && cell.startsWith(QLatin1Char('0')))
            cell.remove(0, 1);
        return cell;
    }
    }
}

QString QLineEditIP::clampOctet(const QString &part) const
{
    if (octetValue(part) > 255)
        return QStringLiteral("255");
    if (part.size() == 1)
        return kBlank + part;
    return part;
}

QString QLineEditIP::layoutAddress(const QString &address) const
{
    // An empty address lays out as an empty field, with no dots.
    if (address.isEmpty())
        return QString();
    // Empty parts are kept, so "10." still yields a second, empty octet and the dot after 10
    // survives the layout.
    const QStringList parts = address.split(kDot, Qt::KeepEmptyParts);
    QString first = octetCell(parts.at(0));
    // The first cell loses its leading blank, so a one-digit first octet sits at the left edge.
    if (first.startsWith(kBlank))
        first.remove(0, 1);
    QString result = first;
    for (int i = 1; i < parts.size() && i < 4; ++i)
        result += dotGap + kDot + dotGap + octetCell(parts.at(i));
    if (result.endsWith(kBlank))
        result.chop(1);
    return result;
}

int QLineEditIP::cursorAfterEdit(const QString &left, const QString &inserted, const QString &right) const
{
    // An edit at the very start puts the cursor at 1.
    if (left.isEmpty())
        return 1;
    // left is the bare text before the cursor. Every octet before its last dot is laid out again
    // to measure the shown prefix, the first one without its leading blank, as layoutAddress does.
    const QStringList parts = left.split(kDot, Qt::KeepEmptyParts);
    QString prefix;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        QString cell = octetCell(parts.at(i));
        if (i == 0) {
            if (cell.startsWith(kBlank))
                cell.remove(0, 1);
            prefix += cell + dotGap + kDot + dotGap;
        } else if (i <= 2) {
            prefix += cell + dotGap + kDot + dotGap;
        } else if (i == 3) {
            prefix += cell;
        }
    }
    // last is the edited octet up to the cursor. A full octet typed just before a dot moves the
    // cursor past the dot to the next cell: its three characters, the dot and both gaps.
    const QString last = parts.last() + inserted;
    if (!right.isEmpty() && right.startsWith(kDot) && last.size() > 2)
        return prefix.size() + 2 * dotGap.size() + 4;
    // Otherwise the cursor sits after the octet's digits, and a single digit counts as 2 because
    // its cell is blank, digit, blank. With an empty gap, left "10." and inserted "5" give the
    // prefix "10 ." (4) plus 2, so 6, the end of "10 . 5".
    return prefix.size() + (last.size() == 1 ? 2 : last.size());
}

// Starts in front of a blank or dot. It skips the blanks, crosses one dot and its gap, and stops
// at the next cell; a run reaching the end, or a dot as the last character, sends the cursor to
// the end. With an empty gap, text "10 . 5" and position 2 give 4.
int QLineEditIP::rightJumpTarget(const QString &text, int position) const
{
    if (position >= text.size())
        return position;
    const QString s = text.mid(position);
    bool dotPassed = false;
    for (int j = 0; j < s.size(); ++j) {
        const QChar c = s.at(j);
        if (c == kBlank || (c == kDot && dotPassed)) {
            if (dotPassed)
                return position + qMin(j + dotGap.size(), s.size());
            if (j == s.size() - 1)
                return text.size();
        } else if (c == kDot) {
            if (j == s.size() - 1)
                return text.size();
            dotPassed = true;
        } else {
            return position + j;
        }
    }
    return text.size();
}

// Mirror image, scanning back from the cursor. A digit stops the cursor just after it; once a dot
// is crossed, the next blank or dot moves the cursor back a further gap width. Reaching the start
// gives 0.
int QLineEditIP::leftJumpTarget(const QString &text, int position) const
{
    const QString b = text.left(position);
    const int L = b.size();
    bool dotPassed = false;
    for (int k = 1; k <= L; ++k) {
        const QChar c = b.at(L - k);
        if (c == kBlank || (c == kDot && dotPassed)) {
            if (dotPassed) {
                const int m = (k - 1) + dotGap.size();
                return m >= L ? 0 : position - m;
            }
            if (k >= L)
                return 0;
        } else if (c == kDot) {
            if (k >= L)
                return 0;
            dotPassed = true;
        } else {
            return position - (k - 1);
        }
    }
    return 0;
}

void QLineEditIP::replaceSelection(const QString &insertion)
{
    // workText holds the text as shown, blanks included, because selectionStart and the selection
    // length count shown characters. left and right are stripped to bare text for the cursor
    // arithmetic.
    workText = text();
    const int s = selectionStart();
    const int length = selectedText().size();
    const QString left = withoutBlanks(workText.left(s));
    const QString right = withoutBlanks(workText.mid(s + length));
    // The new bare address is the shown text with the selection swapped for the insertion and
    // every blank removed; an empty insertion is a deletion.
    setAddressText(withoutBlanks(workText.left(s) + insertion + workText.mid(s + length)));
    setCursorPosition(cursorAfterEdit(left, insertion, right));
}

void QLineEditIP::appendDigit(QChar digit)
{
    // Runs with the cursor at the end. The digit joins the last octet unless the octet would go
    // above 255 or already has three digits; then a dot opens a new octet first, so "25" plus 6
    // gives "25.6" and "192" plus 1 gives "192.1".
    workText = withoutBlanks(text());
    const int i = workText.lastIndexOf(kDot);
    const QString t = workText.mid(i + 1);
    // No dot at all (i is -1, so t is the whole text), or a single leading dot.
    if (i <= 0) {
        // A text that begins with a dot reads as 0.
        const qint64 v = i == 0 ? 0 : octetValue(workText + digit);
        if (v > 255 || t.size() > 2)
            workText += kDot;
        workText += digit;
    } else {
        const qint64 v = octetValue(t + digit);
        const int octets = workText.count(kDot) + 1;
        if (v > 255 || t.size() > 2) {
            if (octets <= 3)
                workText += kDot;
        }
        workText += digit;
    }
    setAddressText(workText);
}

void QLineEditIP::insertDot()
{
    // Rebuilds the address with a dot after every octet. A leading empty part is skipped, so a dot
    // in an empty field leaves it empty. Any other empty part becomes 0, so "10." gives "10.0.",
    // and each octet is clamped and trimmed by octetCell.
    const QStringList parts = withoutBlanks(text()).split(kDot, Qt::KeepEmptyParts);
    workText.clear();
    for (int k = 0; k < parts.size(); ++k) {
        const QString &part = parts.at(k);
        if (k == 0 && part.isEmpty())
            continue;
        workText += (part.isEmpty() ? QStringLiteral("0") : withoutBlanks(octetCell(part))) + kDot;
    }
    setAddressText(workText);
}

QChar QLineEditIP::addressChar(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return c;
    if (u >= 0xFF10 && u <= 0xFF19)  // full-width digits
        return QLatin1Char(char('0' + (u - 0xFF10)));
    if (u == '.' || u == 0x3002 || u == 0xFF0E || u == 0xFF61)  // ideographic and full-width dots
        return kDot;
    return QChar();
}

void QLineEditIP::typeChar(QChar c)
{
    const QString current = text();
    const int pos = cursorPosition();
    // A dot is taken only at the end of the text and only while fewer than three dots exist; a dot
    // typed in the middle is ignored.
    if (c == kDot) {
        if (current.count(kDot) >= 3 || pos < current.size())
            return;
        insertDot();
        return;
    }
    if (hasSelectedText()) {
        // A selection that is exactly one dot cannot be typed over, which keeps the dots in place.
        if (selectedText() == QString(kDot))
            return;
        replaceSelection(QString(c));
    } else if (pos >= current.size()) {
        appendDigit(c);
    } else {
        const QString left = withoutBlanks(current.left(pos));
        const QString right = withoutBlanks(current.mid(pos));
        setAddressText(left + c + right);
        setCursorPosition(cursorAfterEdit(left, QString(c), right));
    }
}

void QLineEditIP::typeText(const QString &typed)
{
    // Characters that addressChar maps to null are skipped one by one, so "10-0" types as "100".
    for (const QChar ch : typed) {
        const QChar c = addressChar(ch);
        if (!c.isNull())
            typeChar(c);
    }
}

void QLineEditIP::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const QString current = text();
    const int c = cursorPosition();
    const bool selection = hasSelectedText();
    const bool dotSelected = selection && selectedText() == QString(kDot);
    // Accepting up front means no key, not even a swallowed one, travels on to the parent.
    event->accept();

    // Key codes, not the event text, decide the digits, so keypad digits type as well.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        typeChar(QLatin1Char(char('0' + (key - Qt::Key_0))));
        return;
    }

    // Backspace and Delete act on one digit whatever modifiers are held, so
    // word-wise deletion (Ctrl+Backspace, Ctrl+Delete) cannot remove dots.
    switch (key) {
    case Qt::Key_Period:
        typeChar(kDot);
        return;
    case Qt::Key_Backspace:
        if (dotSelected)
            return;
        if (selection) {
            replaceSelection(QString());
            return;
        }
        // Only a digit before the cursor may be removed, and the base backspace deletes that one
        // character.
        if (c == 0 || isGap(current.at(c - 1)))
            return;
        backspace();
        return;
    case Qt::Key_Delete:
        if (dotSelected)
            return;
        if (selection) {
            replaceSelection(QString());
            return;
        }
        // Likewise, only a digit after the cursor may be removed.
        if (c >= current.size() || isGap(current.at(c)))
            return;
        del();
        return;
    case Qt::Key_Left:
        // From just after a blank or dot, the cursor jumps over the whole separator; otherwise the
        // base line edit moves it.
        if (c > 1 && isGap(current.at(c - 1)))
            setCursorPosition(leftJumpTarget(current, c));
        else
            QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Right:
        // From just before a blank or dot, the cursor jumps to the next cell.
        if (c < current.size() && isGap(current.at(c)))
            setCursorPosition(rightJumpTarget(current, c));
        else
            QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }

    if (event->matches(QKeySequence::Copy)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Paste goes through typeText, so clipboard text is filtered rather than inserted as it
    // stands.
    if (event->matches(QKeySequence::Paste)) {
        if (const QClipboard *clipboard = QGuiApplication::clipboard())
            typeText(clipboard->text(QClipboard::Clipboard));
        return;
    }
    // A key whose text is a full-width digit or an ideographic dot (a CJK
    // keyboard layout without an input method) types that character; every
    // other key is swallowed.
    if (event->text().size() == 1) {
        const QChar typed = addressChar(event->text().at(0));
        if (!typed.isNull())
            typeChar(typed);
    }
}

void QLineEditIP::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text counts; a composition in progress is not shown, and
    // the commit is typed under the same rules as the keyboard.
    event->accept();
    if (!event->commitString().isEmpty())
        typeText(event->commitString());
}

QMenu *QLineEditIP::createAddressMenu()
{
    // Parented to the field, so Qt frees it with the field if nobody deletes it sooner.
    auto *menu = new QMenu(this);
    // Adds a tab and the platform's shortcut text to a label, which QMenu shows as a shortcut
    // column; a key with no shortcut on the platform gives a plain label.
    const auto accel = [](QKeySequence::StandardKey key) {
        const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
        return shortcut.isEmpty() ? QString() : QLatin1Char('\t') + shortcut;
    };

    QAction *copyAction = menu->addAction(QLineEdit::tr("&Copy") + accel(QKeySequence::Copy));
    // The object names let each action be found with findChild.
    copyAction->setObjectName(QStringLiteral("copy"));
    copyAction->setEnabled(hasSelectedText());
    connect(copyAction, &QAction::triggered, this, &QLineEdit::copy);

    const QClipboard *clipboard = QGuiApplication::clipboard();
    QAction *pasteAction = menu->addAction(QLineEdit::tr("&Paste") + accel(QKeySequence::Paste));
    pasteAction->setObjectName(QStringLiteral("paste"));
    pasteAction->setEnabled(clipboard && !clipboard->text().isEmpty());
    // The clipboard is read when the action fires, not when the menu is built.
    connect(pasteAction, &QAction::triggered, this, [this] {
        if (const QClipboard *board = QGuiApplication::clipboard())
            typeText(board->text(QClipboard::Clipboard));
    });

    QAction *deleteAction = menu->addAction(QLineEdit::tr("Delete"));
    deleteAction->setObjectName(QStringLiteral("delete"));
    deleteAction->setEnabled(hasSelectedText() && selectedText() != QString(kDot));
    // The rule is checked again when the action fires, matching the Delete key: a lone selected
    // dot is never removed.
    connect(deleteAction, &QAction::triggered, this, [this] {
        if (hasSelectedText() && selectedText() != QString(kDot))
            replaceSelection(QString());
    });

    menu->addSeparator();
    QAction *selectAllAction = menu->addAction(QLineEdit::tr("Select All"));
    selectAllAction->setObjectName(QStringLiteral("selectAll"));
    selectAllAction->setEnabled(!text().isEmpty());
    connect(selectAllAction, &QAction::triggered, this, &QLineEdit::selectAll);
    return menu;
}

void QLineEditIP::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createAddressMenu();
    // popup returns at once, so the menu deletes itself when closed rather than here.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void QLineEditIP::mouseReleaseEvent(QMouseEvent *event)
{
    // A middle click pastes the window system's selection under the typing
    // rules; the base line edit would insert it as it stands.
    if (event->button() == Qt::MiddleButton) {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        if (clipboard && clipboard->supportsSelection() && !isReadOnly()) {
            // Deselecting first makes typeChar insert at the cursor instead of replacing a
            // selection.
            deselect();
            typeText(clipboard->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void QLineEditIP::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // Data without text, or a read-only field, refuses the drop; ignoring the event reports that
    // to the drag.
    if (!data || !data->hasText() || isReadOnly()) {
        event->ignore();
        return;
    }
    deselect();
    // Digits are inserted at the drop point; dots in the dropped text are taken only if that point
    // is the end of the text.
    setCursorPosition(cursorPositionAt(event->pos()));
    typeText(data->text());
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}
