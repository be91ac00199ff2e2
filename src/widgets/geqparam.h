#ifndef GEQPARAM_H
#define GEQPARAM_H

#include <QtGlobal>

// One equaliser point as the second response chart reports it (by value,
// 12 bytes). Not registered with the meta-type system: it travels through
// direct signal-slot calls only.
struct GEQ_Param {
    float G;    // band gain in dB (0 for a cut)
    float Q;    // band Q (0 for a cut)
    qint16 F;   // centre or corner frequency in Hz, fraction cut off
    qint16 num; // 0 to 30 a band, 100 the low cut, 200 the high cut
};
static_assert(sizeof(GEQ_Param) == 12, "GEQ_Param is 12 bytes");

#endif // GEQPARAM_H
