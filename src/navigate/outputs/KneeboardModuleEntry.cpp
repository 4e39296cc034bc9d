// The entry of the kneeboard module (kneeboard-pdf.so): the PDF writer with
// cairo, loaded only when a kneeboard is printed.

#include "navigate/outputs/Kneeboard.h"

extern "C" __attribute__((visibility("default"))) void* veltarisKneeboardWriter() {
    return reinterpret_cast<void*>(&navigate::writeKneeboard);
}
