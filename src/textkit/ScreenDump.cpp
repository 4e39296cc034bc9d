#include "textkit/ScreenDump.h"

#include <cstdio>

#include "textkit/CodePage437.h"

namespace textkit {

std::string rowText(const Screen& screen, int row) {
    std::string text;
    for (int col = 1; col <= kColumns; ++col)
        appendUtf8(text, unicodeOf(screen.cell(col, row).character));
    return text;
}

std::string textDump(const Screen& screen, const Pointer& pointer) {
    std::string out = "screen 80 25\n";
    out += "mouse " + std::to_string(pointer.column) + " " + std::to_string(pointer.row) +
           (pointer.visible ? " visible\n" : " hidden\n");
    for (int row = 1; row <= kRows; ++row) {
        out += "row " + std::to_string(row) + " \"";
        for (char c : rowText(screen, row)) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += "\"\n";
    }
    for (int row = 1; row <= kRows; ++row) {
        out += "attr " + std::to_string(row) + " \"";
        for (int col = 1; col <= kColumns; ++col) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", screen.cell(col, row).attribute);
            out += hex;
        }
        out += "\"\n";
    }
    return out;
}

}  // namespace textkit
