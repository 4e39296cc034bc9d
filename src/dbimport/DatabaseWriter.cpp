#include "dbimport/DatabaseWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "dos/File.h"
#include "dos/HostPath.h"
#include "dos/RuntimeError.h"

namespace dbimport {

namespace {

bool sameBytes(const std::string& dosName, const std::vector<datafiles::NavaidRecord>& records) {
    if (!dos::fileExists(dosName) || dos::directoryExists(dosName)) return false;
    dos::File f = dos::File::open(dosName, dos::File::Mode::Read);
    if (f.size() != records.size() * datafiles::kNavaidRecordSize) return false;
    std::vector<datafiles::NavaidRecord> old(records.size());
    if (!old.empty()) f.read(old.data(), old.size() * sizeof(old[0]));
    return old.empty() || std::memcmp(old.data(), records.data(), old.size() * sizeof(old[0])) == 0;
}

}  // namespace

struct DatabaseWriter::Cleanup {
    std::string path;
    static void run(void* self) {
        std::error_code ec;
        std::filesystem::remove_all(static_cast<Cleanup*>(self)->path, ec);
    }
};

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
    auto cleanup = std::make_unique<Cleanup>();
    cleanup->path = host + "/.dbimport-" + std::to_string(::getpid());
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
    dos::File f = dos::File::create(cleanup_->path + "/" + name);
    // The records are the file's bytes: one write a file.
    f.write(records.data(), records.size() * datafiles::kNavaidRecordSize);
    f.sync();
    changed_.push_back(letter);
}

void DatabaseWriter::commit() {
    // Everything is written: move the files in, each replacing its old one.
    for (char letter : changed_) {
        std::string name = std::string(1, letter) + ".IDX";
        dos::renameFile(cleanup_->path + "/" + name, target_ + "/" + name);
    }
    // Files of digits from an earlier import that this one does not have.
    for (char c = '0'; c <= '9'; ++c) {
        if (std::find(written_.begin(), written_.end(), c) == written_.end())
            dos::eraseIfExists(target_ + "/" + std::string(1, c) + ".IDX");
    }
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
