// A DOS stamp turned into host time gives what mktime gives, in zones with
// and without summer time, for every day of some years and at odd hours;
// the hours of a change of offset, which mktime may read either way, aside.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "dos/Stamp.h"

namespace {

std::time_t byMktime(dos::Stamp s) {
    std::tm local{};
    local.tm_year = (s.date >> 9) + 80;
    local.tm_mon = ((s.date >> 5) & 0x0F) - 1;
    local.tm_mday = s.date & 0x1F;
    local.tm_hour = s.time >> 11;
    local.tm_min = (s.time >> 5) & 0x3F;
    local.tm_sec = (s.time & 0x1F) * 2;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class Zone {
  public:
    explicit Zone(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~Zone() {
        if (had_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    bool had_ = false;
    std::string old_;
};

TEST(Stamp, HostTimeIsWhatMktimeGives) {
    for (const char* zone :
         {"UTC", "America/New_York", "Europe/Berlin", "Australia/Lord_Howe", "Asia/Kolkata"}) {
        if (std::string(zone) != "UTC" &&
            !std::filesystem::exists(std::string("/usr/share/zoneinfo/") + zone))
            continue;
        Zone in(zone);
        SCOPED_TRACE(zone);
        for (int year : {1980, 1999, 2024, 2038, 2107})
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= 31; ++day)
                    for (int hour : {4, 12, 23}) {
                        dos::Stamp s{static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day),
                                     static_cast<uint16_t>(hour << 11 | 59 << 5 | 29)};
                        ASSERT_EQ(dos::hostTimeFromStamp(s), byMktime(s))
                            << year << "-" << month << "-" << day << " " << hour;
                    }
        // Fields out of their range (a stamp from a damaged directory entry)
        // are carried over as mktime carries them.
        for (uint16_t date : {uint16_t{0}, uint16_t{44 << 9 | 0 << 5 | 0}, uint16_t{0xFFFF}})
            for (uint16_t time : {uint16_t{0}, uint16_t{0xFFFF}})
                EXPECT_EQ(dos::hostTimeFromStamp({date, time}), byMktime({date, time}));
    }
}

}  // namespace
