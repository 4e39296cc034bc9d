#pragma once
// The bytes of an open file seen in memory without copying them: a mapping
// of the file's first bytes, filled in at once. A snapshot is a private
// mapping; a view that follows the writes is a shared one, in which what is
// written to the file (through any handle of this program) shows at once.
// Where a file cannot be mapped, its bytes are read into memory of the
// mapping's own instead, which follows no write and may be written to.
//
// The files mapped are only ever replaced by a rename or grown, never cut
// short, so the mapped bytes stay readable for as long as the mapping lives.

#include <cstddef>
#include <cstdint>

#include "dos/File.h"

namespace dos {

class MappedFile {
  public:
    enum class View { Snapshot, FollowsWrites };

    MappedFile() = default;
    // The first `bytes` of the file (at most its size), from its start.
    MappedFile(File& file, size_t bytes, View view = View::Snapshot);
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }
    // True for a shared mapping: the file's writes show in data().
    bool followsWrites() const { return mapped_ && shared_; }
    // The bytes to change by hand where they follow no write; else nullptr.
    unsigned char* copiedData() { return mapped_ ? nullptr : data_; }

  private:
    void release();
    unsigned char* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
    bool shared_ = false;
};

}  // namespace dos
