// The parameter store: process-wide records and values, conversions and texts.

#include "alldata.h"

#include <cmath>
#include <limits>

// Channels 0–3 address inputParams and 4–7 outputParams, the split that ChannelEq, IsLinked and
// the link helpers rely on.
Input_Param AllData::inputParams[4] = {};
Output_Param AllData::outputParams[4] = {};
EQ_Param AllData::currentEQ = {};
int AllData::currentChannel = 0;
QList<int> AllData::linkGroups[8];
quint8 AllData::linkFlags[8] = {};
quint8 AllData::seqCounter = 0;
int AllData::presetIndex = 1;
int AllData::driveMode = 0;
int AllData::languageIndex = 0;
QString AllData::deviceIp;
QString AllData::devicePort;
QByteArray AllData::presetBuffer;

double AllData::GainToDb(int code)
{
    // Code 120 is 0 dB and each step is 0.1 dB: 130 gives 1.0, 100 gives -2.0.
    return (code - 120) / 10.0;
}

int AllData::DbToGain(float db)
{
    // The product is kept in double precision: -0.1f lies just below -0.1,
    // so it gives 118, not 119.
    const double code = double(db) * 10.0 + 120.0;
    if (std::isnan(code))
        return 120;
    if (code >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (code <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // int() truncates toward zero: 1.25 dB gives 132.5, stored as 132; NaN maps to 0 dB and
    // out-of-range values clamp to the int limits.
    return int(code);
}

bool AllData::IsLinked(int channel)
{
    int first;
    if (channel >= 0 && channel <= 3)
        first = 0;
    else if (channel >= 4 && channel <= 7)
        first = 4;
    else
        return false;

    // A channel whose own group is non-empty counts as linked even if that group does not list it.
    if (!linkGroups[channel].isEmpty())
        return true;
    for (int g = first; g < first + 4; ++g) {
        if (!linkGroups[g].isEmpty() && linkGroups[g].contains(channel))
            return true;
    }
    return false;
}

QList<int> AllData::LinkedChannels(int ch, bool includeSelf)
{
    QList<int> result;
    if (!IsLinked(ch))
        return result;
    const int first = ch < 4 ? 0 : 4;
    for (int g = first; g < first + 4; ++g) {
        const QList<int> &group = linkGroups[g];
        // Groups of one member link nothing, so IsLinked can be true while the list stays empty; a
        // channel in two groups can add the same member twice.
        if (group.size() < 2 || !group.contains(ch))
            continue;
        for (int m : group) {
            // A member of the other half (or no channel at all) is skipped:
            // the callers index the records of ch's half with it.
            if (m < first || m >= first + 4)
                continue;
            if (m != ch || includeSelf)
                result << m;
        }
    }
    return result;
}

EQ_Param *AllData::ChannelEq(int channel)
{
    if (channel >= 0 && channel <= 3)
        return &inputParams[channel].eq;
    if (channel >= 4 && channel <= 7)
        return &outputParams[channel - 4].eq;
    return nullptr;
}

void AllData::Toggle(int &flag)
{
    flag = (flag == 0) ? 1 : 0;
}

int AllData::IndexToFreq(int index)
{
    // Steps widen with frequency: 1 Hz up to 150 Hz (index 130), 2 Hz to 500, 3 Hz to 1400, 4 Hz
    // to 4000 (index 1255), then 10 Hz; index 0 is 20 Hz.
    if (index <= 130)
        return index + 20;
    if (index <= 305)
        return 2 * index - 110;
    if (index <= 605)
        return 3 * index - 415;
    if (index <= 1255)
        return 4 * index - 1020;
    return 10 * index - 8550;
}

int AllData::FreqToIndex(int hertz)
{
    if (hertz <= 150)
        return hertz - 20;
    // Integer division rounds down onto the lower step: 501 Hz gives index 305, which IndexToFreq
    // maps back to 500 Hz.
    if (hertz <= 500)
        return (hertz - 150) / 2 + 130;
    if (hertz <= 1400)
        return (hertz - 500) / 3 + 305;
    if (hertz > 4000)
        return (hertz - 4000) / 10 + 1255;
    return (hertz - 1400) / 4 + 605;
}

QString AllData::PhaseText(bool flag)
{
    return flag ? QStringLiteral("180°") : QStringLiteral("0°");
}

QString AllData::DbText(int v)
{
    // 50 is 0 dB at 1 dB per step: 45 gives "-5.0dB", 53 gives "+3.0dB"; exactly 50 prints "0"
    // with no unit.
    if (v < 50)
        return QLatin1Char('-') + QString::number(double(50 - v), 'f', 1) + QLatin1String("dB");
    if (v == 50)
        return QStringLiteral("0");
    return QLatin1Char('+') + QString::number(double(v - 50), 'f', 1) + QLatin1String("dB");
}

QString AllData::RatioText(int v)
{
    // Casting to unsigned makes negatives huge, so only 0–99 give a ratio: 0 is "1.00 : 1", 50 is
    // "2.00 : 1".
    if (unsigned(v) <= 99u)
        return QString::number(100.0 / (100 - v), 'f', 2) + QLatin1String(" : 1");
    return QStringLiteral("INF : 1");
}

bool AllData::IsGroupLinked(int channel)
{
    if (channel < 0 || channel > 7)
        return false;
    if (linkFlags[channel] == 0)
        return false;
    const int first = channel < 4 ? 0 : 4;
    int sum = 0;
    for (int i = first; i < first + 4; ++i)
        sum += linkFlags[i];
    // Flags are summed, not counted: 1,1,0,0 is linked, 1,0,0,0 is not, and a lone flag of 2 also
    // passes.
    return sum > 1;
}

void AllData::LoadDefaultEq(EQ_Param &eq)
{
    static const int freqCodes[7] = {43, 135, 255, 472, 880, 1485, 1855};
    for (int i = 0; i < 7; ++i) {
        eq.gain[i] = 120;
        eq.q[i] = 10;
        eq.freq[i] = freqCodes[i];
    }
}

void AllData::ResetGains(int *gains)
{
    if (!gains)
        return;
    // The array must hold at least seven entries.
    for (int i = 0; i < 7; ++i)
        gains[i] = 120;
}
