#include "datafiles/DatabaseCommit.h"

#include <map>
#include <set>

#include "datafiles/DatabaseLock.h"
#include "datafiles/LetterFiles.h"
#include "dos/EntryKind.h"
#include "dos/File.h"
#include "dos/FolderLock.h"
#include "dos/HostPath.h"
#include "dos/Program.h"
#include "dos/RuntimeError.h"

namespace datafiles {
namespace {

using Step = DatabaseCommit::Step;

constexpr std::string_view kHeading = "VELTARIS COMMIT JOURNAL";

std::string join(std::string_view directory, std::string_view name) {
    std::string path(directory);
    path += name;
    return path;
}

// A letter file name: one character that can name a letter file, ".IDX".
bool isLetterFileName(std::string_view name) {
    return name.size() == 5 && name[0] != '.' && isLetterFileCharacter(name[0]) &&
           dos::equalsIgnoreCase(name.substr(1), ".IDX");
}

bool isPlainComponent(std::string_view part) {
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-' || c == '_' || c == '~';
        if (!ok) return false;
    }
    return true;
}

bool isStagingDirectoryName(std::string_view name) {
    return name.size() > 1 && name[0] == '.' && isPlainComponent(name);
}

// A staged file stands in the database directory or in a staging folder of
// it (a dot first); nothing in a journal may reach outside the database.
bool isStagedName(std::string_view name) {
    size_t slash = name.find('/');
    if (slash == std::string_view::npos) return isPlainComponent(name);
    return isStagingDirectoryName(name.substr(0, slash)) &&
           isPlainComponent(name.substr(slash + 1));
}

// Larger than any journal a commit of letter files writes, by far.
constexpr uint64_t kMaxJournalBytes = 1 << 20;

bool validStep(const Step& s) {
    switch (s.kind) {
        case Step::Kind::Rename:
            return isStagedName(s.name) && isLetterFileName(s.target);
        case Step::Kind::Erase:
            return isLetterFileName(s.name);
        case Step::Kind::RemoveDirectory:
            return isStagingDirectoryName(s.name);
    }
    return false;
}

std::string journalText(const std::vector<Step>& steps) {
    std::string text(kHeading);
    text += '\n';
    for (const Step& s : steps) {
        switch (s.kind) {
            case Step::Kind::Rename:
                text += "rename " + s.name + " " + s.target + "\n";
                break;
            case Step::Kind::Erase:
                text += "erase " + s.name + "\n";
                break;
            case Step::Kind::RemoveDirectory:
                text += "remove " + s.name + "\n";
                break;
        }
    }
    text += "end " + std::to_string(steps.size()) + "\n";
    return text;
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        size_t j = line.find(' ', i);
        if (j == std::string_view::npos) j = line.size();
        out.push_back(line.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// The steps of a journal, or false when the text is not a whole journal.
bool parseJournal(std::string_view text, std::vector<Step>& steps) {
    steps.clear();
    std::vector<std::string_view> lines;
    for (size_t i = 0; i < text.size();) {
        size_t j = text.find('\n', i);
        if (j == std::string_view::npos) return false;  // cut short
        lines.push_back(text.substr(i, j - i));
        i = j + 1;
    }
    if (lines.size() < 2 || lines.front() != kHeading) return false;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        auto w = words(lines[i]);
        Step s{Step::Kind::Erase, {}, {}};
        if (w.size() == 3 && w[0] == "rename")
            s = {Step::Kind::Rename, std::string(w[1]), std::string(w[2])};
        else if (w.size() == 2 && w[0] == "erase")
            s = {Step::Kind::Erase, std::string(w[1]), {}};
        else if (w.size() == 2 && w[0] == "remove")
            s = {Step::Kind::RemoveDirectory, std::string(w[1]), {}};
        else
            return false;
        if (!validStep(s)) return false;
        steps.push_back(std::move(s));
    }
    return lines.back() == "end " + std::to_string(steps.size());
}

// The renames first (a staged file that is gone was renamed already), then
// the erasures and the staging directories; the directory flushed before
// the journal goes.
void carryOut(std::string_view directory, const std::vector<Step>& steps) {
    std::string journal = join(directory, kCommitJournalName);
    // What stands at every name is checked before the first rename, so that
    // a journal that cannot be carried out whole touches nothing: a staging
    // folder must be a folder (not a link to one elsewhere), a staged file a
    // plain file, and no folder may stand where a letter file goes.
    for (const Step& s : steps) {
        if (s.kind == Step::Kind::Erase) continue;
        if (s.kind == Step::Kind::Rename) {
            size_t slash = s.name.find('/');
            if (slash != std::string::npos) {
                std::string folder = join(directory, s.name.substr(0, slash));
                dos::EntryKind k = dos::entryKind(folder);
                if (k != dos::EntryKind::Directory && k != dos::EntryKind::Missing)
                    dos::runtimeError(dos::kAccessDenied, "read", journal,
                                      "it names " + std::string(dos::entryKindText(k)) +
                                          " as a staging folder; the database is left as it is");
            }
            dos::EntryKind staged = dos::entryKind(join(directory, s.name));
            if (staged != dos::EntryKind::Regular && staged != dos::EntryKind::Missing)
                dos::runtimeError(dos::kAccessDenied, "read", journal,
                                  "it names " + std::string(dos::entryKindText(staged)) +
                                      " as a staged file; the database is left as it is");
            if (staged == dos::EntryKind::Regular &&
                dos::entryKind(join(directory, s.target)) == dos::EntryKind::Directory)
                dos::runtimeError(dos::kAccessDenied, "finish the commit of", journal,
                                  "a directory stands where " + s.target +
                                      " goes; remove it and start the program again");
        }
    }
    for (const Step& s : steps)
        if (s.kind == Step::Kind::Rename && dos::fileExists(join(directory, s.name)))
            dos::renameFile(join(directory, s.name), join(directory, s.target));
    for (const Step& s : steps) {
        if (s.kind == Step::Kind::Erase) dos::eraseIfExists(join(directory, s.name));
        if (s.kind == Step::Kind::RemoveDirectory)
            dos::removeDirectoryWithFiles(join(directory, s.name));
    }
    dos::syncDirectoryOf(journal);
    dos::eraseFile(journal);
    dos::syncDirectoryOf(journal);
}

// The host path of the journal as this layer writes it, exactly spelled: a
// cheap test that every operation on the letter files can afford.
std::string journalHostPath(std::string_view directory) {
    std::string dir = directory.empty() ? std::string(".") : dos::hostPath(directory);
    if (dir.back() != '/') dir += '/';
    dir += kCommitJournalName;
    return dir;
}

std::string folderOrCurrent(std::string_view directory) {
    return directory.empty() ? std::string(".") : std::string(directory);
}

}  // namespace

DatabaseCommit::DatabaseCommit(std::string directory) : directory_(std::move(directory)) {}

DatabaseCommit::~DatabaseCommit() {
    if (cleanupRegistered_) {
        dos::removeExitCleanup(&DatabaseCommit::removeDraft, this);
        removeDraft(this);
    }
}

void DatabaseCommit::removeDraft(void* self) {
    auto* commit = static_cast<DatabaseCommit*>(self);
    if (!commit->journalStands_)
        dos::eraseQuietly(join(commit->directory_, kCommitJournalDraftName));
}

void DatabaseCommit::rename(std::string staged, std::string letterFile) {
    steps_.push_back({Step::Kind::Rename, std::move(staged), std::move(letterFile)});
}

void DatabaseCommit::erase(std::string letterFile) {
    steps_.push_back({Step::Kind::Erase, std::move(letterFile), {}});
}

void DatabaseCommit::removeDirectory(std::string staging) {
    steps_.push_back({Step::Kind::RemoveDirectory, std::move(staging), {}});
}

void DatabaseCommit::commit() {
    std::string journal = join(directory_, kCommitJournalName);
    for (const Step& s : steps_)
        if (!validStep(s))
            dos::runtimeError(dos::kPathNotFound, "commit", join(directory_, s.name));
    DatabaseLock lock(directory_, LockKind::Exclusive);
    // A folder where a letter file goes would stop the renames half-way: it
    // is refused before the journal stands, the database as it was.
    for (const Step& s : steps_) {
        const std::string& letterFile = s.kind == Step::Kind::Rename ? s.target : s.name;
        if (s.kind == Step::Kind::RemoveDirectory) continue;
        dos::EntryKind k = dos::entryKind(join(directory_, letterFile));
        if (k == dos::EntryKind::Directory)
            dos::runtimeError(dos::kAccessDenied, "replace", join(directory_, letterFile),
                              "a directory");
    }

    // The staged files' directory entries are on disk before the journal
    // that names them: each directory that holds one flushed once.
    std::map<std::string, std::string> stagingDirectories;  // host directory, a file in it
    for (const Step& s : steps_)
        if (s.kind == Step::Kind::Rename) {
            std::string staged = dos::hostPath(join(directory_, s.name));
            size_t slash = staged.rfind('/');
            stagingDirectories.emplace(slash == std::string::npos ? "" : staged.substr(0, slash),
                                       staged);
        }
    for (const auto& [directory, staged] : stagingDirectories) dos::syncDirectoryOf(staged);

    std::string draft = join(directory_, kCommitJournalDraftName);
    dos::addExitCleanup(&DatabaseCommit::removeDraft, this);
    cleanupRegistered_ = true;
    {
        std::string text = journalText(steps_);
        dos::File file = dos::File::create(draft);
        file.write(text.data(), text.size());
        file.sync();
        file.close();
    }
    dos::renameFile(draft, journal);
    dos::syncDirectoryOf(journal);
    journalStands_ = true;
    carryOut(directory_, steps_);
}

bool commitJournalPresent(std::string_view directory) {
    return dos::existsAsSpelled(journalHostPath(directory));
}

namespace {

// The process number that ends a name ("J.IDX.~4711", ".dbimport-4711").
bool processNumberOf(std::string_view number, int& pid) {
    if (number.empty() || number.size() > 9 ||
        number.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    pid = std::stoi(std::string(number));
    return true;
}

bool isReplacementName(std::string_view name, int& pid) {
    size_t mark = name.rfind(".~");
    return mark != std::string_view::npos && mark > 0 &&
           processNumberOf(name.substr(mark + 2), pid);
}

bool isStagingFolderOf(std::string_view name, int& pid) {
    constexpr std::string_view kPrefix = ".dbimport-";
    return name.substr(0, kPrefix.size()) == kPrefix &&
           processNumberOf(name.substr(kPrefix.size()), pid);
}

bool isRebuiltFileName(std::string_view name) {
    return name.size() == 5 && isLetterFileCharacter(name[0]) &&
           dos::equalsIgnoreCase(name.substr(1), ".IDT");
}

// What writers that were killed left: called with the folder's lock held
// exclusively and no journal standing, so that no writer is at work here.
void removeLeftovers(std::string_view directory) {
    std::vector<std::string> names;
    if (!dos::listDirectory(folderOrCurrent(directory), names)) return;
    for (const std::string& name : names) {
        std::string path = join(directory, name);
        int pid = 0;
        dos::EntryKind kind = dos::entryKind(path);
        if (kind == dos::EntryKind::Directory) {
            if (isStagingFolderOf(name, pid) && pid != dos::currentProcessId() &&
                !dos::processRunning(pid))
                dos::removeDirectoryWithFiles(path);
            continue;
        }
        if (kind != dos::EntryKind::Regular) continue;
        if (isRebuiltFileName(name) || name == kCommitJournalDraftName ||
            (isReplacementName(name, pid) && pid != dos::currentProcessId() &&
             !dos::processRunning(pid)))
            dos::eraseQuietly(path);
    }
}

void readAndCarryOut(std::string_view directory) {
    if (!commitJournalPresent(directory)) return;
    std::string journal = join(directory, kCommitJournalName);
    std::string text;
    {
        dos::File file = dos::File::openPlain(journal, dos::File::Mode::Read);
        if (file.size() > kMaxJournalBytes)
            dos::runtimeError(dos::kDiskReadError, "read", journal,
                              "larger than any commit journal; the database is left as it is");
        text.resize(file.size());
        file.read(text.data(), text.size());
    }
    std::vector<Step> steps;
    if (!parseJournal(text, steps))
        dos::runtimeError(dos::kDiskReadError, "read", journal,
                          "not a whole commit journal; the database is left as it is");
    std::string reason;
    if (!dos::directoryWritable(directory, reason))
        dos::runtimeError(dos::kAccessDenied, "finish the commit of", journal,
                          reason +
                              "; a re-sort or an import was stopped half-way and the folder "
                              "must be written to finish it: make it writable (or copy the "
                              "database to a disk that is) and start the program again");
    carryOut(directory, steps);
}

}  // namespace

void completeInterruptedCommit(std::string_view directory) {
    // The first time a program meets a folder and no other program holds
    // it, a journal is carried out and what killed writers left is removed.
    static std::set<std::string> tidied;
    if (tidied.insert(dos::folderIdentity(directory)).second) {
        TryExclusiveLock alone(directory);
        if (alone.taken()) {
            readAndCarryOut(directory);
            removeLeftovers(directory);
            return;
        }
    }
    if (!commitJournalPresent(directory)) return;
    // The writer of the journal may still be carrying it out: its lock is
    // waited for, and the journal read again once it is free.
    DatabaseLock lock(directory, LockKind::Exclusive);
    readAndCarryOut(directory);
}

}  // namespace datafiles
