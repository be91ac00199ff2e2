// Preset file: sections written from and applied to the parameter store.

#include "alldata.h"
#include "alldata_bytes.h"
#include "storelog.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace alldata_bytes;

namespace {

const QByteArray &marker()
{
    static const QByteArray m(AllData::sectionMarker, AllData::sectionMarkerSize);
    return m;
}

void putInputEqEntry(QByteArray &out, const EQ_Param &eq)
{
    put8(out, eq.eqSwitch);
    put16(out, eq.lowCut);
    put16(out, eq.highCut);
    put8(out, eq.lowCutType);
    put8(out, eq.highCutType);
    for (int i = 0; i < 9; ++i) {
        put8(out, eq.type[i]);
        put8(out, eq.gain[i]);
        put8(out, eq.q[i]);
        put16(out, eq.freq[i]);
    }
}

void putOutputEqEntry(QByteArray &out, const EQ_Param &eq)
{
    put8(out, eq.eqSwitch);
    put16(out, eq.lowCut);
    put16(out, eq.highCut);
    put8(out, eq.lowCutType);
    put8(out, eq.highCutType);
    for (int i = 0; i < 9; ++i) {
        put8(out, eq.gain[i]);
        put8(out, eq.q[i]);
        put16(out, eq.freq[i]);
    }
}

void readEqEntry(ByteReader &r, EQ_Param &eq, bool withTypes)
{
    r.u8(eq.eqSwitch);
    r.u16(eq.lowCut);
    r.u16(eq.highCut);
    r.u8(eq.lowCutType);
    r.u8(eq.highCutType);
    for (int i = 0; i < 9; ++i) {
        if (withTypes)
            r.u8(eq.type[i]);
        r.u8(eq.gain[i]);
        r.u8(eq.q[i]);
        r.u16(eq.freq[i]);
    }
}

// Ids of the sections in a preset file.
enum SectionId {
    SectionIdentity = 0xFF,
    SectionGain = 0x01,
    SectionMute = 0x02,
    SectionDelay = 0x0E,
    SectionPhase = 0x18,
    SectionRoute = 0x11,
    SectionComp = 0x05,
    SectionGate = 0x0D,
    SectionEq = 0x04
};

} // namespace

QByteArray AllData::MakeSection(int id, QByteArray &data)
{
    QByteArray section = marker();
    put8(section, id);
    section.append(data);
    data.clear();
    return section;
}

QByteArray AllData::GetPresetData()
{
    QByteArray file;
    file.reserve(presetFileSize);
    QByteArray data;

    data.append("\x01\x01\x01", 3);
    file.append(MakeSection(SectionIdentity, data));

    for (const Input_Param &in : inputParams)
        put8(data, in.gain);
    for (const Output_Param &o : outputParams)
        put8(data, o.gain);
    file.append(MakeSection(SectionGain, data));

    for (const Input_Param &in : inputParams)
        put8(data, in.mute);
    for (const Output_Param &o : outputParams)
        put8(data, o.mute);
    file.append(MakeSection(SectionMute, data));

    for (const Output_Param &o : outputParams)
        put16(data, o.delay);
    file.append(MakeSection(SectionDelay, data));

    for (const Input_Param &in : inputParams)
        put8(data, in.phase);
    for (const Output_Param &o : outputParams)
        put8(data, o.phase);
    file.append(MakeSection(SectionPhase, data));

    for (const Output_Param &o : outputParams)
        for (int i = 0; i < 4; ++i)
            put8(data, o.route[i]);
    file.append(MakeSection(SectionRoute, data));

    for (const Output_Param &o : outputParams) {
        for (int i = 0; i < 4; ++i)
            put8(data, o.comp[i]);
        put8(data, o.compSwitch);
    }
    file.append(MakeSection(SectionComp, data));

    for (const Input_Param &in : inputParams) {
        put8(data, in.gateThreshold);
        put8(data, in.gateAttack);
        put8(data, in.gateRelease);
        put8(data, in.gateSwitch);
    }
    file.append(MakeSection(SectionGate, data));

    put8(data, 0);
    put8(data, 3);
    for (const Input_Param &in : inputParams)
        putInputEqEntry(data, in.eq);
    file.append(MakeSection(SectionEq, data));

    put8(data, 4);
    put8(data, 7);
    for (const Output_Param &o : outputParams)
        putOutputEqEntry(data, o.eq);
    file.append(MakeSection(SectionEq, data));

    return file;
}

QByteArray AllData::TakeSection(QByteArray &buf)
{
    const int start = buf.indexOf(marker());
    if (start < 0)
        return QByteArray();
    buf.remove(0, start + sectionMarkerSize);

    const int next = buf.indexOf(marker());
    if (next < 0)
        return buf;   // the last section runs to the end; buf keeps it
    const QByteArray section = buf.left(next);
    buf.remove(0, next);
    return section;
}

QByteArray AllData::FindSection(QByteArray &buf, int id)
{
    QByteArray pattern = marker();
    put8(pattern, id);
    const int start = buf.indexOf(pattern);
    if (start < 0)
        return QByteArray();
    buf.remove(0, start + sectionMarkerSize);

    const int next = buf.indexOf(marker());
    QByteArray section;
    if (next < 0) {
        section = buf;
        buf.clear();
    } else {
        section = buf.left(next);
        buf.remove(0, next);
    }
    return section;
}

