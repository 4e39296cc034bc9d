// writeKneeboard as the program sees it: the writer lives in the kneeboard
// module (kneeboard-pdf.so, with cairo and fontconfig) in
// VELTARIS_MODULE_DIR, loaded at the first kneeboard, so that the program's
// other paths start without those libraries. The module takes the rest of
// the program's functions from the program, which exports them.

#include "dos/Module.h"
#include "navigate/outputs/Kneeboard.h"

namespace navigate {

KneeboardResult writeKneeboard(std::string_view fileName, const Route& route, const NavLog& log,
                               const datafiles::AircraftRecord& aircraft,
                               const KneeboardUnits& units, const Balance* balance) {
    using Writer = decltype(&writeKneeboard);
    std::string error;
    using Entry = void* (*)();
    auto entry = reinterpret_cast<Entry>(
        dos::moduleSymbol("kneeboard-pdf.so", "veltarisKneeboardWriter", error));
    if (!entry) return {false, 0, error};
    return reinterpret_cast<Writer>(entry())(fileName, route, log, aircraft, units, balance);
}

}  // namespace navigate
