#pragma once
// A file that a program writes whole under a name the user gave or the
// program chose (a log, a flight plan, a PDF, a saved route, the settings),
// written so that what already stands at the name is never harmed:
//
//   nothing, or a regular file   written beside it and renamed over it; a
//                                failure leaves the old file as it was, and
//                                the new one keeps the old one's permissions
//                                (a file that may not be written is not
//                                replaced)
//   a symbolic link              the same for the file it points to (at the
//                                end of a chain of links): the link stays
//   a FIFO, a character device,  written into directly, as a shell's
//   a socket                     redirection does (a FIFO waits for its
//                                reader; a socket is connected to)
//   a folder, a block device     refused: nothing is written
//
// A failure does not end the program: it is kept as one sentence that names
// the file, so that a program with several outputs still writes the others.
// The database's own files are not written this way (they are plain files
// only, see ReplacementFile).

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

class OutputFile {
  public:
    enum class Way { Replace, Direct, Refused };

    // Looks at what stands at the name and opens the way to write it; a
    // refusal or a failure to open is told by ok() and error().
    explicit OutputFile(std::string_view dosName);
    // Without commit(), a file written beside is removed and the old one
    // stays; a direct output is closed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool ok() const { return error_.empty(); }
    Way way() const { return way_; }
    // The sentence for the failure: "out/log.txt could not be written: the
    // disk is full; the old file is kept."
    const std::string& error() const { return error_; }
    // The host's error number of the failure (EISDIR for a folder), for a
    // caller that ends the program with a run-time error instead.
    int errorNumber() const { return errno_; }

    // False once anything failed; later writes do nothing.
    bool write(const void* data, size_t bytes);
    // Flushes and renames over the target (or closes a direct output).
    bool commit();

    // Ends the program with the run-time error of the failure, as the
    // programs do for files whose failure they do not test.
    [[noreturn]] void stopWithRuntimeError() const;

  private:
    static void cleanup(void* self);
    void fail(int hostErrno, std::string_view operation);
    void refuse(int hostErrno, std::string sentence);
    void openBeside(const std::string& target, bool exists, unsigned mode, unsigned owner,
                    unsigned group);
    void openDirect(const std::string& target, bool socket);
    void dropTemporary();

    std::string name_;    // as the caller named it, for the messages
    std::string target_;  // host path written or replaced (a link's end)
    std::string temp_;    // beside the target, while replacing
    Way way_ = Way::Refused;
    bool socket_ = false;
    int fd_ = -1;
    int errno_ = 0;
    std::string operation_;
    std::string error_;
    bool hadOld_ = false;
    bool committed_ = false;
};

// Writes the bytes as one output; empty when done, else the sentence.
std::string writeOutput(std::string_view dosName, std::string_view bytes);

}  // namespace dos
