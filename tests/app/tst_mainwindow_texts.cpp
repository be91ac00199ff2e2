// Every text of the main window is drawn whole in the application font, in
// both languages: tool-bar captions not elided, button and label texts inside
// their content rectangles (the ink of the text, placed as it is drawn, in the
// font the widget resolves), the gain and delay readouts inside their frames
// for every value, and the fader scales' labels apart from each other and
// from the handle. ctest runs it at 100 dpi and again at 96 dpi.

#include "apptestsupport.h"
#include "dslider.h"
#include "startup.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

#include <cmath>
#include <functional>

namespace {

// Records the texts the style draws for buttons: widget, rectangle, alignment,
// text as drawn (elided or not) and font.
class TextRecorder : public QProxyStyle
{
public:
    // One record per item text the style draws while a widget's control is being painted; textsFit
    // keeps the last record per button, so the rectangle, flags, text and font describe the text
    // as finally drawn.
    struct Drawn {
        const QWidget *widget;
        QRect rect;
        int flags;
        QString text;
        QFont font;
    };

    // Proxies a Fusion style, so the texts are laid out by Fusion's metrics whatever the
    // platform's default style is.
    TextRecorder()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    // Tracks which widget's control is being drawn, so that drawItemText can attribute its text.
    // The outer value is saved and restored because controls can be drawn inside other controls;
    // without the restore, texts drawn after a nested call would be credited to the inner widget,
    // or recorded outside any control.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const QWidget *outer = current;
        current = widget;
        QProxyStyle::drawControl(element, option, painter, widget);
        current = outer;
    }

    // Records only inside a drawControl call and only non-empty texts. The font is taken from the
    // painter, so it is the font the text was actually drawn in, not the widget's declared font.
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole role) const override
    {
        if (current && !text.isEmpty())
            drawn.append({current, rect, flags, text, painter->font()});
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }

    // Mutable because the style's drawing methods are const; it only grows, so textsFit clears it
    // before the grab it inspects.
    mutable QList<Drawn> drawn;

private:
    // Null outside any drawControl call, which keeps texts drawn by other paths out of the record.
    mutable const QWidget *current = nullptr;
};

// The ink of text drawn in font at device's resolution, relative to the
// start of its baseline: rendered and scanned, since the font engine's own
// bounding boxes are loose for emboldened and hinted glyphs.
QRect inkBox(const QFont &font, const QWidget *device, const QString &text)
{
    // Static cache keyed by font, both logical dpis and text, because each miss renders and scans
    // the whole image pixel by pixel; it lives across all rows of the run, and the dpi in the key
    // keeps entries from different resolutions apart.
    static QHash<QString, QRect> cache;
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(font.key()).arg(dpiX).arg(dpiY).arg(text);
    const auto hit = cache.constFind(key);
    if (hit != cache.constEnd())
        return *hit;
    const QFontMetricsF fm(font, const_cast<QWidget *>(device));
    const int lineHeight = int(std::ceil(fm.height()));
    // The image leaves room around the advance: two line heights on each side and one above and
    // below, so overhanging glyphs stay inside it. For a line height of 16 and an advance of 40
    // the image is 104 by 48 and the baseline starts at x 32.
    QImage image(int(std::ceil(fm.horizontalAdvance(text))) + 4 * lineHeight, 3 * lineHeight,
                 QImage::Format_ARGB32_Premultiplied);
    // Gives the image the widget's resolution, so point-sized fonts are scaled as they are on the
    // widget; 100 dpi gives qRound(3937.0) = 3937 dots per metre.
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    image.fill(Qt::transparent);
    const QPoint origin(2 * lineHeight, lineHeight + int(fm.ascent()));
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(origin, text);
    }
    // The ink is the union of every pixel with any coverage at all, so even faint antialiased
    // edges count.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    // Made relative to the start of the baseline, so ink above the baseline has negative y and
    // callers only need to add the baseline position.
    ink.translate(-origin);
    cache.insert(key, ink);
    return ink;
}

