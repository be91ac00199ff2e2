/*
 * Evaluates the band responses as magnitudes of complex ratios at s = j*f/F. Each function first
 * rejects a band whose F, Q or A is not positive and finite. It then passes the real and imaginary
 * parts of numerator and denominator to ratioDb, which falls back to 0 dB on zero, NaN or infinite
 * results.
 */
#include "eqresponse.h"

#include <algorithm>

namespace EqResponse {

namespace {

// Decibel values beyond this are treated as this (10^(1000/40) still squares
// and squares again without overflow).
constexpr double GainLimitDb = 1000.0;

// 10 * log10(|num|^2 / |den|^2) for num = nr + j*ni, den = dr + j*di; 0 when it
// cannot be formed.
float ratioDb(double nr, double ni, double dr, double di)
{
    const double n = nr * nr + ni * ni;
    const double d = dr * dr + di * di;
    // The negated tests also catch NaN powers.
    if (!(d > 0.0) || !(n > 0.0))
        return 0.0f;
    const double db = 10.0 * std::log10(n / d);
    return std::isfinite(db) ? float(db) : 0.0f;
}

bool bandUsable(float freq, float q, float A)
{
    return freq > 0.0f && std::isfinite(freq) && q > 0.0f && std::isfinite(q) && A > 0.0f && std::isfinite(A);
}

} // namespace

double clampPixels(double v)
{
    if (std::isnan(v))
        return 0.0;
    return std::min(FarPixels, std::max(-FarPixels, v));
}

float amplitude(float gainDb)
{
    if (!std::isfinite(gainDb))
        return 1.0f;
    const double g = std::min(GainLimitDb, std::max(-GainLimitDb, double(gainDb)));
    return float(std::pow(10.0, g / 40.0));
}

float peakingResponse(float f, float freq, float q, float A)
{
    if (!bandUsable(freq, q, A))
        return 0.0f;
    const double w = double(f) / freq;
    const double re = 1.0 - w * w;
    // At f = F the real parts vanish and the power ratio is (A/Q)^2 / (1/(A*Q))^2 = A^4, so
    // 10*log10 gives 40*log10(A) = G.
    return ratioDb(re, double(A) / q * w, re, w / (double(A) * q));
}

float lowShelfResponse(float f, float freq, float q, float A)
{
    if (!bandUsable(freq, q, A))
        return 0.0f;
    const double w = double(f) / freq;
    const double w2 = w * w;
    const double k = std::sqrt(double(A)) / q * w;
    // At f = F the numerator (A-1)+jk and the denominator (1-A)+jk have equal magnitude, so the
    // shape is 0 dB and the band shows 20*log10(A) = G/2.
    const float shape = ratioDb(A - w2, k, 1.0 - A * w2, k);
    return float(20.0 * std::log10(double(A))) + shape;
}

float highShelfResponse(float f, float freq, float q, float A)
{
    if (!bandUsable(freq, q, A))
        return 0.0f;
    const double w = double(f) / freq;
    const double w2 = w * w;
    const double k = std::sqrt(double(A)) / q * w;
    const float shape = ratioDb(1.0 - A * w2, k, A - w2, k);
    return float(20.0 * std::log10(double(A))) + shape;
}

} // namespace EqResponse
