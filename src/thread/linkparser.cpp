#include "linkparser.h"

#include <algorithm>
#include <cstring>

namespace {
const char kHeader[6] = {'\xC5', '\x67', '\x35', '\x31', '\x31', '\x30'};
const char kMarker[3] = {'\x65', '\x82', '\x48'};
constexpr int kHeaderSize = 6;
constexpr int kMarkerSize = 3;
constexpr int kAckSize = 4;
constexpr int kFrameOverhead = 9;   // header, sequence byte, two length bytes
constexpr int kKeepTail = kHeaderSize - 1;

// Position of needle in data[from, size), or -1.
int find(const char *data, int size, int from, const char *needle, int needleSize)
{
    if (from < 0)
        from = 0;
    if (from >= size)
        return -1;
    const char *p = data + from;
    const char *end = data + size;
    while (end - p >= needleSize) {
        const void *hit = std::memchr(p, static_cast<unsigned char>(needle[0]),
                                      static_cast<size_t>(end - p - needleSize + 1));
        if (!hit)
            return -1;
        p = static_cast<const char *>(hit);
        if (std::memcmp(p, needle, static_cast<size_t>(needleSize)) == 0)
            return static_cast<int>(p - data);
        ++p;
    }
    return -1;
}
} // namespace

const QByteArray &LinkParser::frameHeader()
{
    static const QByteArray header(kHeader, kHeaderSize);
    return header;
}

const QByteArray &LinkParser::ackMarker()
{
    static const QByteArray marker(kMarker, kMarkerSize);
    return marker;
}

void LinkParser::parse(QByteArray &buffer, Handler &handler)
{
    const char *d = buffer.constData();
    const int size = buffer.size();
    int pos = 0;                 // everything before pos is consumed
    int guard = m_ackGuard;      // markers starting before guard are not acknowledgements
    int G = -2;                  // next header at or after pos (-1 none, -2 not searched)
    int E = -2;                  // next counted marker at or after pos (-2 not searched)
    int markerScanned = 0;       // no counted marker starts in [ackFrom, markerScanned)

    for (;;) {
        if (G != -1 && G < pos)
            G = find(d, size, pos, kHeader, kHeaderSize);
        // A marker only matters before the next header, so the search for one
        // stops there: a long frame still waiting for its bytes is not
        // searched again on every call.
        const int ackFrom = std::max({pos, guard, markerScanned});
        if (E != -1 && E < ackFrom) {
            const int limit = G < 0 ? size : std::min(size, G + kMarkerSize - 1);
            E = find(d, limit, ackFrom, kMarker, kMarkerSize);
            if (E < 0 && limit < size) {
                markerScanned = std::max(ackFrom, limit - (kMarkerSize - 1));
                E = -2;
            }
        }

        if (E >= 0 && (G < 0 || E < G)) {
            // An acknowledgement comes first.
            if (size - E < kAckSize) {
                pos = E;            // wait for its sequence byte
                break;
            }
            handler.acknowledgementReceived(QByteArray::fromRawData(d + E, kAckSize));
            pos = E + kAckSize;
            continue;
        }

        if (G < 0) {
            // Neither: keep only what may be the start of a header or marker.
            pos = std::max(pos, size - kKeepTail);
            break;
        }

        // A frame header comes first.
        if (size - G <= kFrameOverhead) {
            pos = G;
            break;
        }
        const int L = (static_cast<unsigned char>(d[G + 7]) << 8) | static_cast<unsigned char>(d[G + 8]);
        if (L == 0) {
            pos = G + 1;            // starts no frame
            continue;
        }
        if (size - (G + kFrameOverhead) < L) {
            pos = G;                // wait for the whole frame
            break;
        }
        unsigned sum = 0;
        const unsigned char *payload = reinterpret_cast<const unsigned char *>(d + G + kFrameOverhead);
        for (int i = 0; i < L - 1; ++i)
            sum += payload[i];
        if ((sum & 0xFFu) == payload[L - 1]) {
            handler.frameReceived(QByteArray(d + G, 8 + L));
            pos = G + kFrameOverhead + L;
            continue;
        }
        // A bad frame. A header that starts inside its claimed extent may be a
        // good frame covered by a damaged length field: go on from there.
        // Otherwise drop all but the extent's last five bytes (they may hold
        // the start of a header) and take no marker among them, so whatever
        // follows the bad frame (an acknowledgement included) is still seen,
        // however the stream was cut into reads.
        const int end = G + kFrameOverhead + L;
        const int next = find(d, std::min(size, end + kHeaderSize - 1), G + kHeaderSize, kHeader, kHeaderSize);
        if (next >= 0 && next < end) {
            pos = next;
        } else {
            pos = G + L + 4;
            guard = std::max(guard, end);
        }
    }

    m_ackGuard = std::max(0, guard - pos);
    if (pos > 0)
        buffer.remove(0, pos);
}
