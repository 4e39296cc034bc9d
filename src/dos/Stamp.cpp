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

std::time_t hostTimeFromStamp(Stamp stamp) {
    std::tm local{};
    local.tm_year = (stamp.date >> 9) + 80;
    local.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
    local.tm_mday = stamp.date & 0x1F;
    local.tm_hour = stamp.time >> 11;
    local.tm_min = (stamp.time >> 5) & 0x3F;
    local.tm_sec = (stamp.time & 0x1F) * 2;
    local.tm_isdst = -1;
    return std::mktime(&local);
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
