#ifndef EQWINDOWFIXTURE_H
#define EQWINDOWFIXTURE_H

// Shared fixture of the equaliser page tests: a page on its own (no main
// window) showing one channel of a store filled with distinct values, the
// frames it emits checked against the device's own encoder, and small helpers
// that perform an operator's action named by a short text.

#include "alldata.h"
#include "cs_slider.h"
#include "ddoublespinbox.h"
#include "dpeqdrawview.h"
#include "fakedevice.h"
#include "windoweq.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStringList>
#include <QToolButton>
#include <QtTest>

#include <cstring>

namespace EqTest {

// Every word of a channel's block differs from the other channels' and from
// the other bands': low cut 100 + ch, high cut 10000 + ch, gain code
// 100 + 10 b + ch, Q code 10 + b + ch, frequency 1000 (b + 1) + ch, band type
// b % 3, spare bytes A0 + ch, cut types 2 and 5, switch on.
inline EQ_Param distinctBlock(int ch)
{
    EQ_Param eq;
    std::memset(&eq, 0, sizeof eq);
    eq.lowCut = 100 + ch;
    eq.highCut = 10000 + ch;
    for (int b = 0; b < 9; ++b) {
        eq.gain[b] = 100 + 10 * b + ch;
        eq.q[b] = 10 + b + ch;
        eq.freq[b] = 1000 * (b + 1) + ch;
        eq.type[b] = quint8(b % 3);
    }
    for (quint8 &s : eq.typeSpare)
        s = quint8(0xA0 + ch);
    eq.lowCutType = 2;
    eq.highCutType = 5;
    eq.eqSwitch = 127;
    return eq;
}

inline EQ_Param &record(int ch)
{
    return ch < 4 ? AllData::inputParams[ch].eq : AllData::outputParams[ch - 4].eq;
}

inline bool sameEq(const EQ_Param &a, const EQ_Param &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Words (0..34) in which two blocks differ.
inline QList<int> changedWords(const EQ_Param &before, const EQ_Param &after)
{
    qint32 a[35], b[35];
    std::memcpy(a, &before, sizeof a);
    std::memcpy(b, &after, sizeof b);
    QList<int> out;
    for (int i = 0; i < 35; ++i) {
        if (a[i] != b[i])
            out << i;
    }
    return out;
}

// "09 05 02" -> bytes.
inline QByteArray hex(const QString &text)
{
    return QByteArray::fromHex(text.toLatin1());
}

inline QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

// The payloads of the frames a spy on CommunicationWrite caught. A frame that
// is not exactly what the device's encoder makes of its payload, or whose
// acknowledgement does not belong to it, shows as "bad frame ...".
inline QStringList payloads(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy) {
        const QByteArray ack = args.at(0).toByteArray();
        const QByteArray frame = args.at(1).toByteArray();
        if (frame.size() < 10) {
            out << QStringLiteral("bad frame ") + hexText(frame);
            continue;
        }
        const quint8 seq = quint8(frame.at(6));
        const QByteArray payload = frame.mid(9, frame.size() - 10);
        if (frame != FakeDevice::encodeFrame(seq, payload) || ack != FakeDevice::encodeAck(seq) || seq == 0)
            out << QStringLiteral("bad frame ") + hexText(frame);
        else
            out << hexText(payload);
    }
    return out;
}

// Whether a record holds the values an equaliser frame's payload carries
// (wire byte, channel, data). Frames that carry no stored value hold.
inline bool recordHolds(const EQ_Param &eq, const QByteArray &payload)
{
    auto u8 = [&](int i) { return int(quint8(payload.at(i))); };
    auto u16 = [&](int i) { return u8(i) << 8 | u8(i + 1); };
    switch (u8(0)) {
    case 0x09: // band: Q code, gain code, frequency
        return payload.size() >= 7 && eq.q[u8(2)] == u8(3) && eq.gain[u8(2)] == u8(4) && eq.freq[u8(2)] == u16(5);
    case 0x0F:
        return payload.size() >= 4 && eq.type[u8(2)] == u8(3);
    case 0x04:
        return payload.size() >= 4 && eq.lowCut == u16(2);
    case 0x05:
        return payload.size() >= 4 && eq.highCut == u16(2);
    case 0x06:
        return payload.size() >= 3 && eq.lowCutType == u8(2);
    case 0x07:
        return payload.size() >= 3 && eq.highCutType == u8(2);
    case 0x08:
        return payload.size() >= 3 && eq.eqSwitch == u8(2);
    default:
        return true;
    }
}

inline void resetStore()
{
    std::memset(AllData::inputParams, 0, sizeof AllData::inputParams);
    std::memset(AllData::outputParams, 0, sizeof AllData::outputParams);
    std::memset(&AllData::currentEQ, 0, sizeof AllData::currentEQ);
    for (QList<int> &g : AllData::linkGroups)
        g.clear();
    AllData::currentChannel = 0;
    for (int ch = 0; ch < 8; ++ch)
        record(ch) = distinctBlock(ch);
}

// "0,1,3;4,6" -> link groups led by their first member.
inline void setGroups(const QString &groups)
{
    for (const QString &g : groups.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QList<int> members;
        for (const QString &m : g.split(QLatin1Char(',')))
            members << m.toInt();
        AllData::linkGroups[members.first()] = members;
    }
}

template <typename T>
T *child(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qWarning("no child %s", qPrintable(name));
    return c;
}

// One page showing channel `ch` of the store, shown at the form's size so the
// graph has reported its size.
class Page
{
public:
    WindowEQ w;

