// Turns font files of the system's packages into C++ data for the toolkit:
// bitmap fonts read with FreeType (PCF, gzip-compressed), and a Hershey
// stroked font (.jhf), which FreeType does not read.
//
//   kit_fontgen OUTPUT.cpp bitmap SYMBOL NAME FILE HEIGHT ASCENT ROWGAP INK
//                          ... stroked SYMBOL NAME FILE
//
// HEIGHT and ASCENT fix the cell; glyph rows outside it are cut. INK 1 spaces
// the characters by their ink (for a fixed-width source font), 0 keeps the
// font's own advances.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "kit_fontgen: %s\n", message.c_str());
    std::exit(1);
}

constexpr int kFirst = 32;
constexpr int kLast = 255;

void writeBitmapFont(std::ostream& out, FT_Library library, const std::string& symbol,
                     const std::string& name, const std::string& file, int height, int ascent,
                     int rowGap, bool inkSpacing) {
    FT_Face face;
    if (FT_New_Face(library, file.c_str(), 0, &face)) fail("cannot read " + file);
    if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0)) fail("no bitmap size in " + file);

    struct G {
        int advance = 0;
        int left = 0;
        std::vector<uint32_t> rows;
    };
    std::vector<G> glyphs;
    int fixedAdvance = 0;
    for (int c = kFirst; c <= kLast; ++c) {
        G g;
        g.rows.assign(height, 0);
        FT_UInt index = (c >= 127 && c < 160) ? 0 : FT_Get_Char_Index(face, c);
        if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
            FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            g.advance = static_cast<int>(slot->advance.x >> 6);
            g.left = slot->bitmap_left;
            if (bm.width > 32) fail("glyph wider than 32 pixels in " + file);
            for (unsigned r = 0; r < bm.rows; ++r) {
                int cellRow = ascent - slot->bitmap_top + static_cast<int>(r);
                if (cellRow < 0 || cellRow >= height) continue;
                const unsigned char* src = bm.buffer + r * bm.pitch;
                uint32_t bits = 0;
                for (unsigned x = 0; x < bm.width; ++x)
                    if (src[x / 8] & (0x80 >> (x % 8))) bits |= 0x80000000u >> x;
                g.rows[cellRow] = bits;
            }
        } else if (c == ' ') {
            g.advance = height / 3;
        }
        if (inkSpacing) {
            uint32_t ink = 0;
            for (uint32_t r : g.rows) ink |= r;
            if (ink == 0) {
                if (g.advance > 0) g.advance = std::max(2, g.advance - 1);
            } else {
                int lead = __builtin_clz(ink);
                int width = 32 - lead - __builtin_ctz(ink);
                for (uint32_t& r : g.rows) r <<= lead;
                g.left = 0;
                g.advance = width + 1;
            }
        }
        fixedAdvance = std::max(fixedAdvance, g.advance);
        glyphs.push_back(std::move(g));
    }

    out << "static const uint32_t " << symbol << "Rows[] = {\n";
    for (const G& g : glyphs) {
        out << "   ";
        for (uint32_t r : g.rows) out << " 0x" << std::hex << r << std::dec << "u,";
        out << "\n";
    }
    out << "};\nstatic const Glyph " << symbol << "Glyphs[] = {\n";
    for (size_t i = 0; i < glyphs.size(); ++i)
        out << "    {" << glyphs[i].advance << ", " << glyphs[i].left << ", " << i * height
            << "},\n";
    out << "};\nconst BitmapFont " << symbol << " = {\"" << name << "\", " << height << ", "
        << rowGap << ", " << fixedAdvance << ", " << kFirst << ", " << kLast << ", " << symbol
        << "Glyphs, " << symbol << "Rows};\n\n";
    FT_Done_Face(face);
}

