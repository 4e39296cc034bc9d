// Writes and lists letter files from the command line, for scripted runs:
//   letterfile write FILE "ID|NAME|STATE" ...
//   letterfile list FILE        one "ID|NAME|STATE" line a record

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "datafiles/LetterFiles.h"
#include "dos/File.h"

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "write") == 0) {
        dos::File f = dos::File::create(argv[2]);
        for (int i = 3; i < argc; ++i) {
            std::string_view record(argv[i]);
            size_t a = record.find('|'), b = record.rfind('|');
            if (a == std::string_view::npos || a == b) {
                std::fprintf(stderr, "letterfile: bad record \"%s\"\n", argv[i]);
                return 1;
            }
            datafiles::NavaidRecord r{};
            r.id = record.substr(0, a);
            r.name = record.substr(a + 1, b - a - 1);
            r.state = record.substr(b + 1);
            r.navaidType = "A";
            f.write(&r, sizeof r);
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "list") == 0) {
        dos::File f = dos::File::open(argv[2], dos::File::Mode::Read);
        datafiles::NavaidReader reader(f);
        while (const datafiles::NavaidRecord* r = reader.next())
            std::printf("%s|%s|%s\n", r->id.str().c_str(), r->name.str().c_str(),
                        r->state.str().c_str());
        return 0;
    }
    std::fprintf(stderr, "usage: letterfile write FILE ID|NAME|STATE... | letterfile list FILE\n");
    return 1;
}
