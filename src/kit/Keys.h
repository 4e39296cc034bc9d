#pragma once
// Keys reach the programs as BIOS scan codes with shift states, and as
// characters for typing.

namespace kit {

enum ShiftState : int { kRightShift = 1, kLeftShift = 2, kCtrl = 4, kAlt = 8 };

enum ScanCode : int {
    kScanEsc = 1,
    kScanBackspace = 14,
    kScanTab = 15,
    kScanEnter = 28,
    kScanF1 = 59,  // F1..F10 are 59..68
    kScanHome = 71,
    kScanUp = 72,
    kScanPgUp = 73,
    kScanLeft = 75,
    kScanRight = 77,
    kScanEnd = 79,
    kScanDown = 80,
    kScanPgDn = 81,
    kScanIns = 82,
    kScanDel = 83,
};

// The scan code of the key that types a character on a US keyboard (0 when
// none), and whether it needs a shift.
int ScanCodeOfChar(char c);
bool CharNeedsShift(char c);
// The scan code of a letter key A..Z.
int ScanCodeOfLetter(char letter);

}  // namespace kit
