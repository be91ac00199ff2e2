// Command table, command frames, acknowledgements and the channel data blocks.

#include "alldata.h"
#include "alldata_bytes.h"
#include "storelog.h"

#include <QDebug>

using namespace alldata_bytes;

namespace {

// Builds the table at compile time: each slot starts at -1 and only the listed pairs are filled,
// at slot index - 2, so index 2 is slot 0 and index 111 is slot 109.
constexpr std::array<qint16, 110> buildCommandCodes()
{
    std::array<qint16, 110> t{};
    for (auto &e : t)
        e = -1;
    struct Pair { int index; int code; };
    constexpr Pair pairs[] = {
        {2, 0xFF},   {3, 0xFA},   {4, 0xF0},   {5, 0xD5},   {6, 0x40},   {8, 0xF4},
        {12, 0xC8},  {14, 0xF9},  {16, 0x1A},  {17, 0xD4},  {18, 0xF1},  {19, 0xF5},
        {22, 0xF8},  {25, 0xF7},  {26, 0xD6},  {28, 0xE1},  {34, 0xE3},  {38, 0xFC},
        {39, 0xFB},  {40, 0xF2},  {43, 0xF3},  {44, 0x02},  {45, 0x03},  {46, 0x1C},
        {47, 0x01},  {48, 0xCC},  {49, 0x09},  {53, 0x08},  {54, 0xFD},  {56, 0x0D},
        {57, 0x0C},  {58, 0x0B},  {59, 0x0A},  {60, 0x04},  {61, 0x05},  {62, 0x06},
        {63, 0x07},  {66, 0x19},  {68, 0x0E},  {69, 0x18},  {70, 0x10},  {71, 0x16},
        {72, 0x0F},  {73, 0x12},  {74, 0xCE},  {75, 0xCD},  {76, 0x15},  {77, 0x14},
        {78, 0x13},  {79, 0x11},  {80, 0x27},  {81, 0x28},  {82, 0x17},  {83, 0xD7},
        {84, 0x22},  {85, 0x1F},  {86, 0x1E},  {87, 0x20},  {88, 0x1D},  {89, 0x21},
        {91, 0xFE},  {92, 0xCA},  {93, 0x1B},  {94, 0xD2},  {95, 0x2A},  {97, 0x32},
        {98, 0x33},  {99, 0x34},  {100, 0x35}, {101, 0x36}, {102, 0x37}, {103, 0x38},
        {104, 0x3C}, {105, 0x3D}, {106, 0x3E}, {107, 0x3C}, {108, 0x3D}, {109, 0x3E},
        {110, 0x3F}, {111, 0xFF},
    };
    // A pair listed twice for one index would let the later code win; two indexes may share one
    // code (104 and 107 both take 3C, 2 and 111 both take FF).
    for (const Pair &p : pairs)
        t[std::size_t(p.index - 2)] = qint16(p.code);
    return t;
}

constexpr std::array<qint16, 110> kCommandCodes = buildCommandCodes();

// The inverse table: the first index that uses a byte wins, then the device's
// own exceptions (3F and 40 are not taken back, 41 carries temperatures, F6 is
// the device's channel-data byte).
constexpr std::array<qint8, 255> buildCommandIndexes()
{
    std::array<qint8, 255> t{};
    for (auto &e : t)
        e = -1;
    // The walk goes up through the indexes and fills a byte only while its slot is still -1, so a
    // shared code maps back to its lowest index: FF gives 2, not 111, and 3C gives 104, not 107.
    for (int index = 2; index <= 111; ++index) {
        const int code = kCommandCodes[std::size_t(index - 2)];
        // The range check also skips the -1 entries of unlisted indexes.
        if (code >= 1 && code <= 255 && t[std::size_t(code - 1)] < 0)
            t[std::size_t(code - 1)] = qint8(index);
    }
    // These overrides run after the loop, so they win over anything the loop stored for the same
    // bytes.
    t[0x3F - 1] = -1;
    t[0x40 - 1] = -1;
    t[0x41 - 1] = 111;
    t[0xF6 - 1] = 6;
    return t;
}

constexpr std::array<qint8, 255> kCommandIndexes = buildCommandIndexes();

// These checks stop the build if a table edit moves the shared codes checked here.
static_assert(kCommandCodes[0] == 0xFF && kCommandCodes[107 - 2] == 0x3C, "command table");
static_assert(kCommandIndexes[0x3C - 1] == 104 && kCommandIndexes[0xFF - 1] == 2, "inverse table");

// Gain, mute and the equaliser part shared by input and output blocks (bytes 0..53).
void putBlockHead(QByteArray &out, int gain, int mute, const EQ_Param &eq)
{
    // Both block kinds start with the same 54 bytes: 2 level bytes, 4 for the two corners, 3
    // switch bytes, then 9 gains, 9 Qs, 18 bytes of centres and 9 types, grouped by field rather
    // than by band. put8 keeps only the low byte, so a gain of 300 is written as 44.
    put8(out, gain);
    put8(out, mute);
    put16(out, eq.lowCut);
    put16(out, eq.highCut);
    put8(out, eq.lowCutType);
    put8(out, eq.highCutType);
    put8(out, eq.eqSwitch);
    for (int i = 0; i < 9; ++i)
        put8(out, eq.gain[i]);
    for (int i = 0; i < 9; ++i)
        put8(out, eq.q[i]);
    for (int i = 0; i < 9; ++i)
        put16(out, eq.freq[i]);
    for (int i = 0; i < 9; ++i)
        put8(out, eq.type[i]);
}

void putInputBlock(QByteArray &out, const Input_Param &in)
{
    // Input block: 54 head bytes plus 5 gate and phase bytes, 59 in all (inputBlockSize).
    putBlockHead(out, in.gain, in.mute, in.eq);
    put8(out, in.gateThreshold);
    put8(out, in.gateAttack);
    put8(out, in.gateRelease);
    put8(out, in.gateSwitch);
    put8(out, in.phase);
}

void putOutputBlock(QByteArray &out, const Output_Param &o)
{
    // Output block: 54 head bytes plus 4 compressor, 1 switch, 2 delay, 1 phase and 4 route bytes,
    // 66 in all (outputBlockSize).
    putBlockHead(out, o.gain, o.mute, o.eq);
    for (int i = 0; i < 4; ++i)
        put8(out, o.comp[i]);
    put8(out, o.compSwitch);
    put16(out, o.delay);
    put8(out, o.phase);
    for (int i = 0; i < 4; ++i)
        put8(out, o.route[i]);
}

void readBlockHead(ByteReader &r, qint32 &gain, qint32 &mute, EQ_Param &eq)
{
    // Reads the head in the same order putBlockHead writes it; the two must change together or
    // every later field is shifted.
    r.u8(gain);
    r.u8(mute);
    r.u16(eq.lowCut);
    r.u16(eq.highCut);
    r.u8(eq.lowCutType);
    r.u8(eq.highCutType);
    r.u8(eq.eqSwitch);
    for (int i = 0; i < 9; ++i)
        r.u8(eq.gain[i]);
    for (int i = 0; i < 9; ++i)
        r.u8(eq.q[i]);
    for (int i = 0; i < 9; ++i)
        r.u16(eq.freq[i]);
    for (int i = 0; i < 9; ++i)
        r.u8(eq.type[i]);
}

// Channels 0..3 are inputs and 4..7 outputs; output records are reached at channel - 4.
bool isChannel(int ch) { return ch >= 0 && ch <= 7; }
bool isInput(int ch) { return ch >= 0 && ch <= 3; }
bool isOutput(int ch) { return ch >= 4 && ch <= 7; }

} // namespace

