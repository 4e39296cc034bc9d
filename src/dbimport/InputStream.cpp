#include "dbimport/InputStream.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dos/RuntimeError.h"

namespace dbimport {
namespace {

constexpr size_t kTextBlock = 1 << 20;   // decoded text per fill
constexpr size_t kRawBlock = 256 << 10;  // compressed bytes per read

}  // namespace

InputStream::InputStream(std::string_view path)
    : file_(dos::File::open(path, dos::File::Mode::Read)) {
    fileSize_ = file_.size();
    buf_.resize(kTextBlock * 2);
    unsigned char magic[2] = {0, 0};
    size_t n = file_.readSome(magic, 2);
    file_.seek(0);
    compressed_ = n == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
    if (compressed_) {
        raw_.resize(kRawBlock);
        // 16 + MAX_WBITS: a gzip wrapper, not a bare zlib stream.
        if (inflateInit2(&zs_, 16 + MAX_WBITS) != Z_OK) {
            damaged_ = true;
            damage_ = "cannot start the decompressor";
            streamEnd_ = true;
        } else {
            zsActive_ = true;
        }
    }
}

InputStream::~InputStream() {
    if (decompressor_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        decompressor_.join();
    }
    if (zsActive_) inflateEnd(&zs_);
}

// On the decompressing thread the file is read without the host layer's
// run-time error, which ends the program: a failure is handed over with the
// text and reported by the reader.
size_t InputStream::readRaw(char* out, size_t capacity) {
    if (!compressed_) {
        size_t n = file_.readSome(out, capacity);
        fileBytesRead_ += n;
        if (n < capacity) rawEnd_ = true;
        return n;
    }
    size_t done = 0;
    while (done < capacity && readErrno_ == 0) {
        ssize_t n = ::pread(file_.hostDescriptor(), out + done, capacity - done,
                            static_cast<off_t>(rawRead_ + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readErrno_ = errno;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    rawRead_ += done;
    if (done < capacity) rawEnd_ = true;
    return done;
}

void InputStream::decompress() {
    for (;;) {
        Block block;
        block.text.resize(kTextBlock);
        block.text.resize(inflateInto(block.text.data(), block.text.size(), block));
        block.fileBytesRead = rawRead_;
        block.readErrno = readErrno_;
        block.last = decodeEnd_ || readErrno_ != 0;
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return stop_ || ready_.size() < 2; });
        if (stop_) return;
        bool last = block.last;
        ready_.push_back(std::move(block));
        lock.unlock();
        changed_.notify_all();
        if (last) return;
    }
}

bool InputStream::fill() {
    if (streamEnd_) return false;
    if (begin_ > 0) {
        std::memmove(buf_.data(), buf_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (buf_.size() - end_ < kTextBlock) buf_.resize(end_ + kTextBlock);
    char* out = buf_.data() + end_;
    size_t room = buf_.size() - end_;

    if (!compressed_) {
        size_t n = rawEnd_ ? 0 : readRaw(out, room);
        end_ += n;
        if (n == 0) streamEnd_ = true;
        return n > 0;
    }

    Block block;
    if (!decompressor_.joinable() && !decodeEnd_ && readErrno_ == 0 && fillsDone_++ == 0) {
        // The first block is made here: a look at the first lines (as the
        // format's detection takes) starts no thread.
        block.text.resize(room);
        block.text.resize(inflateInto(block.text.data(), block.text.size(), block));
        block.fileBytesRead = rawRead_;
        block.readErrno = readErrno_;
        block.last = decodeEnd_ || readErrno_ != 0;
    } else {
        if (!decompressor_.joinable()) decompressor_ = std::thread([this] { decompress(); });
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !ready_.empty(); });
        block = std::move(ready_.front());
        ready_.pop_front();
        lock.unlock();
        changed_.notify_all();
    }
    fileBytesRead_ = block.fileBytesRead;
    if (block.readErrno != 0)
        dos::runtimeErrorFromErrno(block.readErrno, false, "read", file_.name());
    if (block.damaged) {
        damaged_ = true;
        damage_ = block.damage;
    }
    if (block.last) streamEnd_ = true;
    if (block.text.size() > room) buf_.resize(end_ + block.text.size());
    std::memcpy(buf_.data() + end_, block.text.data(), block.text.size());
    end_ += block.text.size();
    return !block.text.empty();
}

size_t InputStream::inflateInto(char* out, size_t room, Block& status) {
    zs_.next_out = reinterpret_cast<Bytef*>(out);
    zs_.avail_out = static_cast<uInt>(room);
    while (zs_.avail_out == room) {
        if (rawBegin_ == rawEndPos_) {
            if (rawEnd_ || readErrno_ != 0) {
                // The file ended inside a member.
                if (zs_.total_in > 0 || zs_.total_out > 0) {
                    status.damaged = true;
                    status.damage = "the compressed data ends early";
                }
                decodeEnd_ = true;
                break;
            }
            rawBegin_ = 0;
            rawEndPos_ = readRaw(raw_.data(), raw_.size());
            continue;
        }
        zs_.next_in = reinterpret_cast<Bytef*>(raw_.data() + rawBegin_);
        zs_.avail_in = static_cast<uInt>(rawEndPos_ - rawBegin_);
        int rc = inflate(&zs_, Z_NO_FLUSH);
        rawBegin_ = rawEndPos_ - zs_.avail_in;
        if (rc == Z_STREAM_END) {
            // Several gzip members follow one another as one text; anything
            // else behind the last member is ignored.
            if (rawBegin_ == rawEndPos_ && !rawEnd_) {
                rawBegin_ = 0;
                rawEndPos_ = readRaw(raw_.data(), raw_.size());
            }
            if (rawEndPos_ - rawBegin_ >= 2 &&
                static_cast<unsigned char>(raw_[rawBegin_]) == 0x1f &&
                static_cast<unsigned char>(raw_[rawBegin_ + 1]) == 0x8b) {
                inflateReset(&zs_);
                continue;
            }
            decodeEnd_ = true;
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            status.damaged = true;
            status.damage = zs_.msg ? zs_.msg : "damaged compressed data";
            decodeEnd_ = true;
            break;
        }
    }
    return room - zs_.avail_out;
}

bool InputStream::nextLine(std::string_view& line) {
    for (;;) {
        const char* base = buf_.data();
        const char* start = base + begin_;
        size_t avail = end_ - begin_;
        const char* lf = static_cast<const char*>(std::memchr(start, '\n', avail));
        size_t scan = lf ? static_cast<size_t>(lf - start) : avail;
        const char* cr = static_cast<const char*>(std::memchr(start, '\r', scan));
        if (cr) {
            size_t len = static_cast<size_t>(cr - start);
            if (cr + 1 < base + end_) {
                line = std::string_view(start, len);
                begin_ += len + (cr[1] == '\n' ? 2 : 1);
                ++lineNumber_;
                return true;
            }
            // A CR at the end of the text: its LF may follow in the next block.
            if (!fill()) {
                line = std::string_view(buf_.data() + begin_, len);
                begin_ += len + 1;
                ++lineNumber_;
                return true;
            }
            continue;
        }
        if (lf) {
            line = std::string_view(start, scan);
            begin_ += scan + 1;
            ++lineNumber_;
            return true;
        }
        if (!fill()) {
            if (begin_ == end_) return false;
            line = std::string_view(buf_.data() + begin_, end_ - begin_);
            begin_ = end_;
            ++lineNumber_;
            return true;
        }
    }
}

}  // namespace dbimport
