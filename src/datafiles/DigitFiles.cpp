#include "datafiles/DigitFiles.h"

#include "datafiles/DatabaseLock.h"
#include "datafiles/Settings.h"
#include "dos/HostPath.h"

namespace datafiles {

bool digitFileExists(char c) {
    return c >= '0' && c <= '9' && dos::fileExists(letterFilePath(c));
}

void scanAllWithDigits(const NavaidVisitor& visit) {
    // One shared hold over all the files, so that no writer commits between
    // the letters and the digits.
    DatabaseLock lock(dataPath(), LockKind::Shared);
    scanAll(visit);
    for (char c = '0'; c <= '9'; ++c)
        if (digitFileExists(c)) scanLetter(c, visit);
}

}  // namespace datafiles