// The class members are plain copies of the compile-time tables, which the functions below read
// directly.
const std::array<qint16, 110> AllData::commandCodes = kCommandCodes;
const std::array<qint8, 255> AllData::commandIndexes = kCommandIndexes;

quint8 AllData::NextSeq()
{
    // Counts 1..220 and wraps: 219 gives 220, 220 gives 1. A counter already above 220 also
    // restarts at 1, so 0 is never handed out.
    int n = int(seqCounter) + 1;
    if (n > maxSeq)
        n = 1;
    seqCounter = quint8(n);
    return seqCounter;
}

QByteArray AllData::AckKey(quint8 seq)
{
    // Four bytes (ackSize): the three marker bytes followed by the sequence number.
    QByteArray ack(ackMarker, ackMarkerSize);
    ack.append(char(seq));
    return ack;
}

int AllData::CommandCode(int index)
{
    // An index inside 2..111 can still give -1 when the table lists no code for it, for example 7.
    if (index < firstCommandIndex || index > lastCommandIndex)
        return -1;
    return kCommandCodes[std::size_t(index - firstCommandIndex)];
}

int AllData::CommandIndex(int byte)
{
    // Byte 0 and anything above 255 have no slot and give -1.
    if (byte < 1 || byte > 255)
        return -1;
    return kCommandIndexes[std::size_t(byte - 1)];
}

