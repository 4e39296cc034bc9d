#pragma once
// The letter files of an import written into the target directory: all in a
// new directory first, then moved in together.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/DatabaseLock.h"
#include "datafiles/NavaidRecord.h"

namespace dbimport {

// The result of reading: every record in the order it is written, by file.
struct LetterFiles {
    // Files by their one-character name ('A'..'Z', '0'..'9').
    std::vector<std::pair<char, std::vector<datafiles::NavaidRecord>>> files;
};

// Writes letter files into a new directory inside the target
// (".dbimport-PID"), one at a time, and moves them in only when all are
// written, as one commit (datafiles/DatabaseCommit.h); without a commit the
// target stays as it was, and a run-time error on the way removes the new
// directory. A letter file whose bytes would not change is left as it is,
// with its date stamp; digit files of an earlier import that were not
// written are erased by the commit. Opening the target finishes a commit
// that a killed run left, and removes the new directories of killed runs.
class DatabaseWriter {
  public:
    DatabaseWriter(std::string targetDir, std::function<void(const std::string&)> message);
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    // True when the directory holds letter files (A to Z, 0 to 9), once a
    // commit left in it is finished.
    static bool holdsDatabase(const std::string& targetDir);

    // Makes the target if need be and the new directory; false with a
    // message when the target cannot be used.
    bool open();
    void write(char letter, const std::vector<datafiles::NavaidRecord>& records);
    void commit();

  private:
    struct Cleanup;
    std::string targetDir_, target_, staging_;
    std::function<void(const std::string&)> message_;
    std::unique_ptr<Cleanup> cleanup_;
    std::unique_ptr<datafiles::DatabaseLock> lock_;
    std::vector<char> written_, changed_;
};

// Writes the letter files (all of A..Z, the others when they hold records)
// into a new directory beside the target and moves them in only when all are
// written; false with a message when the target cannot be used.
bool writeDatabase(const std::string& targetDir, const LetterFiles& files,
                   const std::function<void(const std::string&)>& message);

}  // namespace dbimport
