// The channel link editor: the two cell grids, the click rules that turn them
// into link groups, Clear, close, and the border hit test of a native window.

#include "linkview.h"
#include "ui_linkview.h"

#include "alldata.h"
#include "cframelesswindow.h"
#include "nativemessage.h"

#include <QButtonGroup>
#include <QHash>
#include <QLabel>
#include <QRect>
#include <QToolButton>

#include <algorithm>

namespace {

// The selection of both grids, shared by every editor: a flag per cell id and,
// the authority, the selected cell id of every column ("A".."D").
QList<bool> inCellChecked;
QList<bool> outCellChecked;
QHash<QString, int> inColumnCell;
QHash<QString, int> outColumnCell;

const char kSelectedSheet[] =
    "QToolButton{    border:1px solid rgb(120,120,120);    background-color: rgb(120, 239, 118);"
    "    border-radius:2px;    color: rgb(0, 0, 0);}    QToolButton:hover    {        background-color: "
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:0.796, stop:0 rgba(201, 255, 246, 255), "
    "stop:0.932584 rgba(143, 188, 255, 255));    }QToolButton:pressed{    padding-top:2px;}";

// The cell buttons of each half, row by row: (A,A) (A,B) (A,C) (A,D) (B,B)
// (B,C) (B,D) (C,C) (C,D) (D,D).
using CellButton = QToolButton *Ui_LinkView::*;
const CellButton kInButtons[10] = {
    &Ui_LinkView::toolButton_InA1, &Ui_LinkView::toolButton_InA2, &Ui_LinkView::toolButton_InA3,
    &Ui_LinkView::toolButton_InA4, &Ui_LinkView::toolButton_InB1, &Ui_LinkView::toolButton_InB2,
    &Ui_LinkView::toolButton_InB3, &Ui_LinkView::toolButton_InC1, &Ui_LinkView::toolButton_InC2,
    &Ui_LinkView::toolButton_InD1};
const CellButton kOutButtons[10] = {
    &Ui_LinkView::toolButton_Out1_1, &Ui_LinkView::toolButton_Out1_2, &Ui_LinkView::toolButton_Out1_3,
    &Ui_LinkView::toolButton_Out1_4, &Ui_LinkView::toolButton_Out2_1, &Ui_LinkView::toolButton_Out2_2,
    &Ui_LinkView::toolButton_Out2_3, &Ui_LinkView::toolButton_Out3_1, &Ui_LinkView::toolButton_Out3_2,
    &Ui_LinkView::toolButton_Out4_1};

// Id of cell (row, column) in a half numbered with n columns per row.
int cellId(int n, int row, int column)
{
    return n * row - row * (row - 1) / 2 + (column - row);
}

// Row and column of a cell id; false for an id that names no cell.
bool cellAt(int n, int id, int *row, int *column)
{
    for (int r = 0; r < 4; ++r)
        for (int c = r; c < 4; ++c)
            if (cellId(n, r, c) == id) {
                *row = r;
                *column = c;
                return true;
            }
    return false;
}

// Position of a cell in the half's button table.
int buttonIndex(int row, int column)
{
    return cellId(4, row, column);
}

QString columnKey(int column)
{
    return QString(QChar(QLatin1Char('A').unicode() + column));
}

// The link flag of every channel of a half (first channel 0 or 4): 1 while
// the channel belongs to a group of two or more of its half, else 0.
void writeLinkFlags(int first)
{
    for (int ch = first; ch < first + 4; ++ch) {
        bool member = false;
        for (int g = first; g < first + 4; ++g)
            member = member || (AllData::linkGroups[g].size() >= 2 && AllData::linkGroups[g].contains(ch));
        AllData::linkFlags[ch] = member ? 1 : 0;
    }
}

// The border bands of a widget with the given screen geometry: 1..4 pixels in
// from each edge, each band tested on its own axis.
int borderHit(const QRect &geometry, const QPoint &point)
{
    const qint64 dx = qint64(point.x()) - geometry.x();
    const qint64 dy = qint64(point.y()) - geometry.y();
    const qint64 w = geometry.width();
    const qint64 h = geometry.height();
    const bool left = dx >= 1 && dx <= 4;
    const bool right = dx >= w - 4 && dx <= w - 1;
    const bool top = dy >= 1 && dy <= 4;
    const bool bottom = dy >= h - 4 && dy <= h - 1;
    if (top && left)
        return CFramelessWindow::HitTopLeft;
    if (top && right)
        return CFramelessWindow::HitTopRight;
    if (bottom && left)
        return CFramelessWindow::HitBottomLeft;
    if (bottom && right)
        return CFramelessWindow::HitBottomRight;
    if (left)
        return CFramelessWindow::HitLeft;
    if (right)
        return CFramelessWindow::HitRight;
    if (top)
        return CFramelessWindow::HitTop;
    if (bottom)
        return CFramelessWindow::HitBottom;
    return CFramelessWindow::HitNone;
}

} // namespace

