#ifndef COREFIXTURE_H
#define COREFIXTURE_H

// Small helpers shared by the device-core tests: putting the process-wide
// store into a known state and filling it with distinct values.

#include "alldata.h"

#include <QByteArray>
#include <QString>

#include <cstring>

namespace corefixture {

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// Back to the state the program starts in.
inline void resetStore()
{
    for (Input_Param &in : AllData::inputParams)
        in = Input_Param{};
    for (Output_Param &o : AllData::outputParams)
        o = Output_Param{};
    AllData::currentEQ = EQ_Param{};
    AllData::currentChannel = 0;
    for (QList<int> &g : AllData::linkGroups)
        g.clear();
    std::memset(AllData::linkFlags, 0, sizeof AllData::linkFlags);
    AllData::seqCounter = 0;
    AllData::presetIndex = 1;
    AllData::driveMode = 0;
    AllData::languageIndex = 0;
    AllData::presetBuffer.clear();
}

// Deterministic byte-sized values that never repeat within a short run and
// avoid the sentinel 0x5A used by fillSentinel().
struct ValueGen {
    int n;
    explicit ValueGen(int seed) : n(seed % 251) {}
    int next8()
    {
        do {
            n = (n * 7 + 13) % 251;
        } while (n == 0x5A || n == 0);
        return n;
    }
    int next16() { return (next8() << 8) | next8(); }
};

inline void fillEq(EQ_Param &eq, ValueGen &g)
{
    eq.lowCut = g.next16();
    eq.highCut = g.next16();
    for (int i = 0; i < 9; ++i) {
        eq.gain[i] = g.next8();
        eq.q[i] = g.next8();
        eq.freq[i] = g.next16();
        eq.type[i] = quint8(g.next8());
    }
    eq.lowCutType = g.next8();
    eq.highCutType = g.next8();
    eq.eqSwitch = g.next8();
}

// Every field that travels to the device or into a preset file gets its own
// value (one byte, or two bytes for frequencies and delays). Temperatures are
// left alone.
inline void fillDistinct(int seed)
{
    ValueGen g(seed);
    for (Input_Param &in : AllData::inputParams) {
        in.mute = g.next8();
        in.gain = g.next8();
        in.phase = g.next8();
        in.gateThreshold = quint8(g.next8());
        in.gateAttack = quint8(g.next8());
        in.gateRelease = quint8(g.next8());
        in.gateSwitch = quint8(g.next8());
        fillEq(in.eq, g);
    }
    for (Output_Param &o : AllData::outputParams) {
        o.mute = g.next8();
        o.gain = g.next8();
        fillEq(o.eq, g);
        for (int &c : o.comp)
            c = g.next8();
        o.compSwitch = g.next8();
        o.delay = g.next16();
        o.phase = g.next8();
        for (int &r : o.route)
            r = g.next8();
    }
    AllData::driveMode = g.next8();
    AllData::presetIndex = g.next8();
}

inline void fillEqSentinel(EQ_Param &eq)
{
    eq.lowCut = eq.highCut = 0x5A5A;
    for (int i = 0; i < 9; ++i) {
        eq.gain[i] = eq.q[i] = 0x5A;
        eq.freq[i] = 0x5A5A;
        eq.type[i] = 0x5A;
    }
    eq.lowCutType = eq.highCutType = eq.eqSwitch = 0x5A;
}

// Every field holds 0x5A (0x5A5A for two-byte values), temperatures 77.
inline void fillSentinel()
{
    for (Input_Param &in : AllData::inputParams) {
        in.mute = in.gain = in.phase = 0x5A;
        in.gateThreshold = in.gateAttack = in.gateRelease = in.gateSwitch = 0x5A;
        in.temperature = 77;
        fillEqSentinel(in.eq);
    }
    for (Output_Param &o : AllData::outputParams) {
        o.mute = o.gain = o.compSwitch = o.phase = 0x5A;
        for (int &c : o.comp)
            c = 0x5A;
        for (int &r : o.route)
            r = 0x5A;
        o.delay = 0x5A5A;
        fillEqSentinel(o.eq);
    }
    AllData::driveMode = 0x5A;
    AllData::presetIndex = 0x5A;
}

struct StoreSnapshot {
    Input_Param in[4];
    Output_Param out[4];
    int driveMode;
    int presetIndex;
};

inline StoreSnapshot snapshot()
{
    StoreSnapshot s;
    std::memcpy(s.in, AllData::inputParams, sizeof s.in);
    std::memcpy(s.out, AllData::outputParams, sizeof s.out);
    s.driveMode = AllData::driveMode;
    s.presetIndex = AllData::presetIndex;
    return s;
}

inline bool sameEq(const EQ_Param &a, const EQ_Param &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool sameInput(const Input_Param &a, const Input_Param &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool sameOutput(const Output_Param &a, const Output_Param &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace corefixture

#endif // COREFIXTURE_H