// Gives the data bytes that follow the arguments in a frame, read from the store; an unknown index
// or an argument out of range gives an empty array, so the frame then carries no data.
QByteArray AllData::CommandData(int index, int a, int b, int /*c*/)
{
    QByteArray data;
    switch (index) {
    case CMD_CHANNEL_DATA:
        if (isChannel(a))
            data = GetChannelData(a);
        break;
    case CMD_DATA:
        if (a == 0)
            data = GetData();
        break;
    case CMD_MUTE:
        if (isInput(a))
            put8(data, inputParams[a].mute);
        else if (isOutput(a))
            put8(data, outputParams[a - 4].mute);
        break;
    case CMD_GAIN:
        if (isInput(a))
            put8(data, inputParams[a].gain);
        else if (isOutput(a))
            put8(data, outputParams[a - 4].gain);
        break;
    case CMD_PHASE:
        if (isInput(a))
            put8(data, inputParams[a].phase);
        else if (isOutput(a))
            put8(data, outputParams[a - 4].phase);
        break;
    case CMD_EQ_BAND:
        // The band values come from the working copy currentEQ, not from channel a's record; a is
        // only range-checked.
        if (isChannel(a) && b >= 0 && b <= 8) {
            put8(data, currentEQ.q[b]);
            put8(data, currentEQ.gain[b]);
            put16(data, currentEQ.freq[b]);
        }
        break;
    case CMD_EQ_SWITCH:
        if (isChannel(a))
            put8(data, currentEQ.eqSwitch);
        break;
    case CMD_LOWCUT_FREQ:
        if (isChannel(a))
            put16(data, currentEQ.lowCut);
        break;
    case CMD_HIGHCUT_FREQ:
        if (isChannel(a))
            put16(data, currentEQ.highCut);
        break;
    case CMD_LOWCUT_TYPE:
        if (isChannel(a))
            put8(data, currentEQ.lowCutType);
        break;
    case CMD_HIGHCUT_TYPE:
        if (isChannel(a))
            put8(data, currentEQ.highCutType);
        break;
    case CMD_EQ_BAND_TYPE:
        if (b >= 0 && b <= 8) {
            if (isInput(a))
                put8(data, inputParams[a].eq.type[b]);
            else if (isOutput(a))
                put8(data, outputParams[a - 4].eq.type[b]);
        }
        break;
    case CMD_GATE:
        // Only selectors 1, 2 and 4 carry data; any other b gives no bytes.
        if (isInput(a)) {
            const Input_Param &in = inputParams[a];
            if (b == 1)
                put8(data, in.gateThreshold);
            else if (b == 2)
                put8(data, in.gateAttack);
            else if (b == 4)
                put8(data, in.gateRelease);
        }
        break;
    case CMD_GATE_SWITCH:
        if (isInput(a))
            put8(data, inputParams[a].gateSwitch);
        break;
    case CMD_COMP:
        if (isOutput(a)) {
            for (int i = 0; i < 4; ++i)
                put8(data, outputParams[a - 4].comp[i]);
        }
        break;
    case CMD_COMP_SWITCH:
        if (isOutput(a))
            put8(data, outputParams[a - 4].compSwitch);
        break;
    case CMD_DELAY:
        if (isOutput(a) && b == 0)
            put16(data, outputParams[a - 4].delay);
        break;
    case CMD_ROUTE:
        // Here a is the input and b the output (0..3), read as outputParams[b].route[a].
        if (a >= 0 && a <= 3 && b >= 0 && b <= 3)
            put8(data, outputParams[b].route[a]);
        break;
    case CMD_DRIVE_MODE:
        put8(data, driveMode);
        break;
    case CMD_TEMPERATURE:
        // The fixed byte 41 is sent, not the stored temperature.
        put8(data, 0x41);
        break;
    default:
        break;
    }
    return data;
}

