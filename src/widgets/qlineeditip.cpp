#include "qlineeditip.h"

#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>

namespace {

const QChar kBlank(QLatin1Char(' '));
const QChar kDot(QLatin1Char('.'));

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
    if (text.isEmpty())
        return 0;
    for (const QChar c : text)
        if (!c.isDigit())
            return 0;
    return 256;
}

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
    if (dotAdvance <= 0)
        return 0;
    const int avail = width - 3 * dotAdvance;
    const int n = (avail / 4 - 3 * dotAdvance) / dotAdvance;
    return n >= 2 ? n / 2 : 0;
}

void QLineEditIP::setFont(QFont &font)
{
    QWidget::setFont(font);
    for (;;) {
        const int d = QFontMetrics(font).horizontalAdvance(kDot);
        const int avail = width() - 3 * d;
        if (12 * d < avail || font.pointSize() <= 7)
            break;
        font.setPointSize(font.pointSize() - 1);
        QWidget::setFont(font);
    }
    const int d = QFontMetrics(font).horizontalAdvance(kDot);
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
    if (octetValue(part) > 255)
        return QStringLiteral("255");
    switch (part.size()) {
    case 0: return QString();
    case 1: return kBlank + part + kBlank;
    case 2: return part + kBlank;
    case 3: return part;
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
    if (address.isEmpty())
        return QString();
    const QStringList parts = address.split(kDot, Qt::KeepEmptyParts);
    QString first = octetCell(parts.at(0));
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
    if (left.isEmpty())
        return 1;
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
    const QString last = parts.last() + inserted;
    if (!right.isEmpty() && right.startsWith(kDot) && last.size() > 2)
        return prefix.size() + 2 * dotGap.size() + 4;
    return prefix.size() + (last.size() == 1 ? 2 : last.size());
}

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
    workText = text();
    const int s = selectionStart();
    const int length = selectedText().size();
    const QString left = withoutBlanks(workText.left(s));
    const QString right = withoutBlanks(workText.mid(s + length));
    setAddressText(withoutBlanks(workText.left(s) + insertion + workText.mid(s + length)));
    setCursorPosition(cursorAfterEdit(left, insertion, right));
}

void QLineEditIP::appendDigit(QChar digit)
{
    workText = withoutBlanks(text());
    const int i = workText.lastIndexOf(kDot);
    const QString t = workText.mid(i + 1);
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

void QLineEditIP::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const QString current = text();
    const int c = cursorPosition();
    const bool selection = hasSelectedText();
    const bool dotSelected = selection && selectedText() == QString(kDot);
    event->accept();

    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const QChar digit(QLatin1Char(char('0' + (key - Qt::Key_0))));
        if (dotSelected)
            return;
        if (selection) {
            replaceSelection(QString(digit));
        } else if (c >= current.size()) {
            appendDigit(digit);
        } else {
            const QString left = withoutBlanks(current.left(c));
            const QString right = withoutBlanks(current.mid(c));
            setAddressText(left + digit + right);
            setCursorPosition(cursorAfterEdit(left, QString(digit), right));
        }
        return;
    }

    switch (key) {
    case Qt::Key_Period:
        if (current.count(kDot) >= 3 || c < current.size())
            return;
        insertDot();
        return;
    case Qt::Key_Backspace:
        if (dotSelected)
            return;
        if (selection) {
            replaceSelection(QString());
            return;
        }
        if (c == 0 || isGap(current.at(c - 1)))
            return;
        QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Delete:
        if (dotSelected)
            return;
        if (selection) {
            replaceSelection(QString());
            return;
        }
        if (c >= current.size() || isGap(current.at(c)))
            return;
        QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Left:
        if (c > 1 && isGap(current.at(c - 1)))
            setCursorPosition(leftJumpTarget(current, c));
        else
            QLineEdit::keyPressEvent(event);
        return;
    case Qt::Key_Right:
        if (c < current.size() && isGap(current.at(c)))
            setCursorPosition(rightJumpTarget(current, c));
        else
            QLineEdit::keyPressEvent(event);
        return;
    default:
        if (event->matches(QKeySequence::Copy))
            QLineEdit::keyPressEvent(event);
        // Every other key is swallowed.
        return;
    }
}
