#pragma once
// The upper-case copy used wherever texts are compared in upper case: the
// letters a to z become A to Z and every other character stays as it is.

#include "dos/HostPath.h"

namespace datafiles {

using dos::upperCase;

}  // namespace datafiles
