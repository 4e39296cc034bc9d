#pragma once
// Replacing several letter files of a database as one step, so that a crash
// at any moment leaves the database wholly old or wholly new.
//
// A program that rewrites more than one letter file (IDXSORT, dbimport)
// first writes every new file under a staging name and flushes it. Then it
// writes the journal "COMMIT.JNL" in the database directory, naming the
// renames and erasures to come, and flushes it with the directory: from that
// moment the new database is the database. Then the renames are made, the
// directory is flushed again, and the journal is removed.
//
// Whichever program next opens the database and finds a journal carries it
// out before it reads anything (completeInterruptedCommit; the letter file
// operations of this layer do it themselves). A rename whose staged file is
// gone was made already, so carrying a journal out twice does no harm. A crash
// before the journal stands leaves the old database and the staged files,
// which the writing program removes on its next run.

#include <string>
#include <string_view>
#include <vector>

namespace datafiles {

inline constexpr std::string_view kCommitJournalName = "COMMIT.JNL";
// The journal while it is being written; never acted on.
inline constexpr std::string_view kCommitJournalDraftName = "COMMIT.TMP";

class DatabaseCommit {
  public:
    // `directory` as dataPath: empty (the current directory) or ending with
    // a separator.
    explicit DatabaseCommit(std::string directory);
    ~DatabaseCommit();
    DatabaseCommit(const DatabaseCommit&) = delete;
    DatabaseCommit& operator=(const DatabaseCommit&) = delete;

    // Names are relative to the directory. `staged` is a file in it or in a
    // subdirectory of it ("A.IDT", ".dbimport-42/A.IDX"), written and
    // flushed; `letterFile` a letter file name ("A.IDX").
    void rename(std::string staged, std::string letterFile);
    void erase(std::string letterFile);
    // A staging subdirectory (its name begins with a dot), removed with
    // whatever is left in it once the renames are made.
    void removeDirectory(std::string staging);

    // Flushes the directories of the staged files, writes and flushes the
    // journal, carries it out and removes it. A failure is a run-time error;
    // once the journal stands, the next program to open the database
    // finishes the commit.
    void commit();
    // True from the moment the journal stands: the staged files belong to
    // it and must not be removed by the writer's clean-up.
    bool journalStands() const { return journalStands_; }

    struct Step {
        enum class Kind { Rename, Erase, RemoveDirectory } kind;
        std::string name;    // the staged file, the letter file to erase, the directory
        std::string target;  // Rename: the letter file
    };

  private:
    static void removeDraft(void* self);

    std::string directory_;
    std::vector<Step> steps_;
    bool journalStands_ = false;
    bool cleanupRegistered_ = false;
};

// Carries out a commit journal left in the directory, then removes it;
// nothing when there is none. A journal that cannot be one of ours (cut
// short, or naming files outside the database) stops the program with a
// run-time error naming it, and nothing is touched.
void completeInterruptedCommit(std::string_view directory);

// True when the directory holds a commit journal.
bool commitJournalPresent(std::string_view directory);

}  // namespace datafiles
