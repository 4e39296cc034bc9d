#include "dos/Version.h"

#include <cstdio>

#include "dos/ProjectVersion.h"

namespace dos {

const char* projectVersion() {
    return VELTARIS_VERSION;
}

void printVersion(const char* program) {
    std::printf("%s %s\n", program, VELTARIS_VERSION);
}

}  // namespace dos
