#pragma once
// Deterministic maths for the painter: the committed images must come out byte-identical on any
// machine, so nothing here goes through the C library's transcendental functions.
#include <cmath>
#include <cstdint>

namespace kelvo::paint {

constexpr float PI = 3.14159265358979f;

inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float mixf(float a, float b, float t) { return a + (b - a) * t; }
inline float saturate(float v) { return clampf(v, 0.0f, 1.0f); }
inline float smooth01(float e0, float e1, float x) {
    float t = saturate((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
// sqrt is exact under IEEE 754, so it is safe to use directly.
inline float dsqrt(float v) { return v > 0.0f ? std::sqrt(v) : 0.0f; }

// Sine by range reduction to [-pi/2, pi/2] and an odd polynomial (error below 1e-6).
inline float dsin(float x) {
    const float two_pi = 2.0f * PI;
    float k = std::floor(x / two_pi + 0.5f);
    x -= k * two_pi;  // now in [-pi, pi]
    if (x > PI * 0.5f) x = PI - x;
    if (x < -PI * 0.5f) x = -PI - x;
    float x2 = x * x;
    return x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
}
inline float dcos(float x) { return dsin(x + PI * 0.5f); }

// Integer hash (a lowbias32 variant): the root of every random choice of the painter.
inline uint32_t hash_u32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
inline uint32_t hash3(int32_t a, int32_t b, uint32_t seed) {
    return hash_u32(static_cast<uint32_t>(a) * 0x9E3779B1U ^ hash_u32(static_cast<uint32_t>(b) + seed * 0x85EBCA77U));
}
inline float hash01(int32_t a, int32_t b, uint32_t seed) { return (hash3(a, b, seed) >> 8) * (1.0f / 16777216.0f); }

// Smooth value noise in [0, 1).
inline float vnoise(float x, float y, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    float c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return mixf(mixf(a, b, tx), mixf(c, d, tx), ty);
}
inline float fbm(float x, float y, uint32_t seed) {
    return 0.5f * vnoise(x, y, seed) + 0.3f * vnoise(x * 2.03f, y * 2.03f, seed + 17) +
           0.2f * vnoise(x * 4.1f, y * 4.1f, seed + 31);
}

// Small seeded generator for the descriptions (jitter of poses and scenery).
struct Rand {
    uint32_t state;
    explicit Rand(uint32_t seed) : state(hash_u32(seed + 0x51ED27U)) {}
    uint32_t next() { return state = hash_u32(state + 0x9E3779B9U); }
    float unit() { return (next() >> 8) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

// FNV-1a of a text, used to seed each painting from its key.
inline uint32_t text_seed(const char* s) {
    uint32_t h = 2166136261U;
    for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 16777619U;
    return h;
}

}  // namespace kelvo::paint
