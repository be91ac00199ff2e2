#ifndef LINKPARSER_H
#define LINKPARSER_H

#include <QByteArray>

// Cuts acknowledgements and device frames out of the received byte stream.
//
// Stream items (bytes in hexadecimal):
//   acknowledgement  65 82 48 seq                               (4 bytes)
//   frame            C5 67 35 31 31 30 seq L(hi) L(lo) payload  (9 + L bytes)
//                    the payload's last byte is the checksum: the sum, modulo
//                    256, of the payload bytes before it.
//
// Rules:
//  - Whichever of acknowledgement marker and frame header starts first is taken
//    first, so a marker inside a frame is never taken as an acknowledgement
//    and a frame always reaches the checksum test whole.
//  - An incomplete item stays in the buffer for the next call.
//  - A header whose length field is 0 starts no frame: its first byte is
//    dropped and the search goes on.
//  - A frame with a bad checksum is dropped: everything up to the next header
//    when one starts inside the bad frame's claimed extent (a good frame its
//    damaged length field covers), otherwise all but its last five bytes (they
//    may hold the start of the next header when the length field was damaged).
//    Markers in those five bytes lie inside the dropped frame and are not taken
//    as acknowledgements; items behind the extent are parsed as usual.
//  - Bytes that are neither are dropped; only a tail that may be the start of a
//    header or marker is kept, so the buffer never grows with noise.
//
// The buffer is consumed with one removal from its front per call, so the cost
// is linear in the bytes received, however the stream is cut into pieces.
class LinkParser
{
public:
    class Handler
    {
    public:
        virtual ~Handler() = default;
        // A complete acknowledgement, 4 bytes. The array may refer to the
        // parser's buffer: copy it to keep it.
        virtual void acknowledgementReceived(const QByteArray &ack) = 0;
        // A frame with a good checksum: its first 8 + L bytes (checksum cut).
        virtual void frameReceived(const QByteArray &frame) = 0;
    };

    static const QByteArray &frameHeader();   // C5 67 35 31 31 30
    static const QByteArray &ackMarker();     // 65 82 48

    // Consumes every complete item in buffer, in stream order, reporting each
    // to handler; leaves what is incomplete. The handler must not touch buffer.
    void parse(QByteArray &buffer, Handler &handler);

    // Forgets what the parser remembers about the buffer (call when the buffer
    // is cleared).
    void reset() { m_ackGuard = 0; }

private:
    // Markers that start before this offset of the buffer lie inside a frame
    // dropped for its checksum.
    int m_ackGuard = 0;
};

#endif // LINKPARSER_H
