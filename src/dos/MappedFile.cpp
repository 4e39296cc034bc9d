#include "dos/MappedFile.h"

#include <sys/mman.h>

#include <algorithm>
#include <utility>

namespace dos {

MappedFile::MappedFile(File& file, size_t bytes, View view) {
    size_ = static_cast<size_t>(std::min<uint64_t>(bytes, file.size()));
    if (size_ == 0) return;
    shared_ = view == View::FollowsWrites;
    // A view that follows writes is looked up here and there: all of it is
    // mapped at once. A private view is read from start to end, and faulted
    // in as it is read: each fault maps many pages of the page cache's large
    // folios, which costs less than mapping page by page up front.
    void* p = ::mmap(nullptr, size_, PROT_READ, shared_ ? MAP_SHARED | MAP_POPULATE : MAP_PRIVATE,
                     file.hostDescriptor(), 0);
    if (p != MAP_FAILED) {
        data_ = static_cast<unsigned char*>(p);
        mapped_ = true;
        return;
    }
    data_ = new unsigned char[size_];
    file.seek(0);
    size_ = file.readSome(data_, size_);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(other.mapped_),
      shared_(other.shared_) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = other.mapped_;
        shared_ = other.shared_;
    }
    return *this;
}

MappedFile::~MappedFile() {
    release();
}

void MappedFile::release() {
    if (!data_) return;
    if (mapped_)
        ::munmap(data_, size_);
    else
        delete[] data_;
    data_ = nullptr;
}

}  // namespace dos
