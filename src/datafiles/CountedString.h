#pragma once
// A length byte followed by a fixed capacity of character bytes, as stored in
// every record. The bytes behind the length are carried unchanged: assigning
// a shorter text leaves them as they were, so a record read and written back
// keeps every byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace datafiles {

template <size_t Capacity>
struct CountedString {
    static_assert(Capacity >= 1 && Capacity <= 255);
    static constexpr size_t kCapacity = Capacity;

    uint8_t length = 0;
    char chars[Capacity] = {};

    // The text: at most the capacity, even when a file holds a larger length.
    std::string_view view() const { return {chars, std::min<size_t>(length, Capacity)}; }
    std::string str() const { return std::string(view()); }

    // Stores the text cut to the capacity; the bytes behind it stay.
    void assign(std::string_view text) {
        size_t n = std::min(text.size(), Capacity);
        std::memcpy(chars, text.data(), n);
        length = static_cast<uint8_t>(n);
    }
    CountedString& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    bool empty() const { return length == 0; }
};

}  // namespace datafiles
