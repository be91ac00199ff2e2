// The equaliser page's eleven drop-down lists (the two cut-filter lists and
// the nine band-type lists) read clearly when open: each row's text stands at
// 4.5:1 or more against its own background, measured on the pixels of the
// open list; the chosen row is plainly marked; a row under the pointer is
// marked and readable too. The lists are opened as the operator opens them:
// the equaliser page shown through its channel's button on the main page,
// the list clicked.

#include "apptestsupport.h"
#include "startup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>
#include <cmath>

namespace {

using Access = MainWindowTestAccess;

// Relative luminance of an sRGB colour.
double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of one line of the rectangle have.
QRgb lineBackground(const QImage &image, const QRect &r, int y)
{
    QHash<QRgb, int> count;
    for (int x = r.left(); x <= r.right(); ++x)
        ++count[image.pixel(x, y) | 0xff000000u];
    return std::max_element(count.constKeyValueBegin(), count.constKeyValueEnd(),
                            [](const auto &a, const auto &b) { return a.second < b.second; })
        ->first;
}

// One row of an open list, read off its pixels: the background (the colour of
// most pixels of its middle line), the text (the pixel that stands out most
// from the background of its own line) and the text's contrast against the
// least favourable background line of the row, so a gradient is judged by
// its worst line.
struct Row {
    QRgb background = 0;
    QRgb text = 0;
    double textContrast = 0;
};

Row readRow(const QImage &image, const QRect &rowRect)
{
    const QRect r = rowRect.intersected(image.rect());
    Row row;
    if (r.isEmpty())
        return row;
    QVector<QRgb> lineBg;
    double best = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb bg = lineBackground(image, r, y);
        lineBg << bg;
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xff000000u;
            const double c = contrast(p, bg);
            if (c > best) {
                best = c;
                row.text = p;
            }
        }
    }
    row.background = lineBg.at(r.center().y() - r.top());
    row.textContrast = 1e9;
    for (QRgb bg : lineBg)
        row.textContrast = std::min(row.textContrast, contrast(row.text, bg));
    return row;
}

QString rgbText(QRgb c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

} // namespace

class TestOpenLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rowsReadable_data();
    void rowsReadable();

private:
    void showEqualiserPage();

    QTranslator *translator = nullptr;
    MainWindow *w = nullptr;
};

void TestOpenLists::initTestCase()
{
    AppTest::resetProcessState();
    Startup::applyApplicationFont();
    translator = Startup::createTranslator(qApp, 0);
    w = new MainWindow;
    w->setTranslator(translator);
    Startup::showCentered(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

void TestOpenLists::cleanupTestCase()
{
    delete w;
    w = nullptr;
}

void TestOpenLists::rowsReadable_data()
{
    QTest::addColumn<QString>("list");

    QTest::newRow("low cut") << "comboBox_L";
    QTest::newRow("high cut") << "comboBox_H";
    for (int band = 1; band <= 9; ++band)
        QTest::addRow("band %d type", band) << QStringLiteral("comboBox_type%1").arg(band);
}

// As the operator does: the equaliser button of input A on the main page.
void TestOpenLists::showEqualiserPage()
{
    auto *eqButton = w->findChild<QToolButton *>(QStringLiteral("toolButton_PEQ1"));
    QVERIFY(eqButton);
    if (Access::currentPage(w) != 0)
        QTest::mouseClick(eqButton, Qt::LeftButton);
    auto *stack = w->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QCOMPARE(stack->currentWidget(), static_cast<QWidget *>(Access::eqWindow(w)));
}

void TestOpenLists::rowsReadable()
{
    QFETCH(QString, list);

    showEqualiserPage();
    if (QTest::currentTestFailed())
        return;
    auto *box = w->findChild<QComboBox *>(list);
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(box->count() >= 2);

    // The last item chosen, so the marked row is not simply the first one.
    const int chosen = box->count() - 1;
    {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(chosen);
    }

    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView *view = box->view();
    QWidget *popup = view->window();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup != w);

    // Every row of the open list, read off the list as it is drawn.
    const auto readRows = [&] {
        const QImage image = popup->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = image.devicePixelRatio();
        QVector<Row> rows;
        for (int i = 0; i < box->count(); ++i) {
            QRect r = view->visualRect(view->model()->index(i, box->modelColumn(), view->rootIndex()));
            // Only what the list's viewport shows: the list's frame is no row.
            r = r.intersected(view->viewport()->rect());
            r.moveTopLeft(view->viewport()->mapTo(popup, r.topLeft()));
            const QRect device(qRound(r.x() * dpr), qRound(r.y() * dpr), qRound(r.width() * dpr),
                               qRound(r.height() * dpr));
            rows << readRow(image, device);
        }
        return rows;
    };
    const auto checkRows = [&](int marked) {
        const QVector<Row> rows = readRows();
        for (int i = 0; i < rows.size(); ++i) {
            const Row &row = rows.at(i);
            QVERIFY2(row.textContrast >= 4.5,
                     qPrintable(QStringLiteral("row %1 \"%2\": text %3 on %4 stands at %5:1")
                                    .arg(i)
                                    .arg(box->itemText(i), rgbText(row.text), rgbText(row.background))
                                    .arg(row.textContrast, 0, 'f', 2)));
            // The marked row stands apart from every other row.
            if (i != marked) {
                const double apart = contrast(rows.at(marked).background, row.background);
                QVERIFY2(apart >= 3.0, qPrintable(QStringLiteral("marked row %1 on %2 against row %3 on %4: %5:1")
                                                      .arg(marked)
                                                      .arg(rgbText(rows.at(marked).background))
                                                      .arg(i)
                                                      .arg(rgbText(row.background))
                                                      .arg(apart, 0, 'f', 2)));
            }
        }
    };

    checkRows(chosen);
    if (QTest::currentTestFailed()) {
        box->hidePopup();
        return;
    }

    // The pointer over the first row marks it.
    const QRect first = view->visualRect(view->model()->index(0, box->modelColumn(), view->rootIndex()));
    QMouseEvent move(QEvent::MouseMove, first.center(), view->viewport()->mapToGlobal(first.center()), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTRY_COMPARE(view->currentIndex().row(), 0);
    checkRows(0);

    box->hidePopup();
    QTRY_VERIFY(!popup->isVisible());
}

QTEST_MAIN(TestOpenLists)
#include "tst_open_lists.moc"