// The ink of one line of text drawn into rect with the alignment flags.
QRectF inkOf(const QFont &font, const QWidget *device, const QRect &rect, int flags, const QString &text)
{
    // Places the text as an aligned single line: centred, right-aligned (QRect::right() is one
    // less than left plus width) or left; vertically centred on the font height, bottom-aligned or
    // top. For a rect at x 10, 100 wide, with a centred advance of 40, the text starts at x 40;
    // for a rect at top 0, 30 high, height 16 and ascent 13, the baseline is at 7 + 13 = 20.
    const QFontMetricsF fm(font, const_cast<QWidget *>(device));
    const qreal advance = fm.horizontalAdvance(text);
    qreal x = rect.left();
    if (flags & Qt::AlignHCenter)
        x += (rect.width() - advance) / 2;
    else if (flags & Qt::AlignRight)
        x = rect.right() + 1 - advance;
    qreal top = rect.top();
    if (flags & Qt::AlignVCenter)
        top += (rect.height() - fm.height()) / 2;
    else if (flags & Qt::AlignBottom)
        top = rect.bottom() + 1 - fm.height();
    // The glyphs land on whole pixels.
    return QRectF(inkBox(font, device, text)).translated(qRound(x), qRound(top + fm.ascent()));
}

// Empty when the text fits rect: its advance within the width, its ink inside.
QString misfit(const QFont &font, const QWidget *device, const QRect &rect, int flags, const QString &text)
{
    // Both tests are needed: the advance catches a text whose layout is wider than the rectangle
    // even when its ink happens to fit, and the ink catches glyphs that overhang their advance.
    // The returned message names the text, widget, pixel size, family and both rectangles.
    const QFontMetricsF fm(font, const_cast<QWidget *>(device));
    const qreal advance = fm.horizontalAdvance(text);
    const QRectF ink = inkOf(font, device, rect, flags, text);
    if (advance <= rect.width() && QRectF(rect).contains(ink))
        return QString();
    return QStringLiteral("\"%1\" in %2 (%3 px, %4): advance %5, ink %6,%7 %8x%9 in %10,%11 %12x%13")
        .arg(text, device->objectName(), QString::number(QFontInfo(font).pixelSize()), QFontInfo(font).family())
        .arg(advance)
        .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
        .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// A label's text rectangle as QLabel lays it out: the contents less margin
// and, for a framed label with the default indent, half an "x" on the aligned sides.
QRect labelTextRect(const QLabel *label)
{
    // Follows QLabel's own arithmetic, with the label's widget font metrics: contents less the
    // margin on every side, then the indent on each side the alignment names.
    QRect cr = label->contentsRect();
    const int margin = label->margin();
    cr.adjust(margin, margin, -margin, -margin);
    int indent = label->indent();
    // A negative indent means the default; with a frame it becomes half the advance of "x" less
    // the margin, for example 7 / 2 − 0 = 3 in integer pixels. Without a frame the default indent
    // stays negative and nothing is added.
    if (indent < 0 && label->frameWidth())
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent > 0) {
        // The visual alignment turns the leading and trailing sides into left and right for the
        // label's direction.
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignLeft)
            cr.setLeft(cr.left() + indent);
        if (align & Qt::AlignRight)
            cr.setRight(cr.right() - indent);
        if (align & Qt::AlignTop)
            cr.setTop(cr.top() + indent);
        if (align & Qt::AlignBottom)
            cr.setBottom(cr.bottom() - indent);
    }
    return cr;
}

// A framed label's text keeps a pixel clear of the frame.
QString labelMisfit(const QLabel *label)
{
    const int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
    // One pixel is taken off each side only when the label has a frame.
    const int clear = label->frameWidth() > 0 ? 1 : 0;
    return misfit(label->font(), label, labelTextRect(label).adjusted(clear, clear, -clear, -clear), flags,
                  label->text());
}

// Counts a widget only if it would be visible when its window is shown and it belongs to that same
// top-level window; this leaves out hidden pages and widgets in separate windows.
bool showing(const QWidget *w, const QWidget *window)
{
    return w->isVisibleTo(window) && w->window() == window;
}

} // namespace

class TestMainWindowTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void textsFit_data();
    void textsFit();
    void readoutsFitEveryValue_data();
    void readoutsFitEveryValue();
    void faderScales_data();
    void faderScales();

private:
    void openWindow(bool english);

    // Owned by the application once it is passed to QApplication::setStyle, so it is never deleted
    // here.
    TextRecorder *recorder = nullptr;
    // Becomes the working directory, so the setting the language button writes lands in a
    // directory that is removed at the end.
    QTemporaryDir dir;
    QString startDir;
    QTranslator *translator = nullptr;
    MainWindow *window = nullptr;
};

