#pragma once
// A data file read line by line, plain or gzip-compressed (recognised by its
// first two bytes), in large blocks. Lines end at LF, CR LF or a lone CR (old
// Macintosh files); the ending is not part of the line. A line is valid until
// the next call of nextLine.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dos/File.h"

namespace dbimport {

class InputStream {
  public:
    // Opens the file (an unreadable file ends the program through the host
    // layer's run-time error, naming it).
    explicit InputStream(std::string_view path);
    ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    // The next line, false at the end of the data. A damaged compressed
    // stream also ends the data; damaged() tells it apart.
    bool nextLine(std::string_view& line);
    uint64_t lineNumber() const { return lineNumber_; }

    bool compressed() const { return compressed_; }
    bool damaged() const { return damaged_; }
    const std::string& damage() const { return damage_; }
    // Bytes of the file consumed so far and the file's size, for progress.
    uint64_t fileBytesRead() const { return fileBytesRead_; }
    uint64_t fileSize() const { return fileSize_; }

  private:
    // Appends more decoded bytes to the buffer; false at the end.
    bool fill();
    size_t readRaw(char* out, size_t capacity);

    dos::File file_;
    uint64_t fileSize_ = 0;
    uint64_t fileBytesRead_ = 0;
    bool compressed_ = false;
    bool damaged_ = false;
    std::string damage_;
    bool rawEnd_ = false;
    bool streamEnd_ = false;

    z_stream zs_{};
    bool zsActive_ = false;
    std::vector<char> raw_;
    size_t rawBegin_ = 0;
    size_t rawEndPos_ = 0;

    std::vector<char> buf_;
    size_t begin_ = 0;  // start of the unread text
    size_t end_ = 0;    // end of the decoded text
    bool pendingCr_ = false;
    uint64_t lineNumber_ = 0;
};

}  // namespace dbimport
