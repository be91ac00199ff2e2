#ifndef LINKVIEW_H
#define LINKVIEW_H

// The channel link editor, a page of the main window (object name
// "widget_Link"), and the only writer of the link groups.
//
// Each half (inputs A-D, outputs 1-4) is an upper-triangular matrix of cell
// buttons: row r is a possible group leader, column c a channel, cell (r, c)
// exists for r <= c. Every column has exactly one selected cell: its diagonal
// while the channel leads a group or stands alone, (r, c) while it follows
// leader r. Row r's group is every channel whose column selects a cell of the
// row, kept in AllData::linkGroups[r] (inputs) or [4 + r] (outputs) when it
// holds two or more channels, sorted, leader first; otherwise that list is
// empty. A click rewrites the groups of its own half only.
//
// Cell ids per half: start(r) + (c - r) with start(r) = N*r - r*(r-1)/2, N 4
// for the inputs (ids 0..9) and 8 for the outputs (ids 0-3, 8-10, 15-16, 21).
//
// The selection lives in process-wide state of the editor's source file,
// shared by every editor; each editor loads it from the link groups when it
// is built and on Clear.

#include <QList>
#include <QWidget>

class QButtonGroup;
class Ui_LinkView;

class LinkView : public QWidget
{
    Q_OBJECT

public:
    explicit LinkView(QWidget *parent = nullptr);
    ~LinkView() override;

    // Title "联调" and clear button "清除" in the current language (context
    // QLabel); the main window calls it on every language change.
    void retranslate();

signals:
    void sigLinkViewClose();

public slots:
    // A click on an input or output cell (its id in the half's numbering).
    // Clicks the rules refuse, and ids that name no cell, change nothing.
    void onInToolButtonClicked(int num);
    void onOutToolButtonClicked(int num);
    void on_toolButton_close_clicked();
    // Clear: empties all eight link groups and selects every diagonal.
    void on_pushButton_cancel_clicked();

protected:
    // The border hit test of a desktop hit-test message (see nativemessage.h):
    // points within 1..4 pixels inside an edge answer that edge or corner.
    // Every other message or event goes to QWidget.
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;

private:
    struct Half;
    Half inputHalf();
    Half outputHalf();

    void initButtonGroups();
    void loadGroups();
    void clickCell(const Half &half, int num);
    void rebuildCells(const Half &half, bool collectRows);
    void writeGroups(const Half &half);
    void addMember(const Half &half, int id);
    void setButtonStyle(const Half &half, int id, const QString &sheet);

    Ui_LinkView *ui = nullptr;
    QButtonGroup *buttonGroup = nullptr;
    QList<int> selectedIds;
    QList<int> inRows[4];
    QList<int> outRows[4];
    quint8 inMarks[4] = {};
    quint8 outMarks[4] = {};
};

#endif // LINKVIEW_H
