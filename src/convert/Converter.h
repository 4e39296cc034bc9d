#pragma once
// The distance and fuel converter (CONVERT): a window with a keypad, three
// unit displays, "Calculate", and "DISTANCE" / "FUEL" to choose the group.
// It stays open as an ordinary window until its close box ends it; the
// main buttons stay usable meanwhile.

namespace convert {

// Opens the converter afresh (one already open is closed first).
void openConverter();

// For tests and benchmarks: whether one is open, and closing it as its
// close box does.
bool converterOpen();
void closeConverter();

}  // namespace convert
