#include "dos/Stamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "dos/HostPath.h"
#include "dos/RuntimeError.h"

namespace dos {

Stamp stampFromHostTime(std::time_t t) {
    std::tm local{};
    ::localtime_r(&t, &local);
    int year = local.tm_year + 1900;
    if (year < 1980) return {static_cast<uint16_t>(1 << 5 | 1), 0};  // 1980-01-01 00:00
    if (year > 2107) year = 2107;
    Stamp s;
    s.date = static_cast<uint16_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    s.time = static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2);
    return s;
}

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar; the
// month may lie outside 1 to 12 and the day outside the month, as mktime
// allows.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    year += (month - 1 >= 0 ? month - 1 : month - 12) / 12;
    month = ((month - 1) % 12 + 12) % 12 + 1;
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

// The local time read as if it were universal time, less the zone's offset
// at that moment (looked for twice, for a time near a change of offset):
// mktime's answer without mktime, which reads the zone again on every call.
std::time_t hostTimeFromStamp(Stamp stamp) {
    const int64_t asUniversal =
        daysFromCivil(1980 + (stamp.date >> 9), (stamp.date >> 5) & 0x0F, stamp.date & 0x1F) *
            86400 +
        (stamp.time >> 11) * 3600 + ((stamp.time >> 5) & 0x3F) * 60 + (stamp.time & 0x1F) * 2;
    auto t = static_cast<std::time_t>(asUniversal);
    for (int i = 0; i < 2; ++i) {
        std::tm local{};
        ::localtime_r(&t, &local);
        t = static_cast<std::time_t>(asUniversal - local.tm_gmtoff);
    }
    return t;
}

Stamp fileStamp(std::string_view dosName) {
    std::string path = hostPath(dosName);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) runtimeErrorFromErrno(errno, false, "stamp of", dosName);
    return stampFromHostTime(st.st_mtim.tv_sec);
}

namespace {

struct timespec modificationTime(std::string_view dosName) {
    std::string path = hostPath(dosName);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) runtimeErrorFromErrno(errno, false, "stamp of", dosName);
    return st.st_mtim;
}

}  // namespace

bool writtenBefore(std::string_view firstDosName, std::string_view secondDosName) {
    const struct timespec a = modificationTime(firstDosName), b = modificationTime(secondDosName);
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

void setFileStamp(std::string_view dosName, Stamp stamp) {
    std::string path = hostPath(dosName);
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = hostTimeFromStamp(stamp);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        runtimeErrorFromErrno(errno, true, "set stamp of", dosName);
}

}  // namespace dos
