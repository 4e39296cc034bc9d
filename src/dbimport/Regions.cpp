#include "dbimport/Regions.h"

#include <array>
#include <utility>

namespace dbimport {
namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// The United States first, then Canada.
constexpr size_t kUsStates = 56;
constexpr std::array<Entry, 69> kStates = {{
    {"AL", "ALABAMA"},
    {"AK", "ALASKA"},
    {"AZ", "ARIZONA"},
    {"AR", "ARKANSAS"},
    {"CA", "CALIFORNIA"},
    {"CO", "COLORADO"},
    {"CT", "CONNECTICUT"},
    {"DE", "DELAWARE"},
    {"DC", "DISTRICT OF COLUMBIA"},
    {"FL", "FLORIDA"},
    {"GA", "GEORGIA"},
    {"HI", "HAWAII"},
    {"ID", "IDAHO"},
    {"IL", "ILLINOIS"},
    {"IN", "INDIANA"},
    {"IA", "IOWA"},
    {"KS", "KANSAS"},
    {"KY", "KENTUCKY"},
    {"LA", "LOUISIANA"},
    {"ME", "MAINE"},
    {"MD", "MARYLAND"},
    {"MA", "MASSACHUSETTS"},
    {"MI", "MICHIGAN"},
    {"MN", "MINNESOTA"},
    {"MS", "MISSISSIPPI"},
    {"MO", "MISSOURI"},
    {"MT", "MONTANA"},
    {"NE", "NEBRASKA"},
    {"NV", "NEVADA"},
    {"NH", "NEW HAMPSHIRE"},
    {"NJ", "NEW JERSEY"},
    {"NM", "NEW MEXICO"},
    {"NY", "NEW YORK"},
    {"NC", "NORTH CAROLINA"},
    {"ND", "NORTH DAKOTA"},
    {"OH", "OHIO"},
    {"OK", "OKLAHOMA"},
    {"OR", "OREGON"},
    {"PA", "PENNSYLVANIA"},
    {"RI", "RHODE ISLAND"},
    {"SC", "SOUTH CAROLINA"},
    {"SD", "SOUTH DAKOTA"},
    {"TN", "TENNESSEE"},
    {"TX", "TEXAS"},
    {"UT", "UTAH"},
    {"VT", "VERMONT"},
    {"VA", "VIRGINIA"},
    {"WA", "WASHINGTON"},
    {"WV", "WEST VIRGINIA"},
    {"WI", "WISCONSIN"},
    {"WY", "WYOMING"},
    {"PR", "PUERTO RICO"},
    {"VI", "VIRGIN ISLANDS"},
    {"GU", "GUAM"},
    {"AS", "AMERICAN SAMOA"},
    {"MP", "NORTHERN MARIANA ISLANDS"},
    {"AB", "ALBERTA"},
    {"BC", "BRITISH COLUMBIA"},
    {"MB", "MANITOBA"},
    {"NB", "NEW BRUNSWICK"},
    {"NL", "NEWFOUNDLAND AND LABRADOR"},
    {"NS", "NOVA SCOTIA"},
    {"NT", "NORTHWEST TERRITORIES"},
    {"NU", "NUNAVUT"},
    {"ON", "ONTARIO"},
    {"PE", "PRINCE EDWARD ISLAND"},
    {"QC", "QUEBEC"},
    {"SK", "SASKATCHEWAN"},
    {"YT", "YUKON"},
}};
static_assert(kStates[kUsStates - 1].first == "MP" && kStates[kUsStates].first == "AB");

constexpr std::array<Entry, 6> kCountries = {{
    {"US", "UNITED STATES"},
    {"US", "UNITED STATES OF AMERICA"},
    {"US", "USA"},
    {"CA", "CANADA"},
    {"GB", "UNITED KINGDOM"},
    {"DE", "GERMANY"},
}};

}  // namespace

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string stateCode(std::string_view text) {
    std::string u = upper(text);
    for (const auto& [code, name] : kStates)
        if (u == code || u == name) return std::string(code);
    return {};
}

bool isUsStateCode(std::string_view code) {
    for (size_t i = 0; i < kUsStates; ++i)
        if (kStates[i].first == code) return true;
    return false;
}

bool isCanadianProvinceCode(std::string_view code) {
    for (size_t i = kUsStates; i < kStates.size(); ++i)
        if (kStates[i].first == code) return true;
    return false;
}

std::string countryCode(std::string_view text) {
    std::string u = upper(text);
    if (u.size() == 2) return u;
    for (const auto& [code, name] : kCountries)
        if (u == name) return std::string(code);
    return u;
}

}  // namespace dbimport
