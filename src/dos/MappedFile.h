#pragma once
// The bytes of an open file seen in memory without copying them: a private
// mapping of the file's first bytes (a read-only one filled in at once, a
// writable one a page at a time, each page copied only when written). Where
// a file cannot
// be mapped, its bytes are read into memory of the mapping's own instead.
// Writing to a writable mapping changes the memory only, never the file.
//
// The files mapped are only ever replaced by a rename or grown, never cut
// short, so the mapped bytes stay readable for as long as the mapping lives.

#include <cstddef>
#include <cstdint>

#include "dos/File.h"

namespace dos {

class MappedFile {
  public:
    MappedFile() = default;
    // The first `bytes` of the file (at most its size), from its start.
    MappedFile(File& file, size_t bytes, bool writable = false);
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const unsigned char* data() const { return data_; }
    unsigned char* data() { return data_; }
    size_t size() const { return size_; }

  private:
    void release();
    unsigned char* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
};

}  // namespace dos
