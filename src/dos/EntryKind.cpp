#include "dos/EntryKind.h"

#include <sys/stat.h>

#include <string>

#include "dos/HostPath.h"

namespace dos {

EntryKind entryKind(std::string_view dosName) {
    if (dosName.empty()) return EntryKind::Missing;
    std::string path = hostPath(dosName);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return EntryKind::Missing;
    if (S_ISREG(st.st_mode)) return EntryKind::Regular;
    if (S_ISDIR(st.st_mode)) return EntryKind::Directory;
    if (S_ISLNK(st.st_mode)) return EntryKind::SymbolicLink;
    if (S_ISFIFO(st.st_mode)) return EntryKind::Fifo;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return EntryKind::Device;
    return EntryKind::Other;
}

std::string_view entryKindText(EntryKind kind) {
    switch (kind) {
        case EntryKind::Directory:
            return "a directory";
        case EntryKind::SymbolicLink:
            return "a symbolic link";
        case EntryKind::Fifo:
            return "a FIFO";
        case EntryKind::Device:
            return "a device";
        case EntryKind::Other:
            return "a socket";
        case EntryKind::Missing:
        case EntryKind::Regular:
            break;
    }
    return {};
}

}  // namespace dos
