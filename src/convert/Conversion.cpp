#include "convert/Conversion.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "datafiles/Real6.h"

namespace convert {

namespace {

using datafiles::Real6;

struct Factors {
    Real6 statutePerNautical = datafiles::textToReal6("1.1508");
    Real6 kmPerStatute = datafiles::textToReal6("1.609");
    Real6 litresPerUs = datafiles::textToReal6("3.7853");
    Real6 litresPerImperial = datafiles::textToReal6("4.546");
};

const Factors& factors() {
    static const Factors f;
    return f;
}

// A computed value: rounded, and kept as the rounded Real6 for the next
// step; `fits` says whether it is a signed 32-bit number.
struct Value {
    Real6 real;
    int64_t rounded = 0;
    bool fits = true;
};

Value rounded(Real6 exact) {
    Value v;
    v.rounded = exact.round();
    v.real = Real6(v.rounded);
    v.fits = v.rounded >= std::numeric_limits<int32_t>::min() &&
             v.rounded <= std::numeric_limits<int32_t>::max();
    return v;
}

std::string numberText(const Value& v) {
    if (!v.fits) return kTooLarge;
    std::string digits = std::to_string(v.rounded);
    if (digits.size() < kEntryLength) digits.insert(0, kEntryLength - digits.size(), ' ');
    return digits.substr(0, kEntryLength + 1);
}

}  // namespace

std::array<std::string, 3> calculate(Group group, int selected, std::string_view entry) {
    const Real6 typed = datafiles::textToReal6(entry);
    Value v[4];
    v[selected] = rounded(typed);
    if (group == Group::Distance) {
        const Real6& sm = factors().statutePerNautical;
        const Real6& km = factors().kmPerStatute;
        switch (selected) {
            case 1:
                v[2] = rounded(typed * sm);
                v[3] = rounded(v[2].real * km);
                break;
            case 2:
                v[1] = rounded(typed / sm);
                v[3] = rounded(typed * km);
                break;
            default:
                v[2] = rounded(typed / km);
                v[1] = rounded(v[2].real / sm);
                break;
        }
    } else {
        const Real6& us = factors().litresPerUs;
        const Real6& imperial = factors().litresPerImperial;
        switch (selected) {
            case 1:
                v[3] = rounded(typed * us);
                v[2] = rounded(v[3].real / imperial);
                break;
            case 2:
                v[3] = rounded(typed * imperial);
                v[1] = rounded(v[3].real / us);
                break;
            default:
                v[1] = rounded(typed / us);
                v[2] = rounded(typed / imperial);
                break;
        }
    }
    std::array<std::string, 3> out;
    for (int unit = 1; unit <= 3; ++unit) out[unit - 1] = numberText(v[unit]);
    if (selected == 1) out[0] = std::string(entry);
    return out;
}

}  // namespace convert