QByteArray AllData::BuildFrame(quint8 seq, int index, int a, int b, int c)
{
    // Frames only commands that have a wire byte; otherwise empty, which callers can test with
    // isEmpty().
    const int code = CommandCode(index);
    if (code < 0)
        return QByteArray();

    // An argument equal to -1 is left out of the payload, so a value of -1 cannot be sent as an
    // argument; other values keep their low byte.
    QByteArray payload;
    put8(payload, code);
    if (a != -1)
        put8(payload, a);
    if (b != -1)
        put8(payload, b);
    if (c != -1)
        put8(payload, c);
    payload.append(CommandData(index, a, b, c));
    qCDebug(lcStore) << "有效数据 2" << payload.toHex(' ');

    // The checksum is the low byte of the sum of all payload bytes before it, and the length field
    // counts the checksum too. Example: index 44 with a = 5 and output 5 muted gives payload 02 05
    // 01, sum 8, checksum 08, length 4; the frame is 6 header bytes, the sequence byte, 00 04 and
    // 02 05 01 08, 13 bytes.
    quint32 sum = 0;
    for (char ch : qAsConst(payload))
        sum += quint8(ch);
    put8(payload, int(sum & 0xFF));

    const int length = payload.size();
    QByteArray frame(frameHeader, frameHeaderSize);
    frame.reserve(framePayloadOffset + length);
    put8(frame, seq);
    put16(frame, length);
    frame.append(payload);
    return frame;
}

QByteArray AllData::GetData()
{
    // Four input then four output blocks, 500 bytes (fullBlockSize); the drive mode and preset
    // number that LoadData reads behind them are not written here.
    QByteArray block;
    block.reserve(fullBlockSize);
    for (int i = 0; i < 4; ++i)
        putInputBlock(block, inputParams[i]);
    for (int i = 0; i < 4; ++i)
        putOutputBlock(block, outputParams[i]);
    qCDebug(lcStore) << "AllData::GetData()" << block.size();
    return block;
}

QByteArray AllData::GetChannelData(int channel)
{
    // A channel outside 0..7 gives an empty block.
    QByteArray block;
    if (isInput(channel))
        putInputBlock(block, inputParams[channel]);
    else if (isOutput(channel))
        putOutputBlock(block, outputParams[channel - 4]);
    return block;
}

void AllData::LoadData(const QByteArray &block)
{
    // A short block is only logged; loading still proceeds and stores what is there.
    if (block.size() < fullDataSize)
        qCDebug(lcStore) << "AllData::LoadData: short block" << block.size() << "of" << fullDataSize;

    // One reader runs through all eight records in GetData's order; once a field is missing, it
    // and every field after it, drive mode and preset number included, keep their old values.
    ByteReader r(block);
    for (int i = 0; i < 4; ++i) {
        Input_Param &in = inputParams[i];
        readBlockHead(r, in.gain, in.mute, in.eq);
        r.u8(in.gateThreshold);
        r.u8(in.gateAttack);
        r.u8(in.gateRelease);
        r.u8(in.gateSwitch);
        r.u8(in.phase);
    }
    for (int i = 0; i < 4; ++i) {
        Output_Param &o = outputParams[i];
        readBlockHead(r, o.gain, o.mute, o.eq);
        for (int k = 0; k < 4; ++k)
            r.u8(o.comp[k]);
        r.u8(o.compSwitch);
        r.u16(o.delay);
        r.u8(o.phase);
        for (int k = 0; k < 4; ++k)
            r.u8(o.route[k]);
    }
    // Bytes 500 and 501, present only in a full 502-byte block (fullDataSize).
    r.u8(driveMode);
    r.u8(presetIndex);
}
