#pragma once
// A file whose failures the caller tests and handles, as a program does
// that calls the DOS file services itself (the child launcher's swap file).
// Nothing here ends the program; every failure keeps the host's error
// number in error().

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

class CheckedFile {
  public:
    CheckedFile() = default;
    // A new file that only its owner may read and write; fails with EEXIST
    // when an entry of the name (in any letter case) is there already.
    static CheckedFile createNew(std::string_view dosName);
    // An existing file, for reading.
    static CheckedFile openForReading(std::string_view dosName);
    ~CheckedFile();
    CheckedFile(CheckedFile&& other) noexcept;
    CheckedFile& operator=(CheckedFile&& other) noexcept;
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int error() const { return error_; }

    // The whole buffer, or false.
    bool write(const void* data, size_t bytes);
    // Exactly `bytes`, or false (the end of the file counts as a failure).
    bool read(void* data, size_t bytes);
    // True when nothing is left to read.
    bool atEnd();
    // False when the file could not be closed whole (a late write failure).
    bool close();

    // Removes a file; false when it could not be removed.
    static bool remove(std::string_view dosName);

  private:
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace dos
