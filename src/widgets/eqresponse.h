#ifndef EQRESPONSE_H
#define EQRESPONSE_H

// The maths both equaliser response charts draw with: the magnitude responses
// of the analogue prototype bands (peaking, low shelf, high shelf) and of one
// second-order cut section, and the logarithmic frequency axis.
//
// A band is given by its centre or corner frequency F, its quality Q and its
// amplitude factor A = 10^(G / 40) for a gain of G dB; responses are in dB at
// frequency f. There is no sample rate.

#include <cmath>

namespace EqResponse {

// Pixel coordinates are held within this distance of the origin, so that a
// far-off value (a huge gain, a frequency of 0 Hz) never hands the painter an
// infinity or a coordinate its rasteriser cannot take. NaN becomes 0.
constexpr double FarPixels = 100000.0;
double clampPixels(double v);

// A = 10^(gainDb / 40); gains beyond +-1000 dB count as +-1000 dB (10^25
// still squares twice without overflow) and NaN or infinity as 0 dB.
float amplitude(float gainDb);

// Band responses in dB; 0 when F, Q or A is not a positive finite number.
// Peaking:    H(s) = (s^2 + s*A/Q + 1) / (s^2 + s/(A*Q) + 1), s = j*f/F.
// Low shelf:  H(s) = A * (s^2 + s*sqrt(A)/Q + A) / (A*s^2 + s*sqrt(A)/Q + 1).
// High shelf: the low shelf at F/f instead of f/F.
// A peaking band shows exactly G at F; a shelf shows G/2 at F.
float peakingResponse(float f, float freq, float q, float A);
float lowShelfResponse(float f, float freq, float q, float A);
float highShelfResponse(float f, float freq, float q, float A);

// |1/H|^2 of one second-order cut section of quality q: (1 - u^2)^2 + (u/q)^2,
// with u = Fc/f for a high-pass and u = f/Fc for a low-pass. The section's
// response is -10 * log10 of it: 20 * log10(q) at the corner, falling 40 dB a
// decade away from it.
inline double sectionPower(double u, double q)
{
    const double u2 = u * u;
    return (1.0 - u2) * (1.0 - u2) + u2 / (q * q);
}

// A logarithmic frequency axis: x(f) = (ln f - lnMin) * pxPerLn + left.
struct LogAxis {
    double lnMin = 0.0;    // ln of the frequency at `left`
    double pxPerLn = 0.0;  // pixels per unit of natural-log frequency
    double left = 0.0;     // pixels

    double xOfLn(double lnF) const { return clampPixels((lnF - lnMin) * pxPerLn + left); }
    // Frequencies of 0 Hz or below lie far left of the plot.
    double x(double f) const { return f > 0 ? xOfLn(std::log(f)) : -FarPixels; }
    // The natural-log frequency at x: (x - left) / pxPerLn + lnMin. The axis
    // must have a width (pxPerLn != 0).
    double lnAt(double x) const { return (x - left) / pxPerLn + lnMin; }
};

} // namespace EqResponse

#endif // EQRESPONSE_H