// Quitting on the last closed window is turned off, so that deleting one row's window does not end
// the application. The recording style is installed before the application font and before any
// window is made, so every text of the window goes through it.
void TestMainWindowTexts::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    recorder = new TextRecorder;
    QApplication::setStyle(recorder);
    Startup::applyApplicationFont();
    QVERIFY(dir.isValid());
    startDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path())); // the language button writes its setting here
}

void TestMainWindowTexts::cleanupTestCase()
{
    QDir::setCurrent(startDir);
}

// Each row gets fresh process state and a new translator installed on the application; cleanup
// removes and deletes that translator.
void TestMainWindowTexts::init()
{
    QFile::remove(QStringLiteral("translations/user.ini")); // every window starts in Chinese
    AppTest::resetProcessState();
    translator = Startup::createTranslator(QCoreApplication::instance(), 0);
}

// The window is deleted before its translator is removed and freed.
void TestMainWindowTexts::cleanup()
{
    delete window;
    window = nullptr;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

// The language button switches to English; the comparison confirms that the stored language index
// followed the click.
void TestMainWindowTexts::openWindow(bool english)
{
    window = new MainWindow;
    window->setTranslator(translator);
    Startup::showCentered(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (english) {
        window->findChild<QToolButton *>(QStringLiteral("toolButton_Language"))->click();
        QCOMPARE(AllData::languageIndex, 1);
    }
    // The language change and the layout requests it posts.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void TestMainWindowTexts::textsFit_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
}

// window->grab() repaints the whole window through the style, so after the clear the recorder
// holds exactly the texts of this paint. Push buttons are measured from the contents rectangle the
// style reports; every other button is measured from the text the recorder saw.
void TestMainWindowTexts::textsFit()
{
    QFETCH(bool, english);
    openWindow(english);
    recorder->drawn.clear();
    window->grab();

    QStringList problems;
    int buttons = 0;
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!showing(button, window) || button->text().isEmpty())
            continue;
        ++buttons;
        if (auto *push = qobject_cast<const QPushButton *>(button)) {
            // Drawn by the style sheet itself: the contents rectangle the sheet gives.
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            const QRect contents = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            const QString m = misfit(push->font(), push, contents, Qt::AlignCenter, push->text());
            if (!m.isEmpty())
                problems << m;
            continue;
        }
        // The last record for the button is used, because a repaint appends new records after
        // older ones.
        const TextRecorder::Drawn *drawn = nullptr;
        for (const TextRecorder::Drawn &d : recorder->drawn) {
            if (d.widget == button)
                drawn = &d;
        }
        if (!drawn) {
            problems << QStringLiteral("%1: \"%2\" not drawn").arg(button->objectName(), button->text());
            continue;
        }
        // A recorded text that differs from the button's text means the style elided or changed
        // it.
        if (drawn->text != button->text()) {
            problems << QStringLiteral("%1: \"%2\" drawn as \"%3\"").arg(button->objectName(), button->text(),
                                                                        drawn->text);
            continue;
        }
        // The drawn rectangle is clipped to the button, so text that would spill outside the
        // button counts as a misfit.
        const QString m = misfit(drawn->font, button, drawn->rect & button->rect(), drawn->flags, drawn->text);
        if (!m.isEmpty())
            problems << m;
    }
    int labels = 0;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!showing(label, window) || label->text().isEmpty())
            continue;
        ++labels;
        const QString m = labelMisfit(label);
        if (!m.isEmpty())
            problems << m;
    }
    // The tool bar, the strips' buttons and the compressor buttons; the titles,
    // captions and readouts.
    QVERIFY2(buttons >= 80, qPrintable(QString::number(buttons)));
    QVERIFY2(labels >= 40, qPrintable(QString::number(labels)));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestMainWindowTexts::readoutsFitEveryValue_data()
{
    textsFit_data();
}

