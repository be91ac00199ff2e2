// The channel link editor: its form (object name, class, button id, place),
// the click rules on both halves as worked cases and as seeded random click
// runs checked against the grid's invariants, building the grid from existing
// groups, Clear, close (on its own and as the main window's link page), its
// texts in both languages, and the border hit test of a native window.

#include "alldata.h"
#include "cframelesswindow.h"
#include "linkview.h"
#include "mainwindow.h"
#include "nativemessage.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <cstring>

namespace {

// The look of a selected cell; an unselected cell has no style sheet of its own.
const char kSelected[] =
    "QToolButton{    border:1px solid rgb(120,120,120);    background-color: rgb(120, 239, 118);"
    "    border-radius:2px;    color: rgb(0, 0, 0);}    QToolButton:hover    {        background-color: "
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.796, stop:0 rgba(201, 255, 246, 255), "
    "stop:0.932584 rgba(143, 188, 255, 255));    }QToolButton:pressed{    padding-top:2px;}";

// One cell of a half: its button, its id, its row (leader) and column (channel).
struct Cell {
    // Object name of the cell's button, which is how every check here finds it.
    const char *name;
    // Id of the button in its half's QButtonGroup. Input ids run 0..9, but output ids skip numbers
    // (0..3, 8..10, 15..16, 21), so an id is not a position in the table.
    int id;
    // Row is the leading channel within the half (0..3) and column the channel that follows it.
    // Row never exceeds column, so each table is an upper triangle of 4 + 3 + 2 + 1 = 10 cells; a
    // cell with row == column means the channel leads itself.
    int row;
    int column;
};

// Input cells, listed row by row with ids ascending. The diagonal cells, ids 0, 4, 7 and 9, are
// the selection a fresh editor shows.
const Cell kInCells[10] = {
    {"toolButton_InA1", 0, 0, 0}, {"toolButton_InA2", 1, 0, 1}, {"toolButton_InA3", 2, 0, 2},
    {"toolButton_InA4", 3, 0, 3}, {"toolButton_InB1", 4, 1, 1}, {"toolButton_InB2", 5, 1, 2},
    {"toolButton_InB3", 6, 1, 3}, {"toolButton_InC1", 7, 2, 2}, {"toolButton_InC2", 8, 2, 3},
    {"toolButton_InD1", 9, 3, 3}};
// Output cells in the same order. Here the diagonal ids are 0, 8, 15 and 21, and ids still ascend
// through the table, which selectedIds relies on.
const Cell kOutCells[10] = {
    {"toolButton_Out1_1", 0, 0, 0},  {"toolButton_Out1_2", 1, 0, 1},  {"toolButton_Out1_3", 2, 0, 2},
    {"toolButton_Out1_4", 3, 0, 3},  {"toolButton_Out2_1", 8, 1, 1},  {"toolButton_Out2_2", 9, 1, 2},
    {"toolButton_Out2_3", 10, 1, 3}, {"toolButton_Out3_1", 15, 2, 2}, {"toolButton_Out3_2", 16, 2, 3},
    {"toolButton_Out4_1", 21, 3, 3}};

// Half 0 gives the inputs and any other value gives the outputs, so callers pass only 0 or 1.
const Cell *cellsOf(int half)
{
    return half == 0 ? kInCells : kOutCells;
}

// The link groups and link flags live in AllData and outlive every LinkView. Clearing both is the
// only way to give each test, and each data row, an empty start.
void resetLinks()
{
    for (QList<int> &g : AllData::linkGroups)
        g.clear();
    std::memset(AllData::linkFlags, 0, sizeof AllData::linkFlags);
}

// Searches the whole subtree under the given widget, so it works for a bare editor and for the
// main window. A wrong name stops the run at once instead of dereferencing null.
QToolButton *button(QWidget *editor, const char *name)
{
    auto *b = editor->findChild<QToolButton *>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// Selection is read only from the look. A cell counts as selected when its style sheet equals
// kSelected character for character, so any change to that style text in the editor makes every
// cell read as unselected.
bool selected(QWidget *editor, const Cell &cell)
{
    return button(editor, cell.name)->styleSheet() == QLatin1String(kSelected);
}

// Ids of the selected cells of a half, ascending, read from the look.
QList<int> selectedIds(QWidget *editor, int half)
{
    // Walks the table in order. Because ids ascend through both tables, the result is ascending
    // without sorting.
    QList<int> ids;
    for (int i = 0; i < 10; ++i)
        if (selected(editor, cellsOf(half)[i]))
            ids << cellsOf(half)[i].id;
    return ids;
}

// The non-empty groups as text, e.g. "0=[0,1] 5=[5,6]".
QString groupsText()
{
    // Groups 0..3 belong to input leaders and 4..7 to output leaders. For example, linkGroups[0] =
    // {0,1} and linkGroups[5] = {5,6} give "0=[0,1] 5=[5,6]". With every group empty the text is
    // empty, which the Clear checks rely on.
    QStringList parts;
    for (int g = 0; g < 8; ++g) {
        if (AllData::linkGroups[g].isEmpty())
            continue;
        QStringList members;
        for (int ch : AllData::linkGroups[g])
            members << QString::number(ch);
        parts << QStringLiteral("%1=[%2]").arg(g).arg(members.join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char(' '));
}

// Everything a click may change: the groups, the flags and both halves' looks.
struct Snapshot {
    // One text per half. Each group's members are joined by commas and the four groups by '|', so
    // empty groups keep their place: group 0 = {0,1} alone gives "0,1|||". Moving a channel
    // between groups therefore changes the text.
    QString groups[2];
    QList<int> selected[2];
    // One byte per channel of both halves, compared as a whole; it is not split by half.
    QByteArray flags;

    static Snapshot take(QWidget *editor)
    {
        Snapshot s;
        for (int half = 0; half < 2; ++half) {
            QStringList parts;
            for (int g = 4 * half; g < 4 * half + 4; ++g) {
                QStringList members;
                for (int ch : AllData::linkGroups[g])
                    members << QString::number(ch);
                parts << members.join(QLatin1Char(','));
            }
            s.groups[half] = parts.join(QLatin1Char('|'));
            s.selected[half] = selectedIds(editor, half);
        }
        // Copies the first eight bytes of linkFlags, channels 0..3 being inputs and 4..7 outputs.
        s.flags = QByteArray(reinterpret_cast<const char *>(AllData::linkFlags), 8);
        return s;
    }
};

// The grid's invariants, for one half; an empty result means they all hold.
QString invariantBreach(QWidget *editor, int half)
{
    // Selects the table for this half; each table holds ten cells.
    const Cell *cells = cellsOf(half);
    // First channel of the half and also its first group index: 0 for inputs, 4 for outputs.
    const int first = 4 * half;
    // Exactly one selected cell per column; the selected row of each column.
    int rowOf[4];
    // Each column must have exactly one selected cell. A count other than 1 returns at once, so
    // rowOf is filled for all four columns before the follow check reads it.
    for (int c = 0; c < 4; ++c) {
        int count = 0;
        for (int i = 0; i < 10; ++i)
            if (cells[i].column == c && selected(editor, cells[i])) {
                ++count;
                rowOf[c] = cells[i].row;
            }
        if (count != 1)
            return QStringLiteral("column %1 has %2 selected cells").arg(c).arg(count);
    }
    // A channel follows only a leader: the row it selects is a column on its diagonal.
    for (int c = 0; c < 4; ++c)
        if (rowOf[rowOf[c]] != rowOf[c])
            return QStringLiteral("column %1 follows row %2, which follows row %3").arg(c).arg(rowOf[c]).arg(rowOf[rowOf[c]]);
    // Checks each of the half's four groups in turn against the storage rules and against the
    // look.
    for (int g = first; g < first + 4; ++g) {
        const QList<int> &group = AllData::linkGroups[g];
        // Empty or 2..4 channels of the half, ascending, leader first.
        if (group.size() == 1 || group.size() > 4)
            return QStringLiteral("group %1 holds %2 channels").arg(g).arg(group.size());
        for (int i = 0; i < group.size(); ++i) {
            if (group[i] < first || group[i] >= first + 4)
                return QStringLiteral("group %1 holds channel %2 of the other half").arg(g).arg(group[i]);
            if (i > 0 && group[i] <= group[i - 1])
                return QStringLiteral("group %1 is not ascending").arg(g);
        }
        // A group's index is its leader's channel, so group 5 may only start with channel 5.
        if (!group.isEmpty() && group.first() != g)
            return QStringLiteral("group %1 does not start with its leader").arg(g);
        // The look says who follows whom: the group is row g's channels.
        QList<int> fromLook;
        for (int c = 0; c < 4; ++c)
            if (rowOf[c] == g - first)
                fromLook << first + c;
        // A leader alone on its diagonal gives a single channel. It must be stored as an empty
        // group, never as a group of one.
        if (fromLook.size() < 2)
            fromLook.clear();
        if (fromLook != group)
            return QStringLiteral("group %1 does not match the selected cells").arg(g);
    }
    // Each channel may be in at most one group, and its flag must be 1 exactly when it is in one.
    for (int ch = first; ch < first + 4; ++ch) {
        int lists = 0;
        for (int g = first; g < first + 4; ++g)
            lists += AllData::linkGroups[g].contains(ch) ? 1 : 0;
        if (lists > 1)
            return QStringLiteral("channel %1 is in %2 groups").arg(ch).arg(lists);
        if (AllData::linkFlags[ch] != (lists == 1 ? 1 : 0))
            return QStringLiteral("link flag of channel %1 is %2").arg(ch).arg(AllData::linkFlags[ch]);
    }
    return QString();
}

// Whether the rules take a click on a cell, judged from the look before it.
bool accepts(QWidget *editor, int half, const Cell &cell)
{
    // A click on an already selected cell is never taken, so clicking it again does not toggle it.
    if (selected(editor, cell))
        return false;
    // Rows 0 and 3 take any unselected cell: nothing can lead row 0's channel, and row 3 has only
    // its diagonal. A click on row 1 or 2 is taken only if that row's diagonal cell is selected
    // (the row leads itself) or the click is on that diagonal. Example: after InA2, B follows A,
    // so InB2 is refused.
    if (cell.row == 1 || cell.row == 2) {
        const Cell *cells = cellsOf(half);
        for (int i = 0; i < 10; ++i)
            if (cells[i].row == cell.row && cells[i].column == cell.row)
                return selected(editor, cells[i]) || cell.column == cell.row;
    }
    return true;
}

// Builds a QList<int> from a brace list so data rows can write ids({0, 1, 7, 9}).
QList<int> ids(std::initializer_list<int> list)
{
    return QList<int>(list);
}

// Lets the tests hand the editor a native message.
class HitProbe : public LinkView
{
public:
    using LinkView::nativeEvent;
};

} // namespace

// QtTest runs each private slot below as a test function, in the order declared, once per data
// row.
class TestLinkView : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and data row, so each starts with no groups and no flags.
    void init() { resetLinks(); }
    // Leaves the global link state empty once all tests are done.
    void cleanupTestCase() { resetLinks(); }

    void formInventory_data();
    void formInventory();
    void formLayout();
    void workedCases_data();
    void workedCases();
    void randomClicks_data();
    void randomClicks();
    void buildsFromGroups_data();
    void buildsFromGroups();
    void clearEmptiesEverything();
    void closeEmitsOnly();
    void closeReturnsToMainPage();
    void texts_data();
    void texts();
    void hitTest_data();
    void hitTest();
    void hitTestLeavesOtherMessages_data();
    void hitTestLeavesOtherMessages();
};

void TestLinkView::formInventory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    // Layout indexes are checked only where given. Cells and blank labels are checked; headers and
    // columns are not.
    QTest::addColumn<int>("layoutIndex");   // place in the parent's layout, -1 not checked
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("half");          // button group: 0 inputs, 1 outputs, -1 none
    QTest::addColumn<int>("id");