    explicit Page(int ch, bool show = true)
    {
        AllData::currentChannel = ch;
        w.resize(1017, 578);
        w.loadChannel(record(ch), QStringLiteral("CH"));
        if (show) {
            w.show();
            exposed = QTest::qWaitForWindowExposed(&w);
        }
    }

    bool exposed = false;

    DPeqDrawView *graph() { return child<DPeqDrawView>(&w, QStringLiteral("ViewEQ")); }

    // Performs one operator action:
    //   slider B V    gain slider of band B (0..8) to V
    //   db B TEXT     dB field of band B: text typed, editing finished
    //   freq B TEXT   frequency field
    //   q B V         Q box to V, editing finished
    //   type B I      band-type box to entry I
    //   lslider P / hslider P   cut slider to position P
    //   ltype I / htype I       cut-type box to entry I
    //   ldrag F / hdrag F       cut handle dragged in the graph to F Hz
    //   drag B G Q F            band marker dragged in the graph
    //   switch / reset          the two buttons
    void perform(const QString &action)
    {
        const QStringList t = action.split(QLatin1Char(' '));
        const QString &what = t.at(0);
        auto band = [&](const char *pattern) { return QString::fromLatin1(pattern).arg(t.at(1).toInt() + 1); };
        if (what == QLatin1String("slider")) {
            child<CS_Slider>(&w, band("horizontalSlider_DB%1"))->setValue(t.at(2).toInt());
        } else if (what == QLatin1String("db") || what == QLatin1String("freq")) {
            auto *edit = child<QLineEdit>(&w, band(what == QLatin1String("db") ? "lineEdit_EQ_DB%1" : "lineEdit_EQ_Freq%1"));
            edit->setText(t.value(2));
            emit edit->editingFinished();
        } else if (what == QLatin1String("q")) {
            auto *box = child<DDoubleSpinBox>(&w, band("doubleSpinBox_Q%1"));
            box->setValue(t.at(2).toDouble());
            emit box->editingFinished();
        } else if (what == QLatin1String("type")) {
            child<QComboBox>(&w, band("comboBox_type%1"))->setCurrentIndex(t.at(2).toInt());
        } else if (what == QLatin1String("lslider") || what == QLatin1String("hslider")) {
            child<QSlider>(&w, what == QLatin1String("lslider") ? QStringLiteral("horizontalSlider_LCut")
                                                                 : QStringLiteral("horizontalSlider_HCut"))
                ->setValue(t.at(1).toInt());
        } else if (what == QLatin1String("ltype") || what == QLatin1String("htype")) {
            child<QComboBox>(&w, what == QLatin1String("ltype") ? QStringLiteral("comboBox_L")
                                                                : QStringLiteral("comboBox_H"))
                ->setCurrentIndex(t.at(1).toInt());
        } else if (what == QLatin1String("ldrag") || what == QLatin1String("hdrag")) {
            // The graph takes the handle's frequency first, then reports it.
            const uint f = t.at(1).toUInt();
            if (what == QLatin1String("ldrag")) {
                graph()->setLcut(f, CutButterworth, 2, 0);
                emit graph()->sigLcut(f);
            } else {
                graph()->setHcut(f, CutButterworth, 2, 0);
                emit graph()->sigHcut(f);
            }
        } else if (what == QLatin1String("drag")) {
            emit graph()->sigGQF(t.at(1).toInt(), t.at(2).toFloat(), t.at(3).toFloat(), t.at(4).toUInt());
        } else if (what == QLatin1String("switch")) {
            child<QToolButton>(&w, QStringLiteral("toolButton_ON"))->click();
        } else if (what == QLatin1String("reset")) {
            child<QToolButton>(&w, QStringLiteral("toolButton_Reset"))->click();
        } else {
            qWarning("unknown action %s", qPrintable(action));
        }
    }
};

} // namespace EqTest

#endif // EQWINDOWFIXTURE_H
