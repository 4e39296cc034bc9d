#pragma once
// States, provinces and countries as the data names them, to the two-letter
// codes that a record's `state` holds.

#include <string>
#include <string_view>

namespace dbimport {

// A US state or territory, or a Canadian province or territory, given by its
// postal code or its name (any case) -> the postal code; anything else -> "".
std::string stateCode(std::string_view text);

// The postal code of a US state or territory ("NY", "PR"); of a Canadian
// province or territory ("ON").
bool isUsStateCode(std::string_view code);
bool isCanadianProvinceCode(std::string_view code);

// A country given by a two-letter code or (for a few) its English name -> the
// ISO code in upper case; other names -> the name in upper case.
std::string countryCode(std::string_view text);

std::string upper(std::string_view text);

}  // namespace dbimport