    // Defaults: -1 for place, half and id, and an empty text. The text column is compared only for
    // labels and buttons, so rows for plain widgets ignore it.
    auto row = [](const char *name, const char *cls, const char *parent, int index = -1, const char *text = "",
                  int half = -1, int id = -1) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls) << QString::fromLatin1(parent)
                            << index << QString::fromUtf8(text) << half << id;
    };

    // No translator is installed here, so these are the form's own texts.
    row("label_title", "QLabel", "widget_Link", -1, "联调");
    row("toolButton_close", "QToolButton", "widget_Link");
    row("widget", "QWidget", "widget_Link");
    row("widget_IN", "QWidget", "widget");
    row("widget_OUT", "QWidget", "widget");
    row("pushButton_cancel", "QPushButton", "widget", -1, "清除");
    const char *const inHeads[4] = {"label_InA", "label_InB", "label_InC", "label_InD"};
    const char *const outHeads[4] = {"label_out_1", "label_out_2", "label_out_3", "label_out_4"};
    const char *const inColumns[4] = {"widget_InA", "widget_InB", "widget_InC", "widget_InD"};
    const char *const outColumns[4] = {"widget_Out_1", "widget_Out_2", "widget_Out_3", "widget_Out_4"};
    const char *const inTexts[4] = {"InA", "InB", "InC", "InD"};
    const char *const outTexts[4] = {"Out1", "Out2", "Out3", "Out4"};
    for (int i = 0; i < 4; ++i) {
        row(inHeads[i], "QLabel", "widget_IN", -1, inTexts[i]);
        row(outHeads[i], "QLabel", "widget_OUT", -1, outTexts[i]);
        row(inColumns[i], "QWidget", "widget_IN");
        row(outColumns[i], "QWidget", "widget_OUT");
    }
    // Cell buttons: the column widget of a row holds the row's cells from the
    // diagonal down, below one blank place per row above it; each names the
    // channel that joins the group.
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i < 10; ++i) {
            // Row r's column widget holds r blank labels at places 0, 2, …, and then cells at
            // place 2 × column. For InC2 (row 2, column 3), the blanks sit at 0 and 2, InC1 at 4
            // and InC2 at 6.
            const Cell &cell = cellsOf(half)[i];
            const char *parent = half == 0 ? inColumns[cell.row] : outColumns[cell.row];
            // A cell's text names its column's channel, not its row's: InB3 reads "InD".
            const char *text = half == 0 ? inTexts[cell.column] : outTexts[cell.column];
            row(cell.name, "QToolButton", parent, 2 * cell.column, text, half, cell.id);
        }
    // Each entry gives name, parent and layout place, with the place as text. Row 1 has one blank,
    // row 2 two and row 3 three.
    const char *const blanks[6][3] = {
        {"label", "widget_InB", "0"},    {"label_3", "widget_InC", "0"},  {"label_2", "widget_InC", "2"},
        {"label_6", "widget_InD", "0"},  {"label_5", "widget_InD", "2"},  {"label_4", "widget_InD", "4"}};
    const char *const outBlanks[6][3] = {
        {"label_7", "widget_Out_2", "0"}, {"label_9", "widget_Out_3", "0"},  {"label_8", "widget_Out_3", "2"},
        {"label_10", "widget_Out_4", "0"}, {"label_11", "widget_Out_4", "2"}, {"label_12", "widget_Out_4", "4"}};
    // Both blank tables share one loop; the place is parsed with QByteArray::toInt.
    for (const auto *list : {blanks, outBlanks})
        for (int i = 0; i < 6; ++i)
            row(list[i][0], "QLabel", list[i][1], QByteArray(list[i][2]).toInt());
}

