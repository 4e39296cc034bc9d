#include "datafiles/LetterFiles.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "datafiles/DatabaseCommit.h"
#include "datafiles/DatabaseLock.h"
#include "datafiles/Settings.h"
#include "datafiles/UpperCase.h"
#include "dos/HostPath.h"
#include "dos/MappedFile.h"
#include "dos/RuntimeError.h"

namespace datafiles {
namespace {

// A re-sort or an import stopped in the middle of its commit is finished
// before anything of the database is read or written.
void finishInterruptedCommit() {
    completeInterruptedCommit(dataPath());
}

// Runs a scan of one letter file and stops at the first match.
template <typename Match>
std::optional<uint32_t> findFirst(dos::File& file, NavaidRecord* found, Match match) {
    NavaidReader reader(file);
    while (const NavaidRecord* r = reader.next()) {
        if (match(*r)) {
            if (found) *found = *r;
            return reader.position();
        }
    }
    return std::nullopt;
}

template <typename Match>
std::optional<uint32_t> findInLetterOf(std::string_view key, NavaidRecord* found, Match match) {
    std::optional<char> c = letterOfId(key);
    if (!c) return std::nullopt;
    dos::File file = openForScan(*c);
    return findFirst(file, found, match);
}

}  // namespace

bool databasePresent() {
    finishInterruptedCommit();
    for (char c : {'N', 'S', 'T', 'M'})
        if (dos::fileExists(letterFilePath(c))) return true;
    return false;
}

std::string letterFilePath(char c) {
    std::string path = dataPath();
    path += c;
    path += ".IDX";
    return path;
}

bool isLetterFileCharacter(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 32 && u != 127 && c != '/' && c != '\\';
}

std::optional<char> letterOfId(std::string_view id) {
    if (id.empty() || !isLetterFileCharacter(id[0])) return std::nullopt;
    return id[0];
}

namespace {

// openForScan once the database is known to be committed.
dos::File openCommittedForScan(const std::string& name) {
    if (dos::fileExists(name)) return dos::File::openPlain(name, dos::File::Mode::Read);
    return dos::File::openOrCreatePlain(name);
}

}  // namespace

dos::File openForScan(char c) {
    std::string name = letterFilePath(c);
    if (!isLetterFileCharacter(c)) dos::runtimeError(dos::kPathNotFound, "open", name);
    finishInterruptedCommit();
    return openCommittedForScan(name);
}

dos::File openForEdit(char c) {
    std::string name = letterFilePath(c);
    if (!isLetterFileCharacter(c)) dos::runtimeError(dos::kPathNotFound, "open", name);
    finishInterruptedCommit();
    return dos::File::openOrCreatePlain(name);
}

uint32_t recordCount(const dos::File& file) {
    return static_cast<uint32_t>(file.size() / kNavaidRecordSize);
}

NavaidRecord readRecord(dos::File& file, uint32_t position) {
    NavaidRecord record;
    file.seek(uint64_t{position} * kNavaidRecordSize);
    file.read(&record, sizeof record);
    return record;
}

namespace {

// Blocks are kept for the next reader: a scan of the alphabet makes 26
// readers, and a fresh block each time would cost more than the reading.
// (The programs are single-threaded.)
std::vector<std::unique_ptr<unsigned char[]>>& spareBlocks() {
    static std::vector<std::unique_ptr<unsigned char[]>> blocks;
    return blocks;
}

}  // namespace

NavaidReader::NavaidReader(dos::File& file) : file_(file), count_(recordCount(file)) {
    auto& spare = spareBlocks();
    if (spare.empty()) {
        block_ = new unsigned char[kBlockRecords * kNavaidRecordSize];
    } else {
        block_ = spare.back().release();
        spare.pop_back();
    }
}

NavaidReader::~NavaidReader() {
    spareBlocks().emplace_back(block_);
}

bool NavaidReader::refill() {
    if (next_ >= count_) return false;
    size_t want = std::min<size_t>(kBlockRecords, count_ - next_);
    file_.seek(uint64_t{next_} * kNavaidRecordSize);
    size_t got = file_.readSome(block_, want * kNavaidRecordSize);
    filled_ = got / kNavaidRecordSize;
    inBlock_ = 0;
    if (filled_ == 0) {  // the file shrank under us: stop at what is there
        count_ = next_;
        return false;
    }
    return true;
}

// The bytes are records: the type is plain bytes of alignment 1.
const NavaidRecord* NavaidReader::next() {
    if (inBlock_ == filled_ && !refill()) return nullptr;
    ++next_;
    return reinterpret_cast<const NavaidRecord*>(block_ + kNavaidRecordSize * inBlock_++);
}

void scanLetter(char c, const NavaidVisitor& visit) {
    if (!isLetterFileCharacter(c)) return;
    dos::File file = openForScan(c);
    // The records seen where the page cache holds them, not copied out.
    dos::MappedFile mapped(file, size_t{recordCount(file)} * kNavaidRecordSize);
    const auto* records = reinterpret_cast<const NavaidRecord*>(mapped.data());
    const auto count = static_cast<uint32_t>(mapped.size() / kNavaidRecordSize);
    for (uint32_t position = 0; position < count; ++position)
        visit(c, position, records[position]);
}

void scanAll(const NavaidVisitor& visit) {
    // No commit between two letters: the scan sees one database.
    finishInterruptedCommit();
    DatabaseLock lock(dataPath(), LockKind::Shared);
    for (char c = 'A'; c <= 'Z'; ++c) scanLetter(c, visit);
}

void scanAllConcurrently(const LetterVisitor& visit) {
    constexpr int kLetters = 26;
    finishInterruptedCommit();
    DatabaseLock lock(dataPath(), LockKind::Shared);
    // Under the shared lock no commit can start, so one look for a commit
    // broken off before the lock was taken serves every letter.
    finishInterruptedCommit();
    // Opened here, in order, so that a file that cannot be opened is
    // reported as the plain scan reports it; the threads read each letter
    // as soon as its file is open.
    std::vector<std::optional<dos::File>> files(kLetters);
    std::atomic<int> opened{0};  // files[0, opened) are open; kLetters + 1: give up
    std::atomic<int> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    // Each thread copies its letters through a block of its own: several
    // threads copying out of the page cache share nothing, where mapping the
    // files would have them wait on each other's page tables.
    auto work = [&] {
        constexpr size_t kBlockRecords = 64;  // 33 KB: in the caches the visit reads from
        std::unique_ptr<NavaidRecord[]> block(new NavaidRecord[kBlockRecords]);
        for (int k; (k = next.fetch_add(1)) < kLetters;) {
            for (int now; (now = opened.load(std::memory_order_acquire)) <= k;)
                opened.wait(now, std::memory_order_acquire);
            if (opened.load(std::memory_order_relaxed) > kLetters) return;
            try {
                dos::File& file = *files[k];
                const uint32_t count = recordCount(file);
                for (uint32_t at = 0; at < count;) {
                    size_t want = std::min<size_t>(kBlockRecords, count - at);
                    file.seek(uint64_t{at} * kNavaidRecordSize);
                    size_t got =
                        file.readSome(block.get(), want * kNavaidRecordSize) / kNavaidRecordSize;
                    if (got == 0) break;  // the file shrank under us: stop at what is there
                    visit(static_cast<char>('A' + k), {block.get(), got});
                    at += static_cast<uint32_t>(got);
                }
            } catch (...) {
                std::lock_guard<std::mutex> hold(failing);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    // A few threads: the letters are few and the memory is shared.
    const unsigned helpers = std::min(std::thread::hardware_concurrency(), 4u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < helpers; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads: the work is shared among those there are
        }
    }
    auto publish = [&](int count) {
        opened.store(count, std::memory_order_release);
        opened.notify_all();
    };
    try {
        for (int k = 0; k < kLetters; ++k) {
            files[k].emplace(openCommittedForScan(letterFilePath(static_cast<char>('A' + k))));
            publish(k + 1);
        }
    } catch (...) {
        publish(kLetters + 1);
        for (std::thread& t : threads) t.join();
        throw;
    }
    work();
    for (std::thread& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
}

std::optional<uint32_t> findByListText(std::string_view text, NavaidRecord* found) {
    std::string wanted = upperCase(text);
    return findInLetterOf(text, found,
                          [&](const NavaidRecord& r) { return upperCase(listText(r)) == wanted; });
}

std::optional<uint32_t> findByCandidateKey(std::string_view key, NavaidRecord* found) {
    return findInLetterOf(key, found,
                          [&](const NavaidRecord& r) { return candidateKey(r) == key; });
}

std::optional<uint32_t> findForEdit(std::string_view idAndNameKey, NavaidRecord* found) {
    std::string wanted = upperCase(idAndNameKey);
    return findInLetterOf(idAndNameKey, found,
                          [&](const NavaidRecord& r) { return upperCase(idAndName(r)) == wanted; });
}

std::optional<uint32_t> findForEdit(dos::File& file, std::string_view idAndNameKey,
                                    NavaidRecord* found) {
    if (idAndNameKey.empty()) return std::nullopt;
    std::string wanted = upperCase(idAndNameKey);
    return findFirst(file, found,
                     [&](const NavaidRecord& r) { return upperCase(idAndName(r)) == wanted; });
}

std::optional<uint32_t> appendRecord(const NavaidRecord& record) {
    std::optional<char> c = letterOfId(record.id.view());
    if (!c) return std::nullopt;
    finishInterruptedCommit();
    DatabaseLock lock(dataPath(), LockKind::Exclusive);
    dos::File file = dos::File::openOrCreatePlain(letterFilePath(*c));
    uint32_t position = recordCount(file);
    file.seek(uint64_t{position} * kNavaidRecordSize);
    file.write(&record, sizeof record);
    file.close();
    return position;
}

void replaceRecord(dos::File& file, uint32_t position, const NavaidRecord& record) {
    DatabaseLock lock(dataPath(), LockKind::Exclusive);
    if (position >= recordCount(file))
        dos::runtimeError(dos::kDiskWriteError, "write beyond the records of", file.name());
    file.seek(uint64_t{position} * kNavaidRecordSize);
    file.write(&record, sizeof record);
}

void replaceRecord(char letter, uint32_t position, const NavaidRecord& record) {
    std::string name = letterFilePath(letter);
    if (!isLetterFileCharacter(letter)) dos::runtimeError(dos::kPathNotFound, "open", name);
    finishInterruptedCommit();
    DatabaseLock lock(dataPath(), LockKind::Exclusive);
    dos::File file = dos::File::openPlain(name);
    replaceRecord(file, position, record);
    file.close();
}

namespace {

// The file without its record k, written beside it and renamed over it.
void removeRecord(dos::File& file, const std::string& name, uint32_t k) {
    dos::ReplacementFile out(name);
    NavaidReader reader(file);
    std::vector<NavaidRecord> kept;
    kept.reserve(256);
    auto flush = [&] {
        if (!kept.empty()) out.file().write(kept.data(), kept.size() * kNavaidRecordSize);
        kept.clear();
    };
    while (const NavaidRecord* r = reader.next()) {
        if (reader.position() == k) continue;
        kept.push_back(*r);
        if (kept.size() == 256) flush();
    }
    flush();
    file.close();
    out.commit();
}

}  // namespace

bool deleteRecord(const NavaidRecord& record) {
    std::optional<char> c = letterOfId(record.id.view());
    if (!c) return false;
    std::string name = letterFilePath(*c);
    finishInterruptedCommit();
    DatabaseLock lock(dataPath(), LockKind::Exclusive);
    if (!dos::fileExists(name)) return false;
    dos::File file = dos::File::openPlain(name, dos::File::Mode::Read);
    std::string key = idAndName(record);
    std::optional<uint32_t> k =
        findFirst(file, nullptr, [&](const NavaidRecord& r) { return idAndName(r) == key; });
    if (!k) return false;
    removeRecord(file, name, *k);
    return true;
}

bool deleteRecordAt(char letter, uint32_t position) {
    if (!isLetterFileCharacter(letter)) return false;
    std::string name = letterFilePath(letter);
    finishInterruptedCommit();
    DatabaseLock lock(dataPath(), LockKind::Exclusive);
    if (!dos::fileExists(name)) return false;
    dos::File file = dos::File::openPlain(name, dos::File::Mode::Read);
    if (position >= recordCount(file)) return false;
    removeRecord(file, name, position);
    return true;
}

}  // namespace datafiles
