#ifndef ALLDATA_H
#define ALLDATA_H

// The panel's mirror of the device: channel records, equaliser working copy,
// link groups and process-wide values, plus the command table, the frame
// builder, the data-block images, the preset file and the settings file.
//
// Everything is static; AllData is never instantiated. The store is used from
// the GUI thread only. AckKey, CommandIndex and CommandCode read only their
// argument and constant tables and may be called from any thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

class QFile;

// Command indexes: the numbers by which the program names device commands
// (also reachable as AllData::CMD_...).
inline constexpr int CMD_READ = 2;
inline constexpr int CMD_CONNECT = 4;
inline constexpr int CMD_CHANNEL_DATA = 6;
inline constexpr int CMD_CONNECT_STATE = 18;
inline constexpr int CMD_LEVEL_STREAM = 19;
inline constexpr int CMD_MODEL = 25;
inline constexpr int CMD_DATA = 40;
inline constexpr int CMD_PRESET = 43;
inline constexpr int CMD_MUTE = 44;
inline constexpr int CMD_GAIN = 47;
inline constexpr int CMD_EQ_BAND = 49;
inline constexpr int CMD_EQ_SWITCH = 53;
inline constexpr int CMD_EQ_RESET = 54;
inline constexpr int CMD_GATE = 56;
inline constexpr int CMD_GATE_SWITCH = 57;
inline constexpr int CMD_COMP = 58;
inline constexpr int CMD_COMP_SWITCH = 59;
inline constexpr int CMD_LOWCUT_FREQ = 60;
inline constexpr int CMD_HIGHCUT_FREQ = 61;
inline constexpr int CMD_LOWCUT_TYPE = 62;
inline constexpr int CMD_HIGHCUT_TYPE = 63;
inline constexpr int CMD_DELAY = 68;
inline constexpr int CMD_PHASE = 69;
inline constexpr int CMD_EQ_BAND_TYPE = 72;
inline constexpr int CMD_ROUTE = 78;
inline constexpr int CMD_DRIVE_MODE = 110;
inline constexpr int CMD_TEMPERATURE = 111;


// A command frame and the acknowledgement it waits for travel as byte arrays.
using CommandFrame = QByteArray;
using AckMessage = QByteArray;

// Equaliser of one channel: 35 32-bit words, copied whole.
struct EQ_Param {
    qint32 lowCut;        // low-cut corner, Hz
    qint32 highCut;       // high-cut corner, Hz
    qint32 gain[9];       // band gain code, 120 = 0 dB, 0.1 dB steps
    qint32 q[9];          // band Q x 10
    qint32 freq[9];       // band centre, Hz
    quint8 type[9];       // band type: 0 PEQ, 1 LS, 2 HS
    quint8 typeSpare[3];  // pads the band types to three words
    qint32 lowCutType;    // 0..6
    qint32 highCutType;   // 0..6
    qint32 eqSwitch;      // 127 on, 0 bypassed
};
static_assert(sizeof(EQ_Param) == 140, "EQ_Param must be 35 words");
static_assert(sizeof(EQ_Param) == 35 * sizeof(qint32), "EQ_Param must be 35 words");

struct Input_Param {
    qint32 mute;          // 0 sounding, 1 muted
    qint32 gain;          // fader value
    qint32 phase;         // 0 or 1
    quint8 gateThreshold;
    quint8 gateAttack;
    quint8 gateRelease;
    quint8 gateSwitch;
    qint32 temperature;   // 0..255
    EQ_Param eq;
};

struct Output_Param {
    qint32 mute;
    qint32 gain;
    EQ_Param eq;
    qint32 comp[4];       // threshold, ratio, attack, release
    qint32 compSwitch;
    qint32 delay;         // 0.1 ms steps
    qint32 phase;
    qint32 route[4];      // route[i] = 1 when input i feeds this output
};

class AllData
{
public:
    AllData() = delete;