void TestLinkView::formInventory()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(int, layoutIndex);
    QFETCH(QString, text);
    QFETCH(int, half);
    QFETCH(int, id);

    QWidget page;
    // Parenting to a page mimics the editor's use inside another window.
    auto *editor = new LinkView(&page);
    QCOMPARE(editor->objectName(), QStringLiteral("LinkView"));
    // The editor is renamed to the name its direct children report as their parent in the data,
    // which is also the name MainWindow's link editor carries.
    editor->setObjectName(QStringLiteral("widget_Link"));

    // findChildren also counts duplicates, so this asserts the name is unique in the editor.
    const QList<QWidget *> found = editor->findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QWidget *w = found.first();
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    QCOMPARE(w->parentWidget()->objectName(), parentName);
    if (layoutIndex >= 0)
        QCOMPARE(w->parentWidget()->layout()->indexOf(w), layoutIndex);
    if (auto *label = qobject_cast<QLabel *>(w))
        QCOMPARE(label->text(), text);
    // Buttons must be neither checkable nor carry an icon, so a cell's selection can only come
    // from its style sheet.
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        QCOMPARE(b->text(), text);
        QVERIFY(!b->isCheckable());
        QVERIFY(b->icon().isNull());
    }

    // Two button groups of ten cells each; a cell is in its half's group under its id.
    const QList<QButtonGroup *> groups = editor->findChildren<QButtonGroup *>();
    // There must be exactly two groups of ten cells each.
    QCOMPARE(groups.size(), 2);
    QButtonGroup *byHalf[2] = {nullptr, nullptr};
    for (QButtonGroup *g : groups) {
        QCOMPARE(g->buttons().size(), 10);
        // The group holding InA1 is taken as the inputs' group and the other as the outputs'. The
        // check below fails if both turn out to be the same half.
        byHalf[g->buttons().contains(button(editor, "toolButton_InA1")) ? 0 : 1] = g;
    }
    QVERIFY(byHalf[0] && byHalf[1]);
    auto *b = qobject_cast<QAbstractButton *>(w);
    // Stays -1 for non-buttons and for buttons outside both groups, such as the close button,
    // which rows give with half -1.
    int foundHalf = -1;
    for (int h = 0; h < 2; ++h)
        if (b && byHalf[h]->buttons().contains(b))
            foundHalf = h;
    QCOMPARE(foundHalf, half);
    // When half is at least 0, b is a cell button, or the comparison above would already have
    // failed.
    if (half >= 0)
        QCOMPARE(byHalf[half]->id(b), id);
}

