#pragma once
// A file opened for one operation and closed when its owner goes out of
// scope. Every failure ends the program through runtimeError, naming the file
// by its DOS name, as the DOS run time did for untested file operations.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/Stamp.h"

namespace dos {

class File {
  public:
    enum class Mode { Read, ReadWrite };

    // Creates the file, or truncates it when it exists (Pascal's Rewrite).
    static File create(std::string_view dosName);
    // The same for a file of our own making beside another (a replacement's
    // temporary file, a staged file), with errors naming `reportName`, the
    // file it stands for: a symbolic link found at the name is not followed
    // and nothing but a regular file is truncated, as for the database's
    // own files below.
    static File create(std::string_view dosName, std::string_view reportName);
    // Opens an existing file (Pascal's Reset); a missing one is error 2.
    static File open(std::string_view dosName, Mode mode = Mode::ReadWrite);
    // Opens the file when it exists, else creates it empty.
    static File openOrCreate(std::string_view dosName);
    // The same for the database's own files (letter files, the journal):
    // opened only when a regular file stands at the name. A symbolic link is
    // not followed and a FIFO or a device is refused without waiting on it:
    // "Runtime error 5" naming the file and what it is, nothing written.
    static File openPlain(std::string_view dosName, Mode mode = Mode::ReadWrite);
    static File openOrCreatePlain(std::string_view dosName);

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    const std::string& name() const { return name_; }
    // The host's descriptor, for a mapping of the file (dos/MappedFile.h).
    int hostDescriptor() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

    uint64_t size() const;
    uint64_t position() const { return position_; }
    void seek(uint64_t offset);

    // Reads exactly `bytes`; reading past the end is a disk read error.
    void read(void* buffer, size_t bytes);
    // Reads up to `bytes`, fewer only at the end of the file.
    size_t readSome(void* buffer, size_t bytes);
    // A write that fails (a full disk, a file-size limit) leaves the file no
    // longer than it was: the part written beyond the old end is cut off
    // before the program stops, so no torn record stays behind.
    void write(const void* buffer, size_t bytes);
    // Cuts the file at the current position.
    void truncate();
    // Data and size on disk before a rename makes them visible.
    void sync();
    // Starts writing the file's data to disk and returns at once, so that a
    // later sync of it (and of files started beside it) waits less.
    void startWriteBack();
    void close();

    Stamp stamp() const;
    void setStamp(Stamp stamp);

    // Whether the file at the name is still this open file (a rename over
    // the name since it was opened makes it another).
    bool isStillAt(std::string_view dosName) const;

  private:
    File(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    void requireOpen(std::string_view operation) const;

    int fd_ = -1;
    std::string name_;
    uint64_t position_ = 0;
    uint64_t sizeAtLeast_ = 0;  // what this handle wrote or found, never more than the size
};

// Erases a file; a missing one is error 2.
void eraseFile(std::string_view dosName);
// Erases a file when it exists; true if it did.
bool eraseIfExists(std::string_view dosName);
// Erases a file if it can, and never stops the program: for the clean-up
// that runs while a run-time error ends it.
void eraseQuietly(std::string_view dosName);
// Renames a file, replacing the target if it exists (atomic on one file
// system, so a reader sees the old file or the new one).
void renameFile(std::string_view fromDosName, std::string_view toDosName);

// Removes a directory and the files in it (it has no subdirectories);
// nothing when it does not exist.
void removeDirectoryWithFiles(std::string_view dosName);

// Flushes the directory that holds the file, so that renames and new
// entries in it are on disk.
void syncDirectoryOf(std::string_view dosName);

// Called before every operation that changes the disk (create, write,
// flush, truncate, stamp, rename, erase, directory flush) with the
// operation's name and the file's. Tests use it to stop a program at a
// chosen step as a crash would; no program sets it.
using DiskStepHook = void (*)(std::string_view operation, std::string_view dosName);
void setDiskStepHook(DiskStepHook hook);

// A file that replaces another whole: written beside the target under a
// temporary name and renamed over it by commit(), so that a crash or a full
// disk leaves the old file or the new one, never a mixture. Dropped without
// commit(), the temporary file is removed.
class ReplacementFile {
  public:
    explicit ReplacementFile(std::string_view targetDosName);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    File& file() { return file_; }
    // Flushes to disk, closes and renames over the target.
    void commit();

  private:
    static void cleanup(void* self);

    std::string target_;
    std::string tempName_;
    File file_;
    bool committed_ = false;
};

}  // namespace dos