    // ---- command indexes (the same values as the constants above) ----
    static constexpr int CMD_READ = ::CMD_READ;
    static constexpr int CMD_CONNECT = ::CMD_CONNECT;
    static constexpr int CMD_CHANNEL_DATA = ::CMD_CHANNEL_DATA;
    static constexpr int CMD_CONNECT_STATE = ::CMD_CONNECT_STATE;
    static constexpr int CMD_LEVEL_STREAM = ::CMD_LEVEL_STREAM;
    static constexpr int CMD_MODEL = ::CMD_MODEL;
    static constexpr int CMD_DATA = ::CMD_DATA;
    static constexpr int CMD_PRESET = ::CMD_PRESET;
    static constexpr int CMD_MUTE = ::CMD_MUTE;
    static constexpr int CMD_GAIN = ::CMD_GAIN;
    static constexpr int CMD_EQ_BAND = ::CMD_EQ_BAND;
    static constexpr int CMD_EQ_SWITCH = ::CMD_EQ_SWITCH;
    static constexpr int CMD_EQ_RESET = ::CMD_EQ_RESET;
    static constexpr int CMD_GATE = ::CMD_GATE;
    static constexpr int CMD_GATE_SWITCH = ::CMD_GATE_SWITCH;
    static constexpr int CMD_COMP = ::CMD_COMP;
    static constexpr int CMD_COMP_SWITCH = ::CMD_COMP_SWITCH;
    static constexpr int CMD_LOWCUT_FREQ = ::CMD_LOWCUT_FREQ;
    static constexpr int CMD_HIGHCUT_FREQ = ::CMD_HIGHCUT_FREQ;
    static constexpr int CMD_LOWCUT_TYPE = ::CMD_LOWCUT_TYPE;
    static constexpr int CMD_HIGHCUT_TYPE = ::CMD_HIGHCUT_TYPE;
    static constexpr int CMD_DELAY = ::CMD_DELAY;
    static constexpr int CMD_PHASE = ::CMD_PHASE;
    static constexpr int CMD_EQ_BAND_TYPE = ::CMD_EQ_BAND_TYPE;
    static constexpr int CMD_ROUTE = ::CMD_ROUTE;
    static constexpr int CMD_DRIVE_MODE = ::CMD_DRIVE_MODE;
    static constexpr int CMD_TEMPERATURE = ::CMD_TEMPERATURE;

    // ---- wire constants ----
    static constexpr char frameHeader[6] = {'\xC5', '\x67', '\x35', '\x31', '\x31', '\x30'};
    static constexpr int frameHeaderSize = 6;
    static constexpr int frameSeqOffset = 6;       // sequence byte
    static constexpr int frameLengthOffset = 7;    // 16-bit big-endian payload length
    static constexpr int framePayloadOffset = 9;   // wire byte, arguments, data, checksum
    static constexpr char ackMarker[3] = {'\x65', '\x82', '\x48'};
    static constexpr int ackMarkerSize = 3;
    static constexpr int ackSize = 4;              // marker + sequence number
    static constexpr int maxSeq = 220;             // sequence numbers run 1..220

    static constexpr int firstCommandIndex = 2;
    static constexpr int lastCommandIndex = 111;
    // commandCodes[index - 2]: wire byte of command index 2..111, or -1.
    static const std::array<qint16, 110> commandCodes;
    // commandIndexes[byte - 1]: command index of wire byte 1..255, or -1.
    static const std::array<qint8, 255> commandIndexes;

    // ---- data blocks ----
    static constexpr int inputBlockSize = 59;
    static constexpr int outputBlockSize = 66;
    static constexpr int fullBlockSize = 4 * inputBlockSize + 4 * outputBlockSize;  // 500
    static constexpr int fullDataSize = fullBlockSize + 2;  // + drive mode, preset number

    // ---- preset file ----
    static constexpr char sectionMarker[3] = {'\xF0', '\xF1', '\xF2'};
    static constexpr int sectionMarkerSize = 3;
    static constexpr int presetFileSize = 511;
    static constexpr int inputEqEntrySize = 52;
    static constexpr int outputEqEntrySize = 43;