// The editor's frame at two window widths: title row with the close button at
// its right end, the two matrices side by side inside 100-pixel margins, the
// clear button 80 pixels wide.
void TestLinkView::formLayout()
{
    // Two window widths check that margins and the close button stay put as the window grows.
    for (int width : {1002, 1400}) {
        LinkView editor;
        editor.resize(width, 540);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QRect rect = editor.rect();
        auto *close = editor.findChild<QToolButton *>(QStringLiteral("toolButton_close"));
        auto *title = editor.findChild<QLabel *>(QStringLiteral("label_title"));
        auto *clear = editor.findChild<QPushButton *>(QStringLiteral("pushButton_cancel"));
        auto *in = editor.findChild<QWidget *>(QStringLiteral("widget_IN"));
        auto *out = editor.findChild<QWidget *>(QStringLiteral("widget_OUT"));
        auto *body = editor.findChild<QWidget *>(QStringLiteral("widget"));

        QCOMPARE(close->size(), QSize(30, 30));
        QCOMPARE(close->geometry().right(), rect.right());
        QCOMPARE(close->y(), 0);
        // The title ends exactly where the close button starts, with no gap between them.
        QCOMPARE(title->geometry().right() + 1, close->x());
        QCOMPARE(title->font().family(), QStringLiteral("Arial"));
        QCOMPARE(title->font().pointSize(), 15);
        QCOMPARE(clear->width(), 80);
        QVERIFY(clear->geometry().bottom() < body->height());
        // The matrices start 150 pixels into the body, and the outputs end 150 pixels before its
        // right edge.
        QCOMPARE(in->x(), 50 + 100);
        QVERIFY(in->geometry().right() < out->x());
        QCOMPARE(out->geometry().right(), body->width() - 1 - 50 - 100);
        QCOMPARE(in->y(), 20 + 100);
        // Every cell is drawn whole, 60 x 30.
        for (int half = 0; half < 2; ++half)
            for (int i = 0; i < 10; ++i)
                QCOMPARE(button(&editor, cellsOf(half)[i].name)->size(), QSize(60, 30));
    }
}

