#include "idxsort/DatabaseResort.h"

#include <array>
#include <memory>
#include <vector>

#include "datafiles/DatabaseCommit.h"
#include "datafiles/DatabaseLock.h"
#include "datafiles/LetterFiles.h"
#include "dos/File.h"
#include "dos/HostPath.h"
#include "dos/RuntimeError.h"

namespace idxsort {
namespace {

using datafiles::kNavaidRecordSize;
using datafiles::NavaidRecord;

// The files in the order they are read: A to Z, then 0 to 9.
constexpr int kFiles = 36;
char fileCharacter(int index) {
    return static_cast<char>(index < 26 ? 'A' + index : '0' + (index - 26));
}
int fileIndex(char c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' : 26 + (c - '0');
}

// A rebuilt file with a small write buffer of its own, so that all of them
// open together cost a bounded amount of memory whatever the database size.
class RebuiltFile {
  public:
    explicit RebuiltFile(char c) : file_(dos::File::create(rebuiltFileName(c))) {
        buffer_.reserve(kBufferRecords);
    }
    void append(const NavaidRecord& record) {
        buffer_.push_back(record);
        if (buffer_.size() == kBufferRecords) flush();
    }
    // The buffer written and the write-back started, so that the files go
    // to disk side by side.
    void startWriteBack() {
        flush();
        file_.startWriteBack();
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

// The rebuilt files made so far; unless the commit's journal stands, a
// run-time error on the way removes them, so that a full disk is freed again.
struct RebuiltFiles {
    std::array<std::unique_ptr<RebuiltFile>, kFiles> files;
    const datafiles::DatabaseCommit* commit = nullptr;

    RebuiltFile& of(char c) {
        auto& f = files[static_cast<size_t>(fileIndex(c))];
        if (!f) f = std::make_unique<RebuiltFile>(c);
        return *f;
    }
    static void removeUncommitted(void* self) {
        auto* r = static_cast<RebuiltFiles*>(self);
        if (r->commit && r->commit->journalStands()) return;
        for (int i = 0; i < kFiles; ++i)
            if (r->files[static_cast<size_t>(i)])
                dos::eraseQuietly(rebuiltFileName(fileCharacter(i)));
    }
};

}  // namespace

std::optional<char> sortingCharacter(const NavaidRecord& record) {
    if (record.id.empty()) return std::nullopt;
    char c = record.id.view()[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    return std::nullopt;
}

std::string letterFileName(char c) {
    return std::string(1, c) + ".IDX";
}
std::string rebuiltFileName(char c) {
    return std::string(1, c) + ".IDT";
}

void resortDatabase(std::FILE* progress) {
    // The whole run is one write: no other program writes the database, or
    // reads several of its files, meanwhile.
    datafiles::DatabaseLock lock("", datafiles::LockKind::Exclusive);
    // A re-sort stopped in its commit is finished first; rebuilt files of a
    // run stopped before it are of no use.
    datafiles::completeInterruptedCommit("");
    dos::eraseIfExists(datafiles::kCommitJournalDraftName);
    for (int i = 0; i < kFiles; ++i) dos::eraseIfExists(rebuiltFileName(fileCharacter(i)));

    // Every letter file must be there, and be a plain file, before a byte
    // is written.
    for (char s = 'A'; s <= 'Z'; ++s)
        if (!dos::fileExists(letterFileName(s)))
            dos::runtimeError(dos::kFileNotFound, "open", letterFileName(s));
    std::vector<char> sources;
    for (int i = 0; i < kFiles; ++i)
        if (i < 26 || dos::fileExists(letterFileName(fileCharacter(i))))
            sources.push_back(fileCharacter(i));
    for (char s : sources) dos::File::openPlain(letterFileName(s), dos::File::Mode::Read);

    datafiles::DatabaseCommit commit("");
    RebuiltFiles rebuilt;
    rebuilt.commit = &commit;
    dos::addExitCleanup(&RebuiltFiles::removeUncommitted, &rebuilt);
    // Every source has a rebuilt file, even an empty one: it replaces the
    // source's letter file.
    for (char s : sources) rebuilt.of(s);

    for (char s : sources) {
        std::fprintf(progress, "%c\n", s);
        std::fflush(progress);
        dos::File source = dos::File::openPlain(letterFileName(s), dos::File::Mode::Read);
        datafiles::NavaidReader reader(source);
        while (const NavaidRecord* r = reader.next()) {
            std::optional<char> t = sortingCharacter(*r);
            rebuilt.of(t ? *t : s).append(*r);
        }
    }
    for (auto& file : rebuilt.files)
        if (file) file->startWriteBack();
    for (int i = 0; i < kFiles; ++i) {
        if (!rebuilt.files[static_cast<size_t>(i)]) continue;
        rebuilt.files[static_cast<size_t>(i)]->finish();
        commit.rename(rebuiltFileName(fileCharacter(i)), letterFileName(fileCharacter(i)));
    }
    commit.commit();
    dos::removeExitCleanup(&RebuiltFiles::removeUncommitted, &rebuilt);
}

}  // namespace idxsort
