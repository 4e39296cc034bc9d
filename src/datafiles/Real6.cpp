#include "datafiles/Real6.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "dos/RuntimeError.h"

namespace datafiles {
namespace {

__extension__ typedef unsigned __int128 u128;  // exact products and quotients

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kHidden = uint64_t{1} << kFractionBits;  // the leading 1
constexpr int kFloatingPointOverflow = 205;
constexpr int kDivisionByZero = 200;
constexpr int kInvalidOperation = 207;

// A finite non-zero value as mantissa * 2^exponent, the mantissa 40 bits with
// its leading 1.
struct Unpacked {
    bool negative;
    int exponent;
    uint64_t mantissa;
};

Unpacked unpack(const std::array<uint8_t, 6>& b) {
    uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = fraction << 8 | b[i];
    Unpacked u;
    u.negative = (fraction >> 39) & 1;
    u.mantissa = (fraction & (kHidden - 1)) | kHidden;
    u.exponent = b[0] - kBias - kFractionBits;
    return u;
}

int bitLength(u128 v) {
    int n = 0;
    while (v) {
        v >>= 1;
        ++n;
    }
    return n;
}

// The Real6 nearest to (-1)^negative * m * 2^exponent, halves away from zero.
// Bits shifted out need no sticky bit: rounding halves upwards only looks at
// whether the dropped part reaches one half.
std::array<uint8_t, 6> pack(bool negative, u128 m, int exponent) {
    std::array<uint8_t, 6> out{};
    if (m == 0) return out;
    int shift = bitLength(m) - (kFractionBits + 1);
    if (shift > 0) {
        u128 half = u128{1} << (shift - 1);
        bool up = (m & ((u128{1} << shift) - 1)) >= half;
        m >>= shift;
        if (up) ++m;
        exponent += shift;
        if (m >> (kFractionBits + 1)) {  // rounded up to the next power of two
            m >>= 1;
            ++exponent;
        }
    } else if (shift < 0) {
        m <<= -shift;
        exponent += shift;
    }
    int e = exponent + kFractionBits + kBias;
    if (e > 255) dos::runtimeError(kFloatingPointOverflow, "floating point overflow", "");
    if (e < 1) return out;  // underflow: 0
    uint64_t fraction = static_cast<uint64_t>(m) & (kHidden - 1);
    if (negative) fraction |= kHidden;
    out[0] = static_cast<uint8_t>(e);
    for (int i = 1; i <= 5; ++i) {
        out[i] = static_cast<uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    return out;
}

u128 isqrt(u128 v) {
    // Bit by bit: exact floor of the square root.
    u128 result = 0;
    u128 bit = u128{1} << 126;
    while (bit > v) bit >>= 2;
    while (bit) {
        if (v >= result + bit) {
            v -= result + bit;
            result = (result >> 1) + bit;
        } else {
            result >>= 1;
        }
        bit >>= 2;
    }
    return result;
}

}  // namespace

Real6::Real6(int64_t value) {
    bool negative = value < 0;
    u128 m = negative ? u128(-(value + 1)) + 1 : u128(value);
    bytes_ = pack(negative, m, 0);
}

Real6 Real6::fromLongDouble(long double value) {
    Real6 r;
    if (value == 0 || std::isnan(value)) return r;
    if (std::isinf(value)) dos::runtimeError(kFloatingPointOverflow, "floating point overflow", "");
    bool negative = value < 0;
    int e;
    long double f = std::frexp(std::fabs(value), &e);   // [0.5, 1)
    auto m = static_cast<uint64_t>(std::ldexp(f, 64));  // exact: 64-bit mantissa
    r.bytes_ = pack(negative, m, e - 64);
    return r;
}

Real6 Real6::fromDouble(double value) {
    return fromLongDouble(value);
}

Real6 Real6::fromBytes(const std::array<uint8_t, 6>& bytes) {
    Real6 r;
    if (bytes[0] != 0) r.bytes_ = bytes;  // exponent 0 is 0 whatever follows
    return r;
}

double Real6::toDouble() const {
    if (isZero()) return 0.0;
    Unpacked u = unpack(bytes_);
    double v = std::ldexp(static_cast<double>(u.mantissa), u.exponent);
    return u.negative ? -v : v;
}

Real6 Real6::operator-() const {
    Real6 r = *this;
    if (!r.isZero()) r.bytes_[5] ^= 0x80;
    return r;
}

Real6 operator+(Real6 a, Real6 b) {
    if (a.isZero()) return b;
    if (b.isZero()) return a;
    // Beyond 80 bits apart the smaller is far below half a unit of the larger.
    if (a.bytes_[0] > b.bytes_[0] + 80) return a;
    if (b.bytes_[0] > a.bytes_[0] + 80) return b;
    Unpacked x = unpack(a.bytes_), y = unpack(b.bytes_);
    if (x.exponent < y.exponent) std::swap(x, y);
    int d = x.exponent - y.exponent;
    u128 mx = u128{x.mantissa} << 80;
    u128 my = u128{y.mantissa} << (80 - d);
    int exponent = x.exponent - 80;
    Real6 r;
    if (x.negative == y.negative) {
        r.bytes_ = pack(x.negative, mx + my, exponent);
    } else if (mx >= my) {
        r.bytes_ = pack(x.negative, mx - my, exponent);
    } else {
        r.bytes_ = pack(y.negative, my - mx, exponent);
    }
    return r;
}

Real6 operator-(Real6 a, Real6 b) {
    return a + -b;
}

Real6 operator*(Real6 a, Real6 b) {
    if (a.isZero() || b.isZero()) return Real6();
    Unpacked x = unpack(a.bytes_), y = unpack(b.bytes_);
    Real6 r;
    r.bytes_ =
        pack(x.negative != y.negative, u128{x.mantissa} * y.mantissa, x.exponent + y.exponent);
    return r;
}

Real6 operator/(Real6 a, Real6 b) {
    if (b.isZero()) dos::runtimeError(kDivisionByZero, "division by zero", "");
    if (a.isZero()) return Real6();
    Unpacked x = unpack(a.bytes_), y = unpack(b.bytes_);
    // 80 more bits than the divisor: a quotient of 80 bits or more, rounded
    // from its floor (the remainder is below one unit of it).
    u128 q = (u128{x.mantissa} << 80) / y.mantissa;
    Real6 r;
    r.bytes_ = pack(x.negative != y.negative, q, x.exponent - 80 - y.exponent);
    return r;
}

int64_t Real6::round() const {
    return std::llround(toDouble());
}

int64_t Real6::trunc() const {
    return static_cast<int64_t>(std::trunc(toDouble()));
}

Real6 Real6::integerPart() const {
    return fromDouble(std::trunc(toDouble()));
}

Real6 abs(Real6 x) {
    return x.isNegative() ? -x : x;
}

Real6 sqrt(Real6 x) {
    if (x.isZero()) return x;
    if (x.isNegative())
        dos::runtimeError(kInvalidOperation, "invalid floating point operation", "");
    Unpacked u = unpack(x.bytes());
    u128 m = u.mantissa;
    int e = u.exponent;
    if (e & 1) {
        m <<= 1;
        --e;
    }
    // m * 2^80 has a root of 60 bits and more, rounded from its floor.
    return Real6::fromBytes(pack(false, isqrt(m << 80), (e - 80) / 2));
}

Real6 cos(Real6 x) {
    return Real6::fromLongDouble(std::cos(x.toLongDouble()));
}

Real6 arctan(Real6 x) {
    return Real6::fromLongDouble(std::atan(x.toLongDouble()));
}

Real6 textToReal6(std::string_view text, bool* ok) {
    if (ok) *ok = false;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return Real6();
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return Real6();
    }
    if (i != text.size()) return Real6();
    std::string number(text.substr(start));
    long double value = std::strtold(number.c_str(), nullptr);
    if (std::isinf(value)) return Real6();
    if (ok) *ok = true;
    return Real6::fromLongDouble(value);
}

}  // namespace datafiles