void TestLinkView::workedCases_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QList<int>>("inSelected");
    QTest::addColumn<QList<int>>("outSelected");

    // What a fresh editor shows in each half: every channel on its own diagonal.
    const QList<int> inDiagonals = ids({0, 4, 7, 9});
    const QList<int> outDiagonals = ids({0, 8, 15, 21});
    auto row = [](const char *tag, const QStringList &clicks, const char *groups, const QList<int> &in,
                  const QList<int> &out) {
        QTest::newRow(tag) << clicks << QString::fromLatin1(groups) << in << out;
    };

    row("start", {}, "", inDiagonals, outDiagonals);
    row("(A,A) does nothing", {"toolButton_InA1", "toolButton_Out1_1"}, "", inDiagonals, outDiagonals);
    row("(A,B) joins B to A", {"toolButton_InA2"}, "0=[0,1]", ids({0, 1, 7, 9}), outDiagonals);
    // The second click lands on a selected cell and changes nothing.
    row("selected cell again", {"toolButton_InA2", "toolButton_InA2"}, "0=[0,1]", ids({0, 1, 7, 9}), outDiagonals);
    row("(B,C) refused while B follows A", {"toolButton_InA2", "toolButton_InB2"}, "0=[0,1]", ids({0, 1, 7, 9}),
        outDiagonals);
    // Clicking B's own diagonal takes B back out. Group 0 would hold only A, so it becomes empty.
    row("(B,B) leaves A's group", {"toolButton_InA2", "toolButton_InB2", "toolButton_InB1"}, "", inDiagonals,
        outDiagonals);
    row("B leads B, C, D", {"toolButton_InB2", "toolButton_InB3"}, "1=[1,2,3]", ids({0, 4, 5, 6}), outDiagonals);
    // B joins A's group, and C and D, which followed B, return to their own diagonals. Group 1
    // empties.
    row("(A,B) drops B's members", {"toolButton_InB2", "toolButton_InB3", "toolButton_InA2"}, "0=[0,1]",
        ids({0, 1, 7, 9}), outDiagonals);
    row("C leads C, D", {"toolButton_InC2"}, "2=[2,3]", ids({0, 4, 7, 8}), outDiagonals);
    row("(A,C) drops D", {"toolButton_InC2", "toolButton_InA3"}, "0=[0,2]", ids({0, 2, 4, 9}), outDiagonals);
    row("(B,C) drops D", {"toolButton_InC2", "toolButton_InB2"}, "1=[1,2]", ids({0, 4, 5, 9}), outDiagonals);
    // D moves to B's group. C is left alone, so group 2 empties while C's diagonal stays selected
    // (id 7).
    row("(B,D) takes D from C", {"toolButton_InC2", "toolButton_InB3"}, "1=[1,3]", ids({0, 4, 6, 7}),
        outDiagonals);
    row("two groups", {"toolButton_InA2", "toolButton_InC2"}, "0=[0,1] 2=[2,3]", ids({0, 1, 7, 8}), outDiagonals);
    row("(D,D) leaves", {"toolButton_InA4", "toolButton_InD1"}, "", inDiagonals, outDiagonals);
    row("(C,C) leaves B's group", {"toolButton_InB2", "toolButton_InC1"}, "", inDiagonals, outDiagonals);
    row("all four follow A", {"toolButton_InA2", "toolButton_InA3", "toolButton_InA4"}, "0=[0,1,2,3]",
        ids({0, 1, 2, 3}), outDiagonals);
    // Out1_3 has id 2 and sits in row 0, column 2, so output 3 (channel 6) joins output 1 (channel
    // 4): group 4 = [4,6].
    row("outputs (A,C)", {"toolButton_Out1_3"}, "4=[4,6]", inDiagonals, ids({0, 2, 8, 21}));
    row("outputs (B,C)", {"toolButton_Out2_2"}, "5=[5,6]", inDiagonals, ids({0, 8, 9, 21}));
    row("outputs (B,B) refused while B follows A", {"toolButton_Out1_2", "toolButton_Out2_3"}, "4=[4,5]",
        inDiagonals, ids({0, 1, 15, 21}));
    // Output clicks form groups 4..7 and never touch the input groups or the input look.
    row("halves stay apart", {"toolButton_InA2", "toolButton_Out1_2", "toolButton_Out3_2"},
        "0=[0,1] 4=[4,5] 6=[6,7]", ids({0, 1, 7, 9}), ids({0, 1, 15, 16}));
}

void TestLinkView::workedCases()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, groups);
    QFETCH(QList<int>, inSelected);
    QFETCH(QList<int>, outSelected);

    // Clicks run in the listed order on one editor; each later click sees the look left by the
    // earlier ones.
    LinkView editor;
    for (const QString &name : clicks)
        button(&editor, qPrintable(name))->click();
    QCOMPARE(groupsText(), groups);
    QCOMPARE(selectedIds(&editor, 0), inSelected);
    QCOMPARE(selectedIds(&editor, 1), outSelected);
    for (int half = 0; half < 2; ++half)
        QVERIFY2(invariantBreach(&editor, half).isEmpty(), qPrintable(invariantBreach(&editor, half)));
}

void TestLinkView::randomClicks_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds make every run click the same cells; the seed is also the row tag.
    for (quint32 seed : {1u, 7u, 42u, 1234u, 99991u, 31337u})
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

