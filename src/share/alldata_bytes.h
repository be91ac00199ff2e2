#ifndef ALLDATA_BYTES_H
#define ALLDATA_BYTES_H

// Byte helpers shared by the block, frame and preset code of AllData.
// Not part of the public interface.

#include <QByteArray>

namespace alldata_bytes {

// Appends the low byte of v.
inline void put8(QByteArray &out, int v)
{
    out.append(char(quint8(v & 0xFF)));
}

// Appends the low 16 bits of v, big-endian.
inline void put16(QByteArray &out, int v)
{
    put8(out, v >> 8);
    put8(out, v);
}

// Reads unsigned fields in order from a byte array. A field is stored only
// when all its bytes are present; once one is missing nothing behind it is
// read, so a short input leaves the remaining fields as they were.
class ByteReader
{
public:
    explicit ByteReader(const QByteArray &data, int start = 0) : m_data(data), m_pos(start) {}

    template <typename T>
    bool u8(T &field)
    {
        if (m_short || m_pos < 0 || m_pos + 1 > m_data.size()) {
            m_short = true;
            return false;
        }
        field = T(quint8(m_data.at(m_pos)));
        m_pos += 1;
        return true;
    }

    template <typename T>
    bool u16(T &field)
    {
        if (m_short || m_pos < 0 || m_pos + 2 > m_data.size()) {
            m_short = true;
            return false;
        }
        field = T((quint8(m_data.at(m_pos)) << 8) | quint8(m_data.at(m_pos + 1)));
        m_pos += 2;
        return true;
    }

    bool isShort() const { return m_short; }
    int position() const { return m_pos; }

private:
    const QByteArray &m_data;
    int m_pos;
    bool m_short = false;
};

} // namespace alldata_bytes

#endif // ALLDATA_BYTES_H
