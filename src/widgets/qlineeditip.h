#ifndef QLINEEDITIP_H
#define QLINEEDITIP_H

#include <QLineEdit>
#include <QString>

class QFont;
class QKeyEvent;

/*
 * Single-line field for an IPv4 address. The four octets are shown in cells of
 * fixed width (one digit " 7 ", two digits "25 ", three digits "255")
 * separated by dots, with dotGap blanks on both sides of every dot. An octet
 * never shows a value above 255.
 *
 * The keyboard is filtered: digits, ".", Backspace, Delete, Left and Right
 * work octet by octet, the Copy shortcut reaches the line edit, and every other
 * key is swallowed (Enter and Escape included, so they do not reach a dialog).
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

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString octetCell(const QString &part) const;
    QString layoutAddress(const QString &address) const;
    int cursorAfterEdit(const QString &left, const QString &inserted, const QString &right) const;
    int rightJumpTarget(const QString &text, int position) const;
    int leftJumpTarget(const QString &text, int position) const;
    QString clampOctet(const QString &part) const;

    void replaceSelection(const QString &insertion);
    void appendDigit(QChar digit);
    void insertDot();

    QString workText;
    QString dotGap;
};

#endif // QLINEEDITIP_H
