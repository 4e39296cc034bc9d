#pragma once
// A data file read line by line, plain or gzip-compressed (recognised by its
// first two bytes), in large blocks. Lines end at LF, CR LF or a lone CR (old
// Macintosh files); the ending is not part of the line. A line is valid until
// the next call of nextLine. A compressed file is decompressed by a thread of
// its own a block or two ahead of the lines read, so that the decompression
// and the reading of the lines go on side by side.

#include <zlib.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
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

    // A block of decoded text as the decompressing thread hands it over,
    // with what the thread knew when it was made.
    struct Block {
        std::vector<char> text;
        uint64_t fileBytesRead = 0;
        bool last = false;  // nothing follows
        bool damaged = false;
        std::string damage;
        int readErrno = 0;  // a failed read of the file, reported by the reader
    };
    // The decompressing thread: blocks of text until the stream ends.
    void decompress();
    // One block of text into `out` (at most its size); the size made.
    size_t inflateInto(char* out, size_t room, Block& status);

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

    std::thread decompressor_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> ready_;  // made, not yet taken; at most two
    bool stop_ = false;
    // The decompressor's own: what it read of the file, a failed read, the
    // end of the stream.
    uint64_t rawRead_ = 0;
    int readErrno_ = 0;
    bool decodeEnd_ = false;
    int fillsDone_ = 0;

    std::vector<char> buf_;
    size_t begin_ = 0;  // start of the unread text
    size_t end_ = 0;    // end of the decoded text
    bool pendingCr_ = false;
    uint64_t lineNumber_ = 0;
};

}  // namespace dbimport
