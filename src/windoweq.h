#ifndef WINDOWEQ_H
#define WINDOWEQ_H

// The equaliser page: one channel's equaliser at a time (nine bands, low and
// high cut, switch and reset, the response graph and the channel's level
// meter), and the noise-gate page of the four inputs. The main window loads a
// channel into it, reads the edited block back, feeds its meter and re-sets its
// texts; the page reports a channel choice by sigCHChange and sends its
// commands by CommunicationWrite (acknowledgement first, frame second).
//
// The page's block (eqBlock) is the master copy of the shown channel while it
// is shown. Every edit goes at once into the block, the working copy
// AllData::currentEQ and the shown channel's record, then out to the device for
// the shown channel (AllData::currentChannel) and for the other members of its
// link groups, whose records take exactly what their frames carry.
//
// Files: windoweq.cpp (construction, channel buttons, meter, texts, sending and
// the linked repetition), windoweq_load.cpp (channel load, size report),
// windoweq_bands.cpp (band editing), windoweq_cuts.cpp (cut filters, switch,
// reset).

#include "alldata.h"
#include "geqparam.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>

class CS_Slider;
class DDoubleSpinBox;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QSignalMapper;

namespace Ui {
class WindowEQ;
}

class WindowEQ : public QWidget
{
    Q_OBJECT

public:
    explicit WindowEQ(QWidget *parent = nullptr);
    ~WindowEQ() override;

    // Shows a channel: graph, title, bands, cuts, switch, and refreshes the
    // gate page. Keeps the block as the page's own. Sends and stores nothing.
    void loadChannel(EQ_Param block, QString title);
    // The page's own block: the loaded block with every edit made here since.
    EQ_Param getEqBlock() const;
    // Marks the channel button of num (0..3 inputs, 4..7 outputs, 8 the gate
    // page); any other value does nothing. Sends nothing.
    void checkChannelButton(int num);
    // The page's level meter (clamped to 0..160).
    void setLevel(int value);
    // Re-sets the texts the page sets at run time in the current language.
    void retranslate();

    // ---- conversions (no state) ----
    // Gain code of a gain in dB: dB x 10 + 120, nearest, halves upward; the dB
    // value is held to -12..+12 first (NaN reads as 0 dB).
    static int gainCodeOfDb(double dB);
    // Gain in dB of a gain code, the code held to 0..240 first.
    static float dbOfCode(qint32 code);
    // Q code of a Q: Q x 10, nearest, halves upward; Q held to 0.3..15 first.
    static int qCodeOf(double q);
    // Band or cut frequency of a typed or reported value: held to 20..20000,
    // cut to whole hertz (NaN reads as 20).
    static int clampFrequency(double hz);
    // Graph look of a cut-filter index: 0 off, 1..3 the three families at
    // order 2, 4..6 at order 4, 7..9 at order 8; anything else off.
    static void decodeCutFilter(int index, int &type, int &order, bool &off);

signals:
    void sendClose();
    void sigCHChange(int num);
    void CommunicationWrite(QByteArray, QByteArray);

public slots:
    // A whole equaliser point: band 0..8 as a graph drag of that band, 100
    // the low cut and 200 the high cut as a cut handle drag without the
    // slider; anything else changes nothing. The page's own handlers stay
    // quiet meanwhile. No signal of this system reaches it.
    void EQ_ValueChange(GEQ_Param p);
    // Opens the page's handlers (a size report). No signal reaches it.
    void onEqSizeChange();
    void all_Slider_DB_slot(int num);
    void all_LineEdit_DB_slot(int num);
    void all_LineEdit_Freq_slot(int num);
    void all_DoubleSpinBox_Q_slot(int num);
    void onButtonClicked(int num);
    void setButtonEnable(bool isEnable);
    void onHLShelf(int fl);
    void onGQF(int num, float G, float Q, uint F);
    void onLCut(uint F);
    void onHCut(uint F);
    void onEQinit();

private slots:
    void on_horizontalSlider_LCut_valueChanged(int value);
    void on_horizontalSlider_HCut_valueChanged(int value);
    void on_comboBox_L_currentIndexChanged(int index);
    void on_comboBox_H_currentIndexChanged(int index);
    void on_toolButton_ON_clicked();
    void on_toolButton_Reset_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    // Steps of the cut sliders over 20..20000 Hz.
    static constexpr int cutSliderRange = 1000;

    // Holds the graph's redraws while a handler sets several of its values;
    // the outermost hold redraws once when it ends.
    class GraphBatch
    {
    public:
        explicit GraphBatch(WindowEQ *page);
        ~GraphBatch();
        GraphBatch(const GraphBatch &) = delete;
        GraphBatch &operator=(const GraphBatch &) = delete;

    private:
        WindowEQ *page;
    };

    // ---- widget lookups, band 0..8 ----
    CS_Slider *gainSlider(int band) const;
    QLineEdit *gainEdit(int band) const;
    QLineEdit *freqEdit(int band) const;
    DDoubleSpinBox *qSpinBox(int band) const;
    QComboBox *typeBox(int band) const;
    int typeIndex(int band) const;

    void mapSlider(QWidget *w, QSignalMapper *mapper, int id);
    void mapLineEdit(QWidget *w, QSignalMapper *mapper, int id);
    void mapSpinBox(QWidget *w, QSignalMapper *mapper, int id);
    void mapComboBox(QWidget *w, QSignalMapper *mapper, int id);

    // ---- bands ----
    void applyGain(int band);
    void applyFreq(int band, int F);
    void applyQ(int band, float Q);
    void showGain(int band, float dB);
    void showFreq(int band, float Hz);
    void showQ(int band, float Q);
    // The band as the graph draws it, from the block (values held in range).
    void setGraphBand(int band);
    // A band dragged to gain G dB, Q and F Hz: stored, shown quietly, sent
    // as one frame.
    void dragBand(int band, float G, float Q, double F);
    // The shown channel's band frame, then its linked repetition: each other
    // member's record takes the band's gain, Q and frequency as its frame
    // carries them. `gainEdit` marks a gain edit (it writes a debug line).
    void sendBand(int band, bool gainEdit);

    // ---- cuts and switch ----
    void cutSliderMoved(bool low, int value);
    void cutTypeChosen(bool low, int index);
    // A cut frequency set from outside the slider (a graph drag, a whole
    // equaliser point); the slider follows when moveSlider.
    void cutDragged(bool low, double F, bool moveSlider);
    void giveGraphCut(bool low);
    void placeCutSlider(bool low);
    void showSwitch();

    // ---- store and device ----
    // The block into currentEQ and into the shown channel's record (0..7).
    void commitBlock();
    // Takes a sequence number and emits the frame of command `index` for
    // `channel` (0..7 only).
    void sendCommand(int index, int channel, int second);
    // The linked repetition of command `index`: for every member of each link
    // group of two or more of the shown channel's half that holds it, in list
    // order (the shown channel skipped when skipShown), `write` the member's
    // record and send the member's frame.
    void repeatOnLinked(int index, int second, bool skipShown, const std::function<void(EQ_Param &)> &write);

    Ui::WindowEQ *ui;
    EQ_Param eqBlock;
    bool ready;
    bool graphSized;
    int graphHolds;
    QSignalMapper *gainSliderMapper;
    QSignalMapper *gainEditMapper;
    QSignalMapper *freqEditMapper;
    QSignalMapper *qBoxMapper;
    QSignalMapper *typeMapper;
    QButtonGroup *channelGroup;
};

#endif // WINDOWEQ_H
