/*
 * Parks a block of bytes in a newly created file and hands it back once. write tries name after
 * name until a file can be created, then keeps that name and the byte count; readBack relies on
 * both and removes the file whether or not the read succeeded. present_ tells the destructor
 * whether a file is left to delete.
 */
#include "launcher/SwapStore.h"

#include <algorithm>
#include <cerrno>

#include "dos/CheckedFile.h"
#include "dos/HostPath.h"

namespace launcher {
namespace {

// Transfers go in pieces of this size, one write or read at a time.
constexpr size_t kPiece = 16384;

}  // namespace

bool stepSwapName(std::string& name, size_t& place) {
    if (place >= name.size()) return false;
    if (static_cast<unsigned char>(name[place]) >= 'Z') {
        if (place == 0) return false;
        --place;
        // At .ZZZ the place lands on the dot and steps past it, so $$AAAAAA.ZZZ is followed by
        // $$AAAAAB.ZZZ.
        if (name[place] == '.') {
            if (place == 0) return false;
            --place;
        }
    }
    ++name[place];
    return true;
}

SwapStore::~SwapStore() {
    // A store that was never read back (the child could not be started
    // after all) goes too.
    if (present_) dos::CheckedFile::remove(name_);
}

bool SwapStore::write(std::string_view directory, const std::vector<uint8_t>& bytes) {
    std::string name = kFirstSwapName;
    size_t place = name.size() - 1;
    dos::CheckedFile file;
    for (;;) {
        std::string candidate = std::string(directory) + "." + name;
        file = dos::CheckedFile::createNew(candidate);
        if (file.isOpen()) {
            name_ = candidate;
            break;
        }
        error_ = file.error();
        // Only a taken name leads to another try; a different error ends the search.
        if (error_ != EEXIST || !stepSwapName(name, place)) return false;
    }
    present_ = true;
    size_ = bytes.size();
    bool whole = true;
    for (size_t at = 0; at < bytes.size() && whole; at += kPiece)
        whole = file.write(bytes.data() + at, std::min(kPiece, bytes.size() - at));
    // close() stands first so that it runs even after a failed write; its own failure counts too.
    whole = file.close() && whole;
    if (!whole) {
        error_ = file.error();
        dos::CheckedFile::remove(name_);
        present_ = false;
    }
    return whole;
}

bool SwapStore::readBack(std::vector<uint8_t>& bytes) {
    dos::CheckedFile file = dos::CheckedFile::openForReading(name_);
    bool whole = file.isOpen();
    bytes.resize(size_);
    for (size_t at = 0; at < size_ && whole; at += kPiece)
        whole = file.read(bytes.data() + at, std::min(kPiece, size_ - at));
    // A file longer than what was written fails here, even when the reads succeeded.
    whole = whole && file.atEnd();
    error_ = file.error();
    file.close();
    dos::CheckedFile::remove(name_);
    present_ = false;
    if (!whole) bytes.clear();
    return whole;
}

}  // namespace launcher