// Random clicks on all twenty cells and now and then Clear: after every click
// the invariants hold, a click the rules refuse changes nothing, an accepted
// one selects its cell, and the other half never moves.
void TestLinkView::randomClicks()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    LinkView editor;
    auto *clear = editor.findChild<QPushButton *>(QStringLiteral("pushButton_cancel"));

    int accepted = 0;
    int refused = 0;
    // 400 steps per seed. Each failure message names the seed and step, so a failing run can be
    // repeated.
    for (int step = 0; step < 400; ++step) {
        const QString where = QStringLiteral("seed %1 step %2").arg(seed).arg(step);
        // About one step in 25 presses Clear instead of a cell. Clear must empty every group and
        // restore both diagonals.
        if (random.bounded(25) == 0) {
            clear->click();
            QVERIFY2(AllData::linkGroups[0].isEmpty() && groupsText().isEmpty(), qPrintable(where));
            QCOMPARE(selectedIds(&editor, 0), ids({0, 4, 7, 9}));
            QCOMPARE(selectedIds(&editor, 1), ids({0, 8, 15, 21}));
            continue;
        }
        const int half = int(random.bounded(2));
        const Cell &cell = cellsOf(half)[random.bounded(10)];
        // The verdict is taken from the look before the click, independently of the editor's own
        // rules.
        const bool takes = accepts(&editor, half, cell);
        const Snapshot before = Snapshot::take(&editor);

        button(&editor, cell.name)->click();

        const Snapshot after = Snapshot::take(&editor);
        const QString what = where + QStringLiteral(" click %1").arg(QLatin1String(cell.name));
        for (int h = 0; h < 2; ++h) {
            const QString breach = invariantBreach(&editor, h);
            QVERIFY2(breach.isEmpty(), qPrintable(what + QStringLiteral(": ") + breach));
        }
        // Only the other half's groups and look are compared here. The flags span both halves, so
        // they are compared only for refused clicks.
        QVERIFY2(after.groups[1 - half] == before.groups[1 - half], qPrintable(what));
        QVERIFY2(after.selected[1 - half] == before.selected[1 - half], qPrintable(what));
        // For an accepted click only its own cell is checked. What else moves is left to the
        // invariant checks above.
        if (takes) {
            ++accepted;
            QVERIFY2(selected(&editor, cell), qPrintable(what));
        } else {
            ++refused;
            QVERIFY2(after.groups[half] == before.groups[half], qPrintable(what));
            QVERIFY2(after.selected[half] == before.selected[half], qPrintable(what));
            QVERIFY2(after.flags == before.flags, qPrintable(what));
        }
    }
    // The run reached both kinds of click.
    QVERIFY(accepted > 50);
    QVERIFY(refused > 50);
}

void TestLinkView::buildsFromGroups_data()
{
    // groupIndexes[i] names the AllData group slot that receives groups[i].
    QTest::addColumn<QList<int>>("groupIndexes");
    QTest::addColumn<QList<QList<int>>>("groups");
    QTest::addColumn<QList<int>>("inSelected");
    QTest::addColumn<QList<int>>("outSelected");

    QTest::newRow("none") << QList<int>() << QList<QList<int>>() << ids({0, 4, 7, 9}) << ids({0, 8, 15, 21});
    // Group 0 = {0,2} puts column 2 under row 0, giving input ids 0, 2, 4, 9. Group 5 = {5,6,7}
    // puts output columns 1..3 under row 1, giving ids 0, 8, 9, 10.
    QTest::newRow("inputs A and C, outputs 2 to 4")
        << ids({0, 5}) << QList<QList<int>>{{0, 2}, {5, 6, 7}} << ids({0, 2, 4, 9}) << ids({0, 8, 9, 10});
    // Groups led from rows 1 and 2. Input {1,2} gives 0, 4, 5, 9, and output {6,7} gives 0, 8, 15,
    // 16.
    QTest::newRow("one group per row") << ids({1, 6}) << QList<QList<int>>{{1, 2}, {6, 7}} << ids({0, 4, 5, 9})
                                       << ids({0, 8, 15, 16});
    // A single channel is no group; channels of the other half, or none at all,
    // name no column; a row below a column leaves the column on its diagonal.
    QTest::newRow("not groups") << ids({0, 4, 3}) << QList<QList<int>>{{2}, {1, 9, -1}, {3, 0}}
                                << ids({0, 4, 7, 9}) << ids({0, 8, 15, 21});
}

void TestLinkView::buildsFromGroups()
{
    // The "not groups" row stores a lone channel, foreign and negative channels, and a leader
    // above its follower. Each must leave both halves on their diagonals.
    QFETCH(QList<int>, groupIndexes);
    QFETCH(QList<QList<int>>, groups);
    QFETCH(QList<int>, inSelected);
    QFETCH(QList<int>, outSelected);

    // A first editor leaves its state behind; the new one builds from the groups.
    {
        // An editor clicked and destroyed first; after resetLinks, the new editor's look must come
        // only from the groups present when it is built.
        LinkView earlier;
        button(&earlier, "toolButton_InA4")->click();
        button(&earlier, "toolButton_Out1_2")->click();
    }
    resetLinks();
    for (int i = 0; i < groupIndexes.size(); ++i)
        AllData::linkGroups[groupIndexes[i]] = groups[i];

    LinkView editor;
    QCOMPARE(selectedIds(&editor, 0), inSelected);
    QCOMPARE(selectedIds(&editor, 1), outSelected);
    // The groups are left as they were found.
    for (int i = 0; i < groupIndexes.size(); ++i)
        QCOMPARE(AllData::linkGroups[groupIndexes[i]], groups[i]);
}

