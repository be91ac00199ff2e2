// The equaliser page's band editing: gain slider, dB field, frequency field,
// Q box, type selector and the band drag in the graph. Each edit goes into the
// block, currentEQ and the shown channel's record, then out as the band's frame
// for the shown channel and its linked channels.

#include "windoweq.h"
#include "windowlog.h"

#include "ui_windoweq.h"

namespace {

// Band values as the graph can draw them: Q code 3..150.
float graphQ(qint32 code)
{
    return qBound(3, code, 150) / 10.0f;
}

} // namespace

// ---------------------------------------------------------------- editor slots

void WindowEQ::all_Slider_DB_slot(int num)
{
    if (!ready)
        return;
    GraphBatch batch(this);
    eqBlock.gain[num] = gainSlider(num)->value();
    applyGain(num);
}

void WindowEQ::all_LineEdit_DB_slot(int num)
{
    if (!ready)
        return;
    GraphBatch batch(this);
    // Text that is no number reads as 0 dB.
    eqBlock.gain[num] = gainCodeOfDb(gainEdit(num)->text().toDouble());
    applyGain(num);
    gainEdit(num)->clearFocus();
}

void WindowEQ::all_LineEdit_Freq_slot(int num)
{
    if (!ready)
        return;
    GraphBatch batch(this);
    const int F = clampFrequency(freqEdit(num)->text().toDouble());
    eqBlock.freq[num] = F;
    applyFreq(num, F);
    freqEdit(num)->clearFocus();
}

void WindowEQ::all_DoubleSpinBox_Q_slot(int num)
{
    if (!ready)
        return;
    GraphBatch batch(this);
    DDoubleSpinBox *box = qSpinBox(num);
    const float Q = float(box->value());
    eqBlock.q[num] = qCodeOf(Q);
    applyQ(num, Q);
    // An arrow step ends an edit too; only a typed entry gives the focus up.
    if (box->enterPressed())
        box->clearFocus();
}

void WindowEQ::onHLShelf(int fl)
{
    if (!ready || fl < 0 || fl > 8)
        return;
    const int t = typeIndex(fl);
    if (t < 0 || t == eqBlock.type[fl])
        return;
    eqBlock.type[fl] = quint8(t);
    commitBlock();
    {
        GraphBatch batch(this);
        setGraphBand(fl);
        ui->ViewEQ->setSelectedItem(uchar(fl));
    }
    sendCommand(AllData::CMD_EQ_BAND_TYPE, AllData::currentChannel, fl);
    // The members' frames carry their own records' type byte, written first.
    repeatOnLinked(AllData::CMD_EQ_BAND_TYPE, fl, true, [fl, t](EQ_Param &record) { record.type[fl] = quint8(t); });
}

void WindowEQ::onGQF(int num, float G, float Q, uint F)
{
    if (!ready || num < 0 || num > 8)
        return;
    dragBand(num, G, Q, double(F));
}

void WindowEQ::EQ_ValueChange(GEQ_Param p)
{
    // The page's own handlers send nothing while the point is applied.
    ready = false;
    if (p.num >= 0 && p.num <= 8)
        dragBand(p.num, p.G, p.Q, double(p.F));
    else if (p.num == 100 || p.num == 200)
        cutDragged(p.num == 100, double(p.F), false);
    ready = true;
}

void WindowEQ::onEqSizeChange()
{
    ready = true;
}

void WindowEQ::dragBand(int band, float G, float Q, double F)
{
    eqBlock.freq[band] = clampFrequency(F);
    eqBlock.gain[band] = gainCodeOfDb(G);
    eqBlock.q[band] = qCodeOf(Q);
    // The graph shows the dragged point already and draws it when this
    // returns; the band's controls follow quietly, and one frame carries the
    // new gain, Q and frequency together.
    const bool wasReady = ready;
    ready = false;
    showGain(band, dbOfCode(eqBlock.gain[band]));
    showFreq(band, float(eqBlock.freq[band]));
    showQ(band, Q);
    ready = wasReady;
    commitBlock();
    sendBand(band, false);
}

// ---------------------------------------------------------------- appliers

void WindowEQ::applyGain(int band)
{
    const float dB = dbOfCode(eqBlock.gain[band]);
    ui->ViewEQ->setSelectedItem(uchar(band));
    setGraphBand(band);
    // Moving the slider here runs its slot once more for the same code.
    showGain(band, dB);
    commitBlock();
    sendBand(band, true);
}

void WindowEQ::applyFreq(int band, int F)
{
    setGraphBand(band);
    ui->ViewEQ->setSelectedItem(uchar(band));
    showFreq(band, float(F));
    commitBlock();
    sendBand(band, false);
}

void WindowEQ::applyQ(int band, float Q)
{
    setGraphBand(band);
    ui->ViewEQ->setSelectedItem(uchar(band));
    showQ(band, Q);
    commitBlock();
    sendBand(band, false);
}

void WindowEQ::sendBand(int band, bool gainEdit)
{
    const int shown = AllData::currentChannel;
    sendCommand(AllData::CMD_EQ_BAND, shown, band);
    // Every member's frame carries the shown channel's gain, Q and frequency
    // of the band, so its record takes all three: the record then holds what
    // the device holds.
    const EQ_Param &src = AllData::currentEQ;
    const qint32 gain = src.gain[band], q = src.q[band], freq = src.freq[band];
    auto write = [band, gain, q, freq](EQ_Param &record) {
        record.gain[band] = gain;
        record.q[band] = q;
        record.freq[band] = freq;
    };
    if (gainEdit && shown >= 0 && shown <= 3)
        qCDebug(lcWindow) << "[" << "..\\Halvik\\windoweq" << "]" << "[" << 804 << "]" << "EQ 总增益"
                          << AllData::LinkedChannels(shown, true) << shown;
    repeatOnLinked(AllData::CMD_EQ_BAND, band, true, write);
}

// ---------------------------------------------------------------- displays

void WindowEQ::showGain(int band, float dB)
{
    if (band < 0 || band > 8)
        return;
    gainEdit(band)->setText(QString::number(double(dB), 'f', 1));
    gainSlider(band)->setValue(gainCodeOfDb(dB));
}

void WindowEQ::showFreq(int band, float Hz)
{
    if (band < 0 || band > 8)
        return;
    freqEdit(band)->setText(QString::number(double(Hz), 'g', 6));
}

void WindowEQ::showQ(int band, float Q)
{
    if (band < 0 || band > 8)
        return;
    qSpinBox(band)->setValue(double(Q));
}

void WindowEQ::setGraphBand(int band)
{
    ui->ViewEQ->setBand(band, dbOfCode(eqBlock.gain[band]), graphQ(eqBlock.q[band]),
                        uint(clampFrequency(eqBlock.freq[band])), eqBlock.type[band], 0);
}
