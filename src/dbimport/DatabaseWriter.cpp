#include "dbimport/DatabaseWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "datafiles/DatabaseCommit.h"
#include "datafiles/DatabaseLock.h"
#include "dos/EntryKind.h"
#include "dos/Program.h"
#include "dos/File.h"
#include "dos/HostPath.h"
#include "dos/RuntimeError.h"

namespace dbimport {

namespace {

bool sameBytes(const std::string& dosName, const std::vector<datafiles::NavaidRecord>& records) {
    if (dos::entryKind(dosName) != dos::EntryKind::Regular) return false;
    dos::File f = dos::File::openPlain(dosName, dos::File::Mode::Read);
    if (f.size() != records.size() * datafiles::kNavaidRecordSize) return false;
    std::vector<datafiles::NavaidRecord> old(records.size());
    if (!old.empty()) f.read(old.data(), old.size() * sizeof(old[0]));
    return old.empty() || std::memcmp(old.data(), records.data(), old.size() * sizeof(old[0])) == 0;
}

}  // namespace

// The staging directory of this run: removed whenever the run ends without
// a commit, also by a run-time error; left alone once the commit's journal
// stands, as the files in it are then the database.
struct DatabaseWriter::Cleanup {
    std::string path;
    std::string target;
    const datafiles::DatabaseCommit* commit = nullptr;
    static void run(void* self) {
        auto* c = static_cast<Cleanup*>(self);
        if (c->commit && c->commit->journalStands()) {
            dos::setRuntimeErrorNote(
                "dbimport: the import is committed; the next program to open " + c->target +
                " finishes moving its files in");
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(c->path, ec);
    }
};

namespace {

constexpr std::string_view kStagingPrefix = ".dbimport-";

// Staging directories of runs that were killed before their commit.
void removeStaleStaging(const std::string& target) {
    std::vector<std::string> names;
    dos::listDirectory(target, names);
    for (const std::string& name : names) {
        if (name.rfind(kStagingPrefix, 0) != 0) continue;
        std::string number = name.substr(kStagingPrefix.size());
        if (number.empty() || number.size() > 9 ||
            number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        int pid = std::stoi(number);
        if (pid == dos::currentProcessId() || !dos::processRunning(pid))
            dos::removeDirectoryWithFiles(target + "/" + name);
    }
    dos::eraseIfExists(target + "/" + std::string(datafiles::kCommitJournalDraftName));
}

}  // namespace

DatabaseWriter::DatabaseWriter(std::string targetDir,
                               std::function<void(const std::string&)> message)
    : targetDir_(std::move(targetDir)), message_(std::move(message)) {
    target_ = targetDir_;
    while (target_.size() > 1 && target_.back() == '/') target_.pop_back();
}

DatabaseWriter::~DatabaseWriter() {
    if (!cleanup_) return;
    dos::removeExitCleanup(&Cleanup::run, cleanup_.get());
    Cleanup::run(cleanup_.get());
}

bool DatabaseWriter::holdsDatabase(const std::string& targetDir) {
    std::string target = targetDir;
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    if (!dos::directoryExists(target)) return false;
    datafiles::completeInterruptedCommit(target + "/");
    for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
        if (dos::fileExists(target + "/" + c + ".IDX")) return true;
    return false;
}

bool DatabaseWriter::open() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string host = dos::hostPath(target_);
    if (fs::exists(host, ec) && !fs::is_directory(host, ec)) {
        message_(targetDir_ + ": exists and is not a directory");
        return false;
    }
    if (!fs::exists(host, ec)) {
        fs::create_directories(host, ec);
        if (ec) {
            message_(targetDir_ + ": cannot create the directory (" + ec.message() + ")");
            return false;
        }
    }
    // From here to the commit this is the database's one writer.
    lock_ = std::make_unique<datafiles::DatabaseLock>(target_ + "/",
                                                      datafiles::LockKind::Exclusive);
    // An import stopped in its commit is finished, and what killed runs
    // left before theirs is removed, before anything is compared or written.
    datafiles::completeInterruptedCommit(target_ + "/");
    removeStaleStaging(target_);
    // Every letter file's place holds a plain file or nothing: anything else
    // would stop the commit half-way, so it is refused before anything is
    // written.
    for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        std::string name = target_ + "/" + c + ".IDX";
        dos::EntryKind kind = dos::entryKind(name);
        if (kind != dos::EntryKind::Regular && kind != dos::EntryKind::Missing) {
            message_(dos::hostPath(name) + ": " + std::string(dos::entryKindText(kind)) +
                     " stands where a letter file goes; remove it or choose another target");
            return false;
        }
    }
    auto cleanup = std::make_unique<Cleanup>();
    staging_ = std::string(kStagingPrefix) + std::to_string(dos::currentProcessId());
    cleanup->path = host + "/" + staging_;
    cleanup->target = targetDir_;
    fs::remove_all(cleanup->path, ec);
    if (!fs::create_directory(cleanup->path, ec)) {
        message_(targetDir_ + ": cannot write there (" + ec.message() + ")");
        return false;
    }
    cleanup_ = std::move(cleanup);
    dos::addExitCleanup(&Cleanup::run, cleanup_.get());
    return true;
}

void DatabaseWriter::write(char letter, const std::vector<datafiles::NavaidRecord>& records) {
    std::string name = std::string(1, letter) + ".IDX";
    written_.push_back(letter);
    // A letter file whose bytes would not change keeps its file and so its
    // date stamp, by which DBMERGE skips letters that did not change.
    if (sameBytes(target_ + "/" + name, records)) return;
    // A failed write names the letter file that it was for.
    dos::File f = dos::File::create(target_ + "/" + staging_ + "/" + name, target_ + "/" + name);
    // The records are the file's bytes: one write a file.
    f.write(records.data(), records.size() * datafiles::kNavaidRecordSize);
    // On disk before the commit, which waits for all of them together.
    f.startWriteBack();
    f.close();
    changed_.push_back(letter);
}

void DatabaseWriter::commit() {
    // Everything is written: the files move in together, each replacing its
    // old one, with the digit files of an earlier import that this one does
    // not have erased.
    datafiles::DatabaseCommit commit(target_ + "/");
    for (char letter : changed_) {
        std::string name = std::string(1, letter) + ".IDX";
        dos::File::open(target_ + "/" + staging_ + "/" + name, dos::File::Mode::Read).sync();
        commit.rename(staging_ + "/" + name, name);
    }
    for (char c = '0'; c <= '9'; ++c) {
        std::string name = std::string(1, c) + ".IDX";
        if (std::find(written_.begin(), written_.end(), c) == written_.end() &&
            dos::fileExists(target_ + "/" + name))
            commit.erase(name);
    }
    commit.removeDirectory(staging_);
    cleanup_->commit = &commit;
    commit.commit();
    cleanup_->commit = nullptr;
}

bool writeDatabase(const std::string& targetDir, const LetterFiles& files,
                   const std::function<void(const std::string&)>& message) {
    DatabaseWriter writer(targetDir, message);
    if (!writer.open()) return false;
    for (const auto& [letter, records] : files.files) writer.write(letter, records);
    writer.commit();
    return true;
}

}  // namespace dbimport