// One half of the editor: its numbering, its grid state, its working lists
// and its buttons.
struct LinkView::Half {
    int n;                           // ids per row in the numbering: 4 or 8
    int flagCount;                   // entries of the flag list: 10 or 36
    int firstChannel;                // 0 for the inputs, 4 for the outputs
    QList<bool> &flags;
    QHash<QString, int> &columns;
    QList<int> *rows;                // four row lists, channels counted from 0
    quint8 *marks;                   // four marks, 1 + the group index
    const CellButton *buttons;       // ten, in row order

    int id(int row, int column) const { return cellId(n, row, column); }
    bool flag(int row, int column) const { return flags.value(id(row, column)); }
    void setFlag(int row, int column, bool on) const
    {
        const int i = id(row, column);
        if (i >= 0 && i < flags.size())
            flags[i] = on;
    }
};

LinkView::Half LinkView::inputHalf()
{
    return Half{4, 10, 0, inCellChecked, inColumnCell, inRows, inMarks, kInButtons};
}

LinkView::Half LinkView::outputHalf()
{
    return Half{8, 36, 4, outCellChecked, outColumnCell, outRows, outMarks, kOutButtons};
}

LinkView::LinkView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_LinkView)
{
    ui->setupUi(this);
    initButtonGroups();
    std::fill(std::begin(inMarks), std::end(inMarks), 0);
    std::fill(std::begin(outMarks), std::end(outMarks), 0);
    loadGroups();
}

LinkView::~LinkView()
{
    delete ui;
}

void LinkView::retranslate()
{
    ui->label_title->setText(QLabel::tr("联调"));
    ui->pushButton_cancel->setText(QLabel::tr("清除"));
}

void LinkView::initButtonGroups()
{
    const Half halves[2] = {inputHalf(), outputHalf()};
    const char *const handlers[2] = {SLOT(onInToolButtonClicked(int)), SLOT(onOutToolButtonClicked(int))};
    for (int h = 0; h < 2; ++h) {
        buttonGroup = new QButtonGroup(this);
        for (int r = 0; r < 4; ++r)
            for (int c = r; c < 4; ++c)
                buttonGroup->addButton(ui->*halves[h].buttons[buttonIndex(r, c)], halves[h].id(r, c));
        connect(buttonGroup, SIGNAL(buttonClicked(int)), this, handlers[h]);
    }
}

void LinkView::onInToolButtonClicked(int num)
{
    clickCell(inputHalf(), num);
}

void LinkView::onOutToolButtonClicked(int num)
{
    clickCell(outputHalf(), num);
}

void LinkView::on_toolButton_close_clicked()
{
    emit sigLinkViewClose();
}

void LinkView::on_pushButton_cancel_clicked()
{
    for (QList<int> &group : AllData::linkGroups)
        group.clear();
    loadGroups();
}

