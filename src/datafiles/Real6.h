#pragma once
// The 6-byte real of all the programs' arithmetic. Byte 0 is the exponent
// with bias 129 (0 means the value 0); bytes 1 to 5 hold a 39-bit fraction,
// little-endian, with the sign in the top bit of byte 5:
//   value = (-1)^sign * (1 + fraction / 2^39) * 2^(exponent - 129)
// Every operation rounds its exact result to the 39-bit fraction, to the
// nearest with halves away from zero, so that decisions taken on the results
// (leg lengths, centres of gravity) agree with this precision. A result too
// large for the exponent ends the program (run-time error 205), one too
// small becomes 0.

#include <array>
#include <compare>
#include <cstdint>
#include <string_view>

namespace datafiles {

class Real6 {
  public:
    constexpr Real6() = default;
    // Integers convert exactly up to 2^40 in magnitude, rounded beyond.
    Real6(int value) : Real6(static_cast<int64_t>(value)) {}
    Real6(int64_t value);
    // The double rounded to the nearest Real6.
    static Real6 fromDouble(double value);
    static Real6 fromLongDouble(long double value);
    static Real6 fromBytes(const std::array<uint8_t, 6>& bytes);

    const std::array<uint8_t, 6>& bytes() const { return bytes_; }
    // Exact: every Real6 is a double.
    double toDouble() const;
    long double toLongDouble() const { return toDouble(); }

    bool isZero() const { return bytes_[0] == 0; }
    bool isNegative() const { return !isZero() && (bytes_[5] & 0x80); }

    friend Real6 operator+(Real6 a, Real6 b);
    friend Real6 operator-(Real6 a, Real6 b);
    friend Real6 operator*(Real6 a, Real6 b);
    // Division by 0 ends the program (run-time error 200).
    friend Real6 operator/(Real6 a, Real6 b);
    Real6 operator-() const;
    Real6& operator+=(Real6 b) { return *this = *this + b; }
    Real6& operator-=(Real6 b) { return *this = *this - b; }
    Real6& operator*=(Real6 b) { return *this = *this * b; }
    Real6& operator/=(Real6 b) { return *this = *this / b; }

    friend bool operator==(Real6 a, Real6 b) { return a.toDouble() == b.toDouble(); }
    friend std::partial_ordering operator<=>(Real6 a, Real6 b) {
        return a.toDouble() <=> b.toDouble();
    }

    // Round: the nearest integer, halves away from zero. Trunc: the fraction
    // dropped. Int: the same as a Real6.
    int64_t round() const;
    int64_t trunc() const;
    Real6 integerPart() const;

  private:
    std::array<uint8_t, 6> bytes_{};
};

Real6 abs(Real6 x);
// Square root; of a negative number it ends the program (run-time error 207).
Real6 sqrt(Real6 x);
// Cosine and arc tangent in radians.
Real6 cos(Real6 x);
Real6 arctan(Real6 x);

// Decimal text as the run time's Val read reals: leading blanks skipped, then
// wholly [sign] digits [. digits] [E [sign] digits] (digits on at least one
// side of the point); anything else reads as 0. *ok tells which.
Real6 textToReal6(std::string_view text, bool* ok = nullptr);

}  // namespace datafiles
