#pragma once

namespace quilbo {

// The logarithms, exponentials and power behind the plays' draws and the exact figures, made of
// IEEE 754 additions, multiplications and divisions alone, so that every platform and maths
// library gives the same bits and a seed the same report. Each is worked out to about 100 bits in
// double-double arithmetic and rounded once: the double nearest the true value, unless that lies
// within 2^-90 of halfway between two doubles.
double portableLog(double x);
double portableLog1p(double x);
double portableExp(double x);
double portableExpm1(double x);
// For a base of 0 or more, the only ones the figures need.
double portablePow(double base, double exponent);

} // namespace quilbo