void TestMainWindowTexts::readoutsFitEveryValue()
{
    QFETCH(bool, english);
    openWindow(english);
    QStringList problems;
    // For each of count labels, whose object names are numbered from 1, every value from 0 to
    // maximum is applied and the label is checked again. The set stops one label text from being
    // reported more than once.
    auto sweep = [&](const char *labelPattern, int count, int maximum, const std::function<void(int, int)> &set) {
        for (int i = 0; i < count; ++i) {
            auto *label = window->findChild<QLabel *>(QString::fromLatin1(labelPattern).arg(i + 1));
            QVERIFY(label);
            QSet<QString> seen;
            for (int v = 0; v <= maximum; ++v) {
                set(i, v);
                QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
                const QString m = labelMisfit(label);
                if (!m.isEmpty() && !seen.contains(label->text())) {
                    seen.insert(label->text());
                    problems << m;
                }
            }
        }
    };
    // Eight gain readouts, each over the values 0 to 80.
    sweep("label_Gain%1", 8, 80, [this](int ch, int v) { window->setGainLabel(ch, v); });
    // Four delay readouts, each over the values 0 to 600.
    sweep("label_Delay%1", 4, 600, [this](int out, int v) { window->setDelayLabel(out, v); });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestMainWindowTexts::faderScales_data()
{
    textsFit_data();
}

// Checks every fader's scale labels against their own boxes, against the handle, against the label
// above, and finally on the painted pixels.
void TestMainWindowTexts::faderScales()
{
    QFETCH(bool, english);
    openWindow(english);
    const QList<DSlider *> faders = window->findChildren<DSlider *>();
    QCOMPARE(faders.size(), 8);
    for (DSlider *fader : faders) {
        const QString name = fader->objectName();
        const QVector<DSlider::ScaleMark> marks = fader->scaleMarks();
        QCOMPARE(marks.size(), 8);
        const QFont font = fader->scaleFont();
        // Legible: not shrunk below 8 points.
        QVERIFY2(font.pointSize() >= 8, qPrintable(QStringLiteral("%1: %2 pt").arg(name).arg(font.pointSize())));

        // Rebuilds the fader's slider option so the style can place the handle as it would on
        // screen: vertical, upside down, same range, ticks and value.
        QStyleOptionSlider option;
        option.initFrom(fader);
        option.orientation = Qt::Vertical;
        option.minimum = fader->minimum();
        option.maximum = fader->maximum();
        option.upsideDown = true;
        option.tickPosition = fader->tickPosition();
        option.sliderPosition = option.sliderValue = fader->value();
        const QRect handle =
            fader->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, fader);

        // The ink of the previous label; because each label must start below it, scaleMarks has to
        // list the marks from top to bottom.
        QRectF above;
        for (const DSlider::ScaleMark &mark : marks) {
            const QString m = misfit(font, fader, mark.box, Qt::AlignCenter, mark.text);
            QVERIFY2(m.isEmpty(), qPrintable(m));
            const QRectF ink = inkOf(font, fader, mark.box, Qt::AlignCenter, mark.text);
            // The whole label, up to its rightmost ink pixel, must lie left of the handle's left
            // edge at the fader's current value.
            QVERIFY2(ink.right() < handle.left(), qPrintable(QStringLiteral("%1 \"%2\" under the handle at x %3")
                                                                 .arg(name, mark.text).arg(handle.left())));
            QVERIFY2(ink.top() >= 0 && ink.bottom() <= fader->height(), qPrintable(name + mark.text));
            if (!above.isNull()) {
                // Rounding outward demands a whole clear pixel row between the two labels. For a
                // label above ending at 20.3 and one below starting at 21.8, 21 > 21 fails; a
                // start at 22.0 passes.
                QVERIFY2(std::floor(ink.top()) > std::ceil(above.bottom()),
                         qPrintable(QStringLiteral("%1 \"%2\" touches the label above").arg(name, mark.text)));
            }
            above = ink;
        }

        // What is painted: between the rows of neighbouring ticks the label
        // column has a row without ink.
        const QImage image = window->grab(QRect(fader->mapTo(window, QPoint()), fader->size()))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        // The bottom-left pixel of the fader's area is taken as the background colour.
        const QRgb ground = image.pixel(0, image.height() - 1);
        const int right = fader->labelColumnRight();
        // A row counts as inked when any pixel from column 0 to the label column's right edge is
        // more than 60 grey levels darker than the background.
        auto inked = [&](int y) {
            for (int x = 0; x <= right; ++x) {
                if (qGray(image.pixel(x, y)) < qGray(ground) - 60)
                    return true;
            }
            return false;
        };
        // Looks only at the rows strictly between two neighbouring tick rows; when the tick rows
        // are adjacent there are no such rows, the gap stays false and the check fails.
        for (int i = 1; i < marks.size(); ++i) {
            bool gap = false;
            for (int y = marks[i - 1].tickRow + 1; y < marks[i].tickRow && !gap; ++y)
                gap = !inked(y);
            QVERIFY2(gap, qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" run together")
                                         .arg(name, marks[i - 1].text, marks[i].text)));
        }
    }
}

QTEST_MAIN(TestMainWindowTexts)
#include "tst_mainwindow_texts.moc"