// A Hershey font file: per glyph a 5-digit number, a 3-digit count of
// coordinate pairs (the first pair being the left and right limits), then
// the pairs as letters offset from 'R'; " R" lifts the pen. Long glyphs run
// on over several lines.
void writeStrokedFont(std::ostream& out, const std::string& symbol, const std::string& name,
                      const std::string& file) {
    std::ifstream in(file);
    if (!in) fail("cannot read " + file);
    std::string all;
    {
        std::stringstream ss;
        ss << in.rdbuf();
        for (char c : ss.str())
            if (c != '\n' && c != '\r') all += c;
    }
    struct G {
        int left, right;
        std::vector<int> points;
    };
    std::vector<G> glyphs;
    size_t pos = 0;
    while (pos + 8 <= all.size() && glyphs.size() < 95) {
        int count = std::atoi(all.substr(pos + 5, 3).c_str());
        pos += 8;
        if (count < 1 || pos + 2 * count > all.size()) fail("malformed glyph in " + file);
        G g;
        g.left = all[pos] - 'R';
        g.right = all[pos + 1] - 'R';
        for (int i = 1; i < count; ++i) {
            char a = all[pos + 2 * i], b = all[pos + 2 * i + 1];
            if (a == ' ' && b == 'R') {
                g.points.push_back(-128);
                g.points.push_back(0);
            } else {
                g.points.push_back(a - 'R');
                g.points.push_back(b - 'R');
            }
        }
        pos += 2 * count;
        glyphs.push_back(std::move(g));
    }
    if (glyphs.size() != 95) fail("expected the 95 ASCII glyphs in " + file);
    int top = 0, bottom = 0, capTop = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const auto& p = glyphs[i].points;
        for (size_t k = 0; k + 1 < p.size(); k += 2) {
            if (p[k] == -128) continue;
            top = std::min(top, p[k + 1]);
            bottom = std::max(bottom, p[k + 1]);
            if (i == 'H' - 32) capTop = std::min(capTop, p[k + 1]);
        }
    }
    out << "static const int8_t " << symbol << "Points[] = {\n";
    for (const G& g : glyphs) {
        out << "   ";
        for (int v : g.points) out << " " << v << ",";
        out << "\n";
    }
    out << "    0};\nstatic const StrokedGlyph " << symbol << "Glyphs[] = {\n";
    size_t first = 0;
    for (const G& g : glyphs) {
        out << "    {" << g.left << ", " << g.right << ", " << first << ", " << g.points.size() / 2
            << "},\n";
        first += g.points.size() / 2;
    }
    // In Hershey fonts the baseline of the capitals is at y = 9.
    out << "};\nconst StrokedFont " << symbol << " = {\"" << name << "\", " << top << ", " << bottom
        << ", " << capTop << ", 9, 32, 126, " << symbol << "Glyphs, " << symbol << "Points};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) fail("usage: kit_fontgen OUTPUT.cpp (bitmap ...|stroked ...)...");
    std::ostringstream out;
    out << "// Generated by kit_fontgen from the system's font packages; do not edit.\n"
        << "#include \"kit/BitmapFont.h\"\n\nnamespace kit {\n\n";
    FT_Library library;
    if (FT_Init_FreeType(&library)) fail("FreeType does not start");
    for (int i = 2; i < argc;) {
        std::string kind = argv[i];
        if (kind == "bitmap" && i + 7 < argc) {
            writeBitmapFont(out, library, argv[i + 1], argv[i + 2], argv[i + 3],
                            std::atoi(argv[i + 4]), std::atoi(argv[i + 5]), std::atoi(argv[i + 6]),
                            std::atoi(argv[i + 7]) != 0);
            i += 8;
        } else if (kind == "stroked" && i + 3 < argc) {
            writeStrokedFont(out, argv[i + 1], argv[i + 2], argv[i + 3]);
            i += 4;
        } else {
            fail("bad arguments at " + kind);
        }
    }
    FT_Done_FreeType(library);
    out << "}  // namespace kit\n";
    std::ofstream file(argv[1]);
    file << out.str();
    if (!file) fail(std::string("cannot write ") + argv[1]);
    return 0;
}
