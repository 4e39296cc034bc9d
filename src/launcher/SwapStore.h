#pragma once
// The swap store: while a child program runs, what the shell parks (its
// saved screen) waits in a hidden file of the swap directory, is read back
// when the child has ended, and is removed. The file is named from
// "$$AAAAAA.AAA", stepped while a file of that name exists, with a leading
// dot that hides it on Linux.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

inline constexpr char kFirstSwapName[] = "$$AAAAAA.AAA";

// The next name to try after `name` was taken: from the last character on,
// the place moves left past a "Z" (or anything above it) and past the dot,
// and only ever left; the character there goes up by one (.AAB ... .AAZ,
// .ABZ, .ACZ, ...). False when the place has run off the name.
bool stepSwapName(std::string& name, size_t& place);

class SwapStore {
  public:
    SwapStore() = default;
    ~SwapStore();
    SwapStore(const SwapStore&) = delete;
    SwapStore& operator=(const SwapStore&) = delete;

    // Writes the bytes to a new file in `directory` (a DOS directory name,
    // empty or ending in a separator); false, with nothing left behind, when
    // no file can be created or the bytes cannot be written whole.
    bool write(std::string_view directory, const std::vector<uint8_t>& bytes);
    // Reads the bytes back and removes the file; false when the file is
    // gone or does not hold exactly what was written.
    bool readBack(std::vector<uint8_t>& bytes);

    // The DOS name of the file; empty before write.
    const std::string& fileName() const { return name_; }
    int error() const { return error_; }

  private:
    std::string name_;
    size_t size_ = 0;
    int error_ = 0;
    bool present_ = false;
};

}  // namespace launcher
