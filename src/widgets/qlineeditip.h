#ifndef QLINEEDITIP_H
#define QLINEEDITIP_H

#include <QLineEdit>
#include <QString>

class QContextMenuEvent;
class QDropEvent;
class QFont;
class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;

/*
 * Single-line field for an IPv4 address. The four octets are shown in cells of
 * fixed width (one digit " 7 ", two digits "25 ", three digits "255")
 * separated by dots, with dotGap blanks on both sides of every dot. An octet
 * never shows a value above 255.
 *
 * The keyboard is filtered: digits, ".", Backspace, Delete, Left and Right
 * work octet by octet, the Copy shortcut reaches the line edit, and every other
 * key is swallowed (Enter and Escape included, so they do not reach a dialog).
 * Text that arrives any other way - an input method's commit, a paste (Paste
 * shortcut, middle click, context menu) or a drop - is typed character by
 * character under the same rules: digits and dots only, the ideographic and
 * full-width dots ("。", "．", "｡") count as ".", full-width digits as digits,
 * everything else is dropped.
 *
 *   field->setFont(font);              // may lower font's point size in place
 *   field->setAddressText("10.0.0.2"); // shown as "10 . 0 . 0 . 2"
 *   field->addressText();              // "10.0.0.2"
 */
class QLineEditIP : public QLineEdit
{
    Q_OBJECT

public:
    explicit QLineEditIP(QWidget *parent = nullptr);
    ~QLineEditIP() override;

    // Applies the font and widens the dot gap to suit the field's current
    // width; lowers the font (not below 7 points) while twelve dots do not fit.
    // Hides QWidget::setFont. Each call adds to the gap of earlier calls.
    void setFont(QFont &font);

    void setAddressText(const QString &address);
    QString addressText() const;

    // Blanks the gap gets for a field of the given width and dot advance.
    static int gapBlanks(int width, int dotAdvance);

    // Types text into the field under the typing rules, as if its digits and
    // dots had been typed one by one; other characters are dropped.
    void typeText(const QString &text);

    // The character a typed or committed character stands for: a digit '0' to
    // '9', '.', or a null QChar for anything the field does not take.
    static QChar addressChar(QChar c);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // The context menu: Copy, Paste (through the typing rules), Delete (the
    // selection, as the Delete key removes it) and Select All. The caller
    // owns the menu.
    QMenu *createAddressMenu();

private:
    QString octetCell(const QString &part) const;
    QString layoutAddress(const QString &address) const;
    int cursorAfterEdit(const QString &left, const QString &inserted, const QString &right) const;
    int rightJumpTarget(const QString &text, int position) const;
    int leftJumpTarget(const QString &text, int position) const;
    QString clampOctet(const QString &part) const;

    void typeChar(QChar c);
    void replaceSelection(const QString &insertion);
    void appendDigit(QChar digit);
    void insertDot();

    QString workText;
    QString dotGap;
};

#endif // QLINEEDITIP_H