void LinkView::clickCell(const Half &half, int num)
{
    int r = 0;
    int c = 0;
    if (!cellAt(half.n, num, &r, &c))
        return;
    // A selected cell, (A, A) among them, is already what the click asks for.
    if (half.flags.value(num))
        return;
    for (int row = 0; row < 4; ++row)
        half.rows[row].clear();

    if (r == 0) {
        // Channel c joins A's group and stops leading its own.
        half.setFlag(0, c, true);
        half.setFlag(c, c, false);
        half.columns[columnKey(c)] = num;
    } else if (r == 3) {
        // (D, D): D leaves its group.
        half.setFlag(3, 3, true);
        half.columns[columnKey(3)] = half.id(3, 3);
    } else if (half.flag(r, r)) {
        // r leads: channel c joins r's group.
        half.setFlag(r, c, true);
        half.columns[columnKey(c)] = num;
    } else if (c == r) {
        // r follows another leader: only its own diagonal is taken, and r
        // stands alone again.
        half.setFlag(r, r, true);
        half.columns[columnKey(r)] = half.id(r, r);
    } else {
        return;
    }

    // Leaders whose column now selects another row stop leading ...
    for (int column = 0; column < 4; ++column)
        selectedIds << half.columns.value(columnKey(column), half.id(column, column));
    for (int d = 1; d <= 2; ++d)
        if (!selectedIds.contains(half.id(d, d)))
            half.setFlag(d, d, false);
    selectedIds.clear();

    // ... and their members stand alone again.
    if (!half.flag(1, 1)) {
        if (half.flag(1, 2))
            half.columns[columnKey(2)] = half.id(2, 2);
        if (half.flag(1, 3))
            half.columns[columnKey(3)] = half.id(3, 3);
    }
    if (!half.flag(2, 2) && half.flag(2, 3))
        half.columns[columnKey(3)] = half.id(3, 3);

    rebuildCells(half, true);
    writeGroups(half);
}

void LinkView::rebuildCells(const Half &half, bool collectRows)
{
    half.flags.clear();
    for (int i = 0; i < half.flagCount; ++i)
        half.flags.append(false);
    for (int i = 0; i < 10; ++i)
        (ui->*half.buttons[i])->setStyleSheet(QString());
    for (int c = 0; c < 4; ++c) {
        const int selected = half.columns.value(columnKey(c), half.id(c, c));
        half.flags[selected] = true;
        setButtonStyle(half, selected, QString::fromLatin1(kSelectedSheet));
        if (collectRows)
            addMember(half, selected);
    }
}

void LinkView::addMember(const Half &half, int id)
{
    int r = 0;
    int c = 0;
    if (!cellAt(half.n, id, &r, &c))
        return;
    if (!half.rows[r].contains(c))
        half.rows[r].append(c);
}

void LinkView::setButtonStyle(const Half &half, int id, const QString &sheet)
{
    int r = 0;
    int c = 0;
    if (cellAt(half.n, id, &r, &c))
        (ui->*half.buttons[buttonIndex(r, c)])->setStyleSheet(sheet);
}

void LinkView::writeGroups(const Half &half)
{
    for (int r = 0; r < 4; ++r) {
        QList<int> &row = half.rows[r];
        std::sort(row.begin(), row.end());
        QList<int> &group = AllData::linkGroups[half.firstChannel + r];
        group.clear();
        if (row.size() >= 2)
            for (int channel : row)
                group.append(half.firstChannel + channel);
    }
    writeLinkFlags(half.firstChannel);
}

void LinkView::loadGroups()
{
    std::fill(std::begin(inMarks), std::end(inMarks), 0);
    std::fill(std::begin(outMarks), std::end(outMarks), 0);
    // Members outside a group's own half name no column and are passed over.
    for (int g = 0; g < 8; ++g) {
        const QList<int> &group = AllData::linkGroups[g];
        if (group.size() < 2)
            continue;
        const int first = g < 4 ? 0 : 4;
        quint8 *marks = g < 4 ? inMarks : outMarks;
        for (int channel : group)
            if (channel >= first && channel < first + 4)
                marks[channel - first] = quint8(g + 1);
    }

    for (const Half &half : {inputHalf(), outputHalf()}) {
        for (int c = 0; c < 4; ++c) {
            const QString key = columnKey(c);
            if (!half.columns.contains(key))
                half.columns.insert(key, half.id(c, c));
            const int mark = half.marks[c];
            const int row = mark == 0 ? c : (mark - 1) % 4;
            // A mark naming a row below the column's diagonal leaves it be.
            if (row <= c)
                half.columns[key] = half.id(row, c);
        }
        rebuildCells(half, false);
    }

    writeLinkFlags(0);
    writeLinkFlags(4);
}

bool LinkView::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    if (!message || !result || eventType != NativeMessage::eventType())
        return QWidget::nativeEvent(eventType, message, result);
    const auto *msg = static_cast<const NativeMessage::Message *>(message);
    if (msg->message != NativeMessage::HitTest)
        return QWidget::nativeEvent(eventType, message, result);
    const int code = borderHit(geometry(), NativeMessage::pointOf(msg->lParam));
    if (code == CFramelessWindow::HitNone)
        return false;
    *result = code;
    return true;
}
