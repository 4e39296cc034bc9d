#include "PassPerFile.h"

#include <string>
#include <vector>

#include "datafiles/LetterFiles.h"
#include "dos/File.h"
#include "dos/HostPath.h"

namespace idxsort_reference {
namespace {

char upperFirst(const datafiles::NavaidRecord& r) {
    if (r.id.empty()) return 0;
    char c = r.id.view()[0];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool hasFileOfItsOwn(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string name(char c, const char* ext) {
    return std::string(1, c) + ext;
}

}  // namespace

void resortWithPassPerFile(std::FILE* progress) {
    std::vector<char> sources;
    for (char c = 'A'; c <= 'Z'; ++c) sources.push_back(c);
    for (char c = '0'; c <= '9'; ++c)
        if (dos::fileExists(name(c, ".IDX"))) sources.push_back(c);
    // A digit is a target when its file exists or one of its records does.
    std::vector<char> targets = sources;
    for (char d = '0'; d <= '9'; ++d) {
        if (dos::fileExists(name(d, ".IDX"))) continue;
        bool needed = false;
        for (char s : sources) {
            dos::File in = dos::File::open(name(s, ".IDX"), dos::File::Mode::Read);
            for (uint32_t i = 0; i < datafiles::recordCount(in) && !needed; ++i)
                needed = upperFirst(datafiles::readRecord(in, i)) == d;
        }
        if (needed) targets.push_back(d);
    }
    for (char t : targets) {
        std::fprintf(progress, "%c\n", t);
        dos::File out = dos::File::create(name(t, ".IDT"));
        for (char s : sources) {
            dos::File in = dos::File::open(name(s, ".IDX"), dos::File::Mode::Read);
            uint32_t n = datafiles::recordCount(in);
            for (uint32_t i = 0; i < n; ++i) {
                datafiles::NavaidRecord r = datafiles::readRecord(in, i);
                char c = upperFirst(r);
                if ((hasFileOfItsOwn(c) && c == t) || (!hasFileOfItsOwn(c) && s == t))
                    out.write(&r, sizeof r);
            }
        }
        out.close();
    }
    for (char t : targets) {
        dos::eraseIfExists(name(t, ".IDX"));
        dos::renameFile(name(t, ".IDT"), name(t, ".IDX"));
    }
}

}  // namespace idxsort_reference