// Four clicks build groups 0=[0,1], 2=[2,3] and 5=[5,6,7]. Channel 4 leads no group and follows
// none, so its flag alone stays 0.
void TestLinkView::clearEmptiesEverything()
{
    LinkView editor;
    for (const char *name : {"toolButton_InA2", "toolButton_InC2", "toolButton_Out2_2", "toolButton_Out2_3"})
        button(&editor, name)->click();
    QCOMPARE(groupsText(), QStringLiteral("0=[0,1] 2=[2,3] 5=[5,6,7]"));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(AllData::linkFlags), 8), QByteArray("\1\1\1\1\0\1\1\1", 8));

    // Clear empties every group and flag and restores both diagonals.
    editor.findChild<QPushButton *>(QStringLiteral("pushButton_cancel"))->click();
    QCOMPARE(groupsText(), QString());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(AllData::linkFlags), 8), QByteArray(8, '\0'));
    QCOMPARE(selectedIds(&editor, 0), ids({0, 4, 7, 9}));
    QCOMPARE(selectedIds(&editor, 1), ids({0, 8, 15, 21}));
    // The cleared grid takes new clicks as at start.
    button(&editor, "toolButton_InB2")->click();
    // After Clear, a click forms a group exactly as it would on a fresh editor.
    QCOMPARE(groupsText(), QStringLiteral("1=[1,2]"));
}

void TestLinkView::closeEmitsOnly()
{
    LinkView editor;
    button(&editor, "toolButton_InA2")->click();
    // Closing only emits sigLinkViewClose once. The groups and the look are kept.
    QSignalSpy spy(&editor, &LinkView::sigLinkViewClose);
    button(&editor, "toolButton_close")->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(groupsText(), QStringLiteral("0=[0,1]"));
    QCOMPARE(selectedIds(&editor, 0), ids({0, 1, 7, 9}));
}

// As the main window's link page: the groups made there light the main page's
// link indicators once the page is closed.
void TestLinkView::closeReturnsToMainPage()
{
    // MainWindow runs in a fresh current directory, so anything it reads or writes relative to
    // that directory lands there and is removed at the end.
    QTemporaryDir work;
    QDir::setCurrent(work.path());
    MainWindow w;
    auto *pages = w.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    auto *editor = w.findChild<LinkView *>(QStringLiteral("widget_Link"));
    QVERIFY(editor);
    // The link button switches the stacked widget to the link page.
    button(&w, "toolButton_LinkWindows")->click();
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_Link"));

    // Input C joins input A's group, which should light A's C-link indicator on the main page.
    button(editor, "toolButton_InA3")->click();
    auto *indicator = button(&w, "toolButton_IN1_LinkC");
    const QString before = indicator->styleSheet();
    button(editor, "toolButton_close")->click();
    // Closing returns to the main page and sets currentChannel to 100. The indicator takes the
    // same green that kSelected uses.
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("page"));
    QCOMPARE(AllData::currentChannel, 100);
    QVERIFY(indicator->styleSheet() != before);
    QVERIFY(indicator->styleSheet().contains(QLatin1String("rgb(120, 239, 118)")));
}

void TestLinkView::texts_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("clear");
    QTest::newRow("Chinese") << QStringLiteral(":/language/ch.qm") << QStringLiteral("联调") << QStringLiteral("清除");
    QTest::newRow("English") << QStringLiteral(":/language/en.qm") << QStringLiteral("Link") << QStringLiteral("Clear");
}

// The form's texts in the language installed when it is built, and the
// editor's own re-set after a later switch; cell and header texts read the
// same in both languages.
void TestLinkView::texts()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, title);
    QFETCH(QString, clear);

    auto titleOf = [](LinkView &e) { return e.findChild<QLabel *>(QStringLiteral("label_title"))->text(); };
    auto clearOf = [](LinkView &e) { return e.findChild<QPushButton *>(QStringLiteral("pushButton_cancel"))->text(); };

    // One editor is built before the catalogue is installed and one after it, which separates
    // build-time texts from texts set later by retranslate.
    LinkView builtBefore;
    QTranslator translator;
    QVERIFY(translator.load(catalogue));
    QCoreApplication::installTranslator(&translator);
    LinkView builtAfter;
    QCOMPARE(titleOf(builtAfter), title);
    QCOMPARE(clearOf(builtAfter), clear);
    // The window title does not change with either catalogue.
    QCOMPARE(builtAfter.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(button(&builtAfter, "toolButton_InB3")->text(), QStringLiteral("InD"));
    QCOMPARE(builtAfter.findChild<QLabel *>(QStringLiteral("label_out_3"))->text(), QStringLiteral("Out3"));

    // retranslate runs while the catalogue is installed. The texts it sets must stay after the
    // catalogue is removed.
    builtBefore.retranslate();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(titleOf(builtBefore), title);
    QCOMPARE(clearOf(builtBefore), clear);
}

