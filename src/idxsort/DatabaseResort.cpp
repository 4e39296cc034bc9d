#include "idxsort/DatabaseResort.h"

#include <array>
#include <vector>

#include "datafiles/LetterFiles.h"
#include "dos/File.h"
#include "dos/HostPath.h"
#include "dos/RuntimeError.h"

namespace idxsort {
namespace {

using datafiles::kNavaidRecordSize;
using datafiles::NavaidRecord;

constexpr int kLetters = 26;

// A rebuilt file with a small write buffer of its own, so that 26 of them
// open together cost a bounded amount of memory whatever the database size.
class RebuiltFile {
  public:
    explicit RebuiltFile(char letter) : file_(dos::File::create(rebuiltFileName(letter))) {
        buffer_.reserve(kBufferRecords);
    }
    void append(const NavaidRecord& record) {
        buffer_.push_back(record);
        if (buffer_.size() == kBufferRecords) flush();
    }
    // Data and size on disk, then closed.
    void finish() {
        flush();
        file_.sync();
        file_.close();
    }

  private:
    static constexpr size_t kBufferRecords = 64;
    void flush() {
        if (buffer_.empty()) return;
        file_.write(buffer_.data(), buffer_.size() * kNavaidRecordSize);
        buffer_.clear();
    }
    dos::File file_;
    std::vector<NavaidRecord> buffer_;
};

}  // namespace

std::optional<char> sortingLetter(const NavaidRecord& record) {
    if (record.id.empty()) return std::nullopt;
    char c = record.id.view()[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return std::nullopt;
    return c;
}

std::string letterFileName(char letter) {
    return std::string(1, letter) + ".IDX";
}
std::string rebuiltFileName(char letter) {
    return std::string(1, letter) + ".IDT";
}

void resortDatabase(std::FILE* progress) {
    // Every letter file must be there before a byte is written.
    for (char s = 'A'; s <= 'Z'; ++s)
        if (!dos::fileExists(letterFileName(s)))
            dos::runtimeError(dos::kFileNotFound, "open", letterFileName(s));

    std::vector<RebuiltFile> rebuilt;
    rebuilt.reserve(kLetters);
    for (char t = 'A'; t <= 'Z'; ++t) rebuilt.emplace_back(t);

    for (char s = 'A'; s <= 'Z'; ++s) {
        std::fprintf(progress, "%c\n", s);
        std::fflush(progress);
        dos::File source = dos::File::open(letterFileName(s), dos::File::Mode::Read);
        datafiles::NavaidReader reader(source);
        while (const NavaidRecord* r = reader.next()) {
            std::optional<char> t = sortingLetter(*r);
            rebuilt[(t ? *t : s) - 'A'].append(*r);
        }
    }
    for (RebuiltFile& f : rebuilt) f.finish();

    // Each rename replaces its letter file in one step: a reader sees the
    // old file or the new one.
    for (char l = 'A'; l <= 'Z'; ++l) dos::renameFile(rebuiltFileName(l), letterFileName(l));
    dos::syncDirectoryOf(letterFileName('A'));
}

}  // namespace idxsort
