#pragma once
// Records of a comma-separated file as RFC 4180 writes them: fields may be
// quoted, a quoted field may hold commas, line breaks and doubled quotes.
// Fed line by line; a record ends with a line that closes every quote.

#include <string>
#include <string_view>
#include <vector>

namespace dbimport {

class CsvParser {
  public:
    // Adds one line; true when it completes a record (then fields() holds it).
    bool feed(std::string_view line);
    const std::vector<std::string>& fields() const { return fields_; }
    // A quote was left open at the end of the data, or stray text followed a
    // closing quote.
    bool pending() const { return inQuotes_; }
    bool malformed() const { return malformed_; }
    // Lines that the current record has taken so far.
    int linesInRecord() const { return lines_; }

    // Gives up on a record that never closes its quote.
    void reset();

    static constexpr int kMaxLinesPerRecord = 50;

  private:
    std::vector<std::string> fields_;
    std::string field_;
    bool inQuotes_ = false;
    bool afterQuote_ = false;
    bool malformed_ = false;
    bool fresh_ = true;
    int lines_ = 0;
};

}  // namespace dbimport
