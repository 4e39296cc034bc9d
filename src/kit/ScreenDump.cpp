// The dump of the graphics screen.

#include "kit/ScreenDump.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "kit/Events.h"
#include "kit/KitState.h"

namespace kit {

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {  // Latin-1 to UTF-8
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out + "\"";
}

struct ChildRecord {
    int result;
    std::string program;
};

// The children started since the previous dump.
std::vector<ChildRecord>& childrenStarted() {
    static std::vector<ChildRecord>* list = new std::vector<ChildRecord>;
    return *list;
}

// A host path is bytes, not Latin-1 text: only quotes and backslashes are escaped.
std::string quotedPath(std::string_view path) {
    std::string out = "\"";
    for (char c : path) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

void NoteChildProgram(int result, std::string_view program) {
    childrenStarted().push_back({result, std::string(program)});
}

std::string screenDump() {
    KitState& s = state();
    std::ostringstream out;
    out << "screen " << s.width << " " << s.height << "\n";
    const Rect& l = s.mouseLimits;
    out << "mouse " << s.mouseX << " " << s.mouseY << " limits " << l.x1 << " " << l.y1 << " "
        << l.x2 << " " << l.y2 << " " << (MouseVisible() ? "visible" : "hidden") << "\n";
    for (const Frame* f : s.frames) {
        const Rect& r = f->rect;
        out << "frame " << r.x1 << " " << r.y1 << " " << r.x2 << " " << r.y2 << "\n";
        for (const TextItem& t : f->texts)
            out << "  text " << t.x + r.x1 << " " << t.y + r.y1 << " " << t.colour << " "
                << quoted(t.text) << "\n";
        for (const ClickArea* a : f->areas)
            if (a->kind == AreaKind::Button) {
                Rect b = a->rect.moved(r.x1, r.y1);
                out << "  button " << b.x1 << " " << b.y1 << " " << b.x2 << " " << b.y2 << " "
                    << quoted(a->caption) << "\n";
            }
        for (const ClickArea* a : f->areas)
            if (a->kind == AreaKind::TextInput) {
                Rect b = a->rect.moved(r.x1, r.y1);
                const TextInputState& in = *a->input;
                const std::string& text = in.options.text ? *in.options.text : in.ownText;
                out << "  field " << b.x1 << " " << b.y1 << " " << b.x2 << " " << b.y2 << " "
                    << quoted(text) << "\n";
            }
    }
    for (const SoundRecord& r : s.sounds) out << "beep " << r.hz << " " << r.ms << "\n";
    s.sounds.clear();
    for (const ChildRecord& c : childrenStarted())
        out << "child " << c.result << " " << quotedPath(c.program) << "\n";
    childrenStarted().clear();
    return out.str();
}

bool writeDump(const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << screenDump();
    file.close();
    return static_cast<bool>(file);
}

}  // namespace kit