void TestLinkView::hitTest_data()
{
    QTest::addColumn<QPoint>("origin");   // the editor's screen position
    QTest::addColumn<QPoint>("offset");   // the point, from the origin
    QTest::addColumn<int>("code");        // HitNone: not handled

    // Every row except the negative ones places the 300 × 200 window at screen (100, 50).
    const QPoint origin(100, 50);
    const int mid = 100;   // inside no horizontal band of a 200-pixel height
    auto row = [&](const char *tag, QPoint o, QPoint d, int code) { QTest::newRow(tag) << o << d << code; };
    // The side bands cover offsets 1..4 and 296..299. Offset 0 and offset 300 fall outside them.
    row("left edge itself", origin, {0, mid}, CFramelessWindow::HitNone);
    row("left band from", origin, {1, mid}, CFramelessWindow::HitLeft);
    row("left band to", origin, {4, mid}, CFramelessWindow::HitLeft);
    row("inside", origin, {5, mid}, CFramelessWindow::HitNone);
    row("before right band", origin, {295, mid}, CFramelessWindow::HitNone);
    row("right band from", origin, {296, mid}, CFramelessWindow::HitRight);
    row("right band to", origin, {299, mid}, CFramelessWindow::HitRight);
    row("past the right edge", origin, {300, mid}, CFramelessWindow::HitNone);
    // The top and bottom bands work the same way in y, at offsets 1..4 and 196..199. Where a side
    // band and a top or bottom band overlap, the point is a corner.
    row("top", origin, {150, 1}, CFramelessWindow::HitTop);
    row("bottom", origin, {150, 199}, CFramelessWindow::HitBottom);
    row("top left", origin, {2, 3}, CFramelessWindow::HitTopLeft);
    row("top right", origin, {297, 4}, CFramelessWindow::HitTopRight);
    row("bottom left", origin, {4, 196}, CFramelessWindow::HitBottomLeft);
    row("bottom right", origin, {299, 199}, CFramelessWindow::HitBottomRight);
    // A point one pixel above the window, with x in the left band, is answered as the left band
    // alone.
    row("above the window", origin, {2, -1}, CFramelessWindow::HitLeft);
    // A window left of and above the primary screen: negative screen points.
    row("negative left", QPoint(-700, -400), {2, mid}, CFramelessWindow::HitLeft);
    // The same offsets from a negative origin must give the same answers as from a positive one.
    row("negative bottom right", QPoint(-700, -400), {298, 197}, CFramelessWindow::HitBottomRight);
    row("negative inside", QPoint(-700, -400), {150, mid}, CFramelessWindow::HitNone);
}

void TestLinkView::hitTest()
{
    QFETCH(QPoint, origin);
    QFETCH(QPoint, offset);
    QFETCH(int, code);

    HitProbe editor;
    // Dropping the minimum size lets the 300 × 200 geometry through. The QCOMPARE below confirms
    // the offsets map onto the window as intended.
    editor.setMinimumSize(1, 1);
    editor.setGeometry(QRect(origin, QSize(300, 200)));
    QCOMPARE(editor.geometry(), QRect(origin, QSize(300, 200)));

    NativeMessage::Message msg;
    msg.message = NativeMessage::HitTest;
    msg.lParam = NativeMessage::packPoint(origin.x() + offset.x(), origin.y() + offset.y());
    // The sentinel shows whether the handler wrote a result at all.
    long result = -12345;
    const bool handled = editor.nativeEvent(NativeMessage::eventType(), &msg, &result);
    // The message counts as handled exactly when a border code is expected, and the result is then
    // that code.
    QCOMPARE(handled, code != CFramelessWindow::HitNone);
    QCOMPARE(result, handled ? long(code) : -12345L);
}

void TestLinkView::hitTestLeavesOtherMessages_data()
{
    QTest::addColumn<QByteArray>("eventType");
    QTest::addColumn<quint32>("message");
    // Both rows change one thing relative to a valid hit test: the message number, or the event
    // type.
    QTest::newRow("another message") << NativeMessage::eventType() << quint32(NativeMessage::HitTest + 1);
    QTest::newRow("another window system") << QByteArray("xcb_generic_event_t") << quint32(NativeMessage::HitTest);
}

// Only a hit test of the desktop's own message type is answered; a point on
// the left band is then left to the default handling.
void TestLinkView::hitTestLeavesOtherMessages()
{
    QFETCH(QByteArray, eventType);
    QFETCH(quint32, message);

    HitProbe editor;
    editor.setMinimumSize(1, 1);
    // Point (2, 100) would be on the left band for a real hit test, so only the message or type
    // can make it unhandled.
    editor.setGeometry(0, 0, 300, 200);
    NativeMessage::Message msg;
    msg.message = message;
    msg.lParam = NativeMessage::packPoint(2, 100);
    long result = -12345;
    QVERIFY(!editor.nativeEvent(eventType, &msg, &result));
    QCOMPARE(result, -12345L);
}

// QTEST_MAIN creates the application and runs the tests. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLinkView)
#include "tst_linkview.moc"