    // ---- settings file ----
    static constexpr const char *settingsFile = "./translations/user.ini";

    // ---- process-wide values ----
    static Input_Param inputParams[4];     // channels 0..3
    static Output_Param outputParams[4];   // channels 4..7 at index channel - 4
    static EQ_Param currentEQ;             // working copy of the shown channel's equaliser
    static int currentChannel;             // 0..7, 8 gate page, 100 main page
    static QList<int> linkGroups[8];       // 0..3 input groups, 4..7 output groups
    static quint8 linkFlags[8];
    static quint8 seqCounter;              // last sequence number handed out
    static int presetIndex;                // 1..8, 1 at start
    static int driveMode;                  // 0 OFF, 1 70V, 2 100V
    static int languageIndex;              // 0 Chinese, 1 English
    static QString deviceIp;
    static QString devicePort;
    static QByteArray presetBuffer;        // bytes of a preset file being loaded

    // ---- conversions and texts ----
    static double GainToDb(int code);
    static int DbToGain(float db);
    static bool IsLinked(int channel);
    // The channels on which a change of channel ch is repeated: for each link
    // group of ch's half, in group order, that holds two or more channels and
    // ch, every member of ch's half in list order (others are left out), ch
    // itself only when includeSelf is true. Empty when ch is linked to nothing.
    static QList<int> LinkedChannels(int ch, bool includeSelf);
    // The equaliser block of channel 0..7 in its record, or nullptr.
    static EQ_Param *ChannelEq(int channel);
    static void Toggle(int &flag);
    static int IndexToFreq(int index);
    static int FreqToIndex(int hertz);
    static QString PhaseText(bool flag);
    static QString DbText(int v);
    static QString RatioText(int v);
    static bool IsGroupLinked(int channel);
    static void LoadDefaultEq(EQ_Param &eq);
    static void ResetGains(int *gains);    // seven gain codes

    // ---- command table and frames ----
    static quint8 NextSeq();
    static QByteArray AckKey(quint8 seq);
    static QByteArray BuildFrame(quint8 seq, int index, int a = -1, int b = -1, int c = -1);
    static QByteArray CommandData(int index, int a = -1, int b = -1, int c = -1);
    static int CommandCode(int index);
    static int CommandIndex(int byte);
    static QByteArray GetData();
    static QByteArray GetChannelData(int channel);
    static void LoadData(const QByteArray &block);

    // ---- preset file ----
    static QByteArray MakeSection(int id, QByteArray &data);
    static QByteArray GetPresetData();
    static QByteArray TakeSection(QByteArray &buf);
    static QByteArray FindSection(QByteArray &buf, int id);
    static void ApplySection(const QByteArray &section);
    static void SetPresetData(QByteArray &buf);
    // Opens path read-write (created when missing, never truncated); the caller owns the result.
    // An existing file that cannot be opened read-write is opened read-only (check isWritable()).
    static QFile *OpenDataFile(const QString &path);
    // Largest file the load path reads: far above the 511 bytes a preset file
    // has, so files with extra or repeated sections still load.
    static constexpr qint64 maxPresetFileSize = 64 * 1024;
    // Reads a preset file whole for loading, opened for reading only: nothing
    // is created or changed on disk. The path is opened without waiting and
    // what was opened is then checked, so a pipe never holds the caller up.
    // Refuses (false, out empty, the reason in *error) a missing path,
    // anything but a regular file (a folder, a pipe, a device), a file larger
    // than maxPresetFileSize and a failed read.
    static bool ReadPresetFile(const QString &path, QByteArray &out, QString *error = nullptr);

    // ---- settings file (INI, group "config") ----
    static bool ReadSetting(const QString &file, const QString &key, QString &out);
    static bool WriteSetting(const QString &file, const QString &key, const QString &value);
};

#endif // ALLDATA_H
