#include "TwentySixPass.h"

#include <string>

#include "datafiles/LetterFiles.h"
#include "dos/File.h"

namespace idxsort_reference {
namespace {

char upperFirst(const datafiles::NavaidRecord& r) {
    if (r.id.empty()) return 0;
    char c = r.id.view()[0];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

std::string name(char letter, const char* ext) {
    return std::string(1, letter) + ext;
}

}  // namespace

void resortInTwentySixPasses(std::FILE* progress) {
    for (char t = 'A'; t <= 'Z'; ++t) {
        std::fprintf(progress, "%c\n", t);
        dos::File out = dos::File::create(name(t, ".IDT"));
        for (char s = 'A'; s <= 'Z'; ++s) {
            dos::File in = dos::File::open(name(s, ".IDX"), dos::File::Mode::Read);
            uint32_t n = datafiles::recordCount(in);
            for (uint32_t i = 0; i < n; ++i) {
                datafiles::NavaidRecord r = datafiles::readRecord(in, i);
                char c = upperFirst(r);
                bool isLetter = c >= 'A' && c <= 'Z';
                if ((isLetter && c == t) || (!isLetter && s == t)) out.write(&r, sizeof r);
            }
        }
        out.close();
    }
    for (char l = 'A'; l <= 'Z'; ++l) {
        dos::eraseFile(name(l, ".IDX"));
        dos::renameFile(name(l, ".IDT"), name(l, ".IDX"));
    }
}

}  // namespace idxsort_reference
