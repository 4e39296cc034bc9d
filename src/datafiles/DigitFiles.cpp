#include "datafiles/DigitFiles.h"

#include "dos/HostPath.h"

namespace datafiles {

bool digitFileExists(char c) {
    return c >= '0' && c <= '9' && dos::fileExists(letterFilePath(c));
}

void scanAllWithDigits(const NavaidVisitor& visit) {
    scanAll(visit);
    for (char c = '0'; c <= '9'; ++c)
        if (digitFileExists(c)) scanLetter(c, visit);
}

}  // namespace datafiles
