// geometry - the tests' one 3-vector and one 4 x 4 matrix, and the plain arithmetic that checks
// views and turns by hand rather than through GL.
#pragma once

#include <algorithm>
#include <cmath>

struct Vec {
    double x, y, z;
};

inline Vec minus(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(Vec a) { return std::sqrt(dot(a, a)); }
inline Vec unit(Vec a) {
    const double l = length(a);
    return {a.x / l, a.y / l, a.z / l};
}

// Column-major, as GL keeps its matrices: m[12], m[13], m[14] hold the translation.
struct Matrix {
    double m[16];
};

// A matrix from the 16 values GL hands back (glGetDoublev) or the game keeps.
inline Matrix matrixOf(const double* values) {
    Matrix r;
    std::copy(values, values + 16, r.m);
    return r;
}

inline Matrix identity() {
    Matrix r = {};
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    return r;
}

// a times b: b's change is done first, as glMultMatrix composes.
inline Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix r = {};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                r.m[col * 4 + row] += a.m[k * 4 + row] * b.m[col * 4 + k];
    return r;
}

inline Matrix translation(double x, double y, double z) {
    Matrix r = identity();
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

// A turn by degrees about an axis, right-handed, as glRotated defines it.
inline Matrix rotation(double degrees, double x, double y, double z) {
    const double l = std::sqrt(x * x + y * y + z * z);
    x /= l;
    y /= l;
    z /= l;
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a), t = 1 - c;
    Matrix r = identity();
    r.m[0] = t * x * x + c;
    r.m[1] = t * x * y + s * z;
    r.m[2] = t * x * z - s * y;
    r.m[4] = t * x * y - s * z;
    r.m[5] = t * y * y + c;
    r.m[6] = t * y * z + s * x;
    r.m[8] = t * x * z + s * y;
    r.m[9] = t * y * z - s * x;
    r.m[10] = t * z * z + c;
    return r;
}

// The largest of the 16 differences; 0 for the same matrix.
inline double largestDifference(const Matrix& a, const Matrix& b) {
    double d = 0;
    for (int i = 0; i < 16; ++i)
        d = std::max(d, std::fabs(a.m[i] - b.m[i]));
    return d;
}

// A point carried by the matrix (w = 1): a world point into the eye space of a camera matrix.
inline Vec transformed(const Matrix& m, Vec p) {
    return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12], m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
            m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14]};
}

// The way back through a rigid matrix (a turn and a move): the rotation transposed after the
// move undone. The eye of a camera matrix is where the eye space's origin goes back to.
inline Vec untransformedRigid(const Matrix& m, Vec p) {
    const Vec d = {p.x - m.m[12], p.y - m.m[13], p.z - m.m[14]};
    return {m.m[0] * d.x + m.m[1] * d.y + m.m[2] * d.z, m.m[4] * d.x + m.m[5] * d.y + m.m[6] * d.z,
            m.m[8] * d.x + m.m[9] * d.y + m.m[10] * d.z};
}