void AllData::ApplySection(const QByteArray &section)
{
    if (section.isEmpty())
        return;
    const int id = quint8(section.at(0));
    ByteReader r(section, 1);
    bool shortSection = false;

    switch (id) {
    case SectionGain:
        for (Input_Param &in : inputParams)
            r.u8(in.gain);
        for (Output_Param &o : outputParams)
            r.u8(o.gain);
        break;
    case SectionMute:
        for (Input_Param &in : inputParams)
            r.u8(in.mute);
        for (Output_Param &o : outputParams)
            r.u8(o.mute);
        break;
    case SectionPhase:
        for (Input_Param &in : inputParams)
            r.u8(in.phase);
        for (Output_Param &o : outputParams)
            r.u8(o.phase);
        break;
    case SectionDelay:
        for (Output_Param &o : outputParams)
            r.u16(o.delay);
        break;
    case SectionRoute:
        for (Output_Param &o : outputParams) {
            for (int i = 0; i < 4; ++i) {
                if (r.u8(o.route[i]))
                    qCDebug(lcStore) << "`11111111111" << o.route[i];
            }
        }
        break;
    case SectionComp:
        for (Output_Param &o : outputParams) {
            for (int i = 0; i < 4; ++i)
                r.u8(o.comp[i]);
            r.u8(o.compSwitch);
        }
        break;
    case SectionGate:
        for (Input_Param &in : inputParams) {
            r.u8(in.gateThreshold);
            r.u8(in.gateAttack);
            r.u8(in.gateRelease);
            r.u8(in.gateSwitch);
        }
        break;
    case SectionEq: {
        int half = -1;
        if (!r.u8(half)) {
            shortSection = true;
            break;
        }
        ByteReader entries(section, 3);   // behind the id and the two channel bytes
        if (half >= 0 && half <= 3) {
            for (Input_Param &in : inputParams)
                readEqEntry(entries, in.eq, true);
        } else if (half >= 4 && half <= 7) {
            for (Output_Param &o : outputParams)
                readEqEntry(entries, o.eq, false);
        }
        shortSection = entries.isShort();
        break;
    }
    default:
        return;   // identity and unknown sections carry nothing to store
    }

    if (shortSection || r.isShort())
        qCDebug(lcStore) << "AllData::ApplySection: short section" << Qt::hex << id << Qt::dec << section.size();
}

void AllData::SetPresetData(QByteArray &buf)
{
    // Walks the buffer with an offset and cuts it once at the end, so a file of
    // many sections loads in linear time. Sections, their order and what is
    // left in buf are those of calling TakeSection until no marker is left:
    // buf keeps the last section (id byte and content), or stays as it is when
    // it holds no marker. The marker cannot overlap itself, so searching on
    // from the end of one marker finds the same markers as searching the
    // shortened buffer.
    //
    // A marker directly behind another gives an empty section; it is skipped
    // rather than ending the load, so the sections behind it still apply.
    const QByteArray &m = marker();
    int at = buf.indexOf(m);
    if (at < 0)
        return;
    int start = 0;
    for (;;) {
        start = at + sectionMarkerSize;
        const int next = buf.indexOf(m, start);
        const int end = next < 0 ? buf.size() : next;
        if (end > start)
            ApplySection(buf.mid(start, end - start));
        if (next < 0)
            break;
        at = next;
    }
    buf.remove(0, start);
}

QFile *AllData::OpenDataFile(const QString &path)
{
    QFile *file = new QFile(path);
    // ReadWrite creates a missing file and never truncates an existing one.
    if (file->open(QIODevice::ReadWrite))
        return file;
    const QString readWriteError = file->errorString();
    // An existing file that may not be written (permissions, read-only medium)
    // is still opened for reading, so it can be loaded; a caller that writes
    // finds it not writable.
    if (file->exists() && file->open(QIODevice::ReadOnly)) {
        qCDebug(lcStore) << "AllData::OpenDataFile: read-only:" << path << readWriteError;
        return file;
    }
    qCDebug(lcStore) << "AllData::OpenDataFile:" << path << readWriteError;
    return file;
}

bool AllData::ReadPresetFile(const QString &path, QByteArray &out, QString *error)
{
    out.clear();
    const auto refuse = [&](const QString &reason) {
        qCDebug(lcStore) << "AllData::ReadPresetFile:" << path << reason;
        if (error)
            *error = reason;
        return false;
    };

    QFile file;
#ifdef Q_OS_UNIX
    // Opened first, without waiting, and only then checked: what is checked is
    // what was opened, so a path swapped for a pipe after any look at it can
    // no longer make the open wait for a writer that never comes.
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int err = errno;
        return refuse(err == ENOENT || err == ENOTDIR ? QStringLiteral("no such file")
                                                      : QString::fromLocal8Bit(std::strerror(err)));
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(QStringLiteral("not a regular file"));
    }
    if (st.st_size > maxPresetFileSize) {
        ::close(fd);
        return refuse(QStringLiteral("larger than a preset file can be (%1 bytes)").arg(qint64(st.st_size)));
    }
    // The file takes the descriptor over and closes it.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(file.errorString());
    }
#else
    // Where opening cannot wait on a pipe, the path is checked, then opened.
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(QStringLiteral("no such file"));
    if (!info.isFile())
        return refuse(QStringLiteral("not a regular file"));
    if (info.size() > maxPresetFileSize)
        return refuse(QStringLiteral("larger than a preset file can be (%1 bytes)").arg(info.size()));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
#endif
    if (file.isSequential())
        return refuse(QStringLiteral("not a regular file"));
    // Never more than the bound, even from a file that grew since the check.
    const QByteArray content = file.read(maxPresetFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(file.errorString());
    if (content.size() > maxPresetFileSize)
        return refuse(QStringLiteral("larger than a preset file can be"));
    out = content;
    return true;
}
