#include "dbimport/Csv.h"

namespace dbimport {

void CsvParser::reset() {
    fields_.clear();
    field_.clear();
    inQuotes_ = afterQuote_ = malformed_ = false;
    fresh_ = true;
    lines_ = 0;
}

bool CsvParser::feed(std::string_view line) {
    if (fresh_) {
        fields_.clear();
        field_.clear();
        malformed_ = false;
        afterQuote_ = false;
        lines_ = 0;
        fresh_ = false;
    } else if (inQuotes_) {
        field_ += '\n';  // the line break inside a quoted field
    }
    ++lines_;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuotes_) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field_ += '"';
                    ++i;
                } else {
                    inQuotes_ = false;
                    afterQuote_ = true;
                }
            } else {
                field_ += c;
            }
        } else if (c == ',') {
            fields_.push_back(std::move(field_));
            field_.clear();
            afterQuote_ = false;
        } else if (c == '"' && field_.empty() && !afterQuote_) {
            inQuotes_ = true;
        } else {
            // Text after a closing quote, or a quote inside an unquoted field.
            if (afterQuote_ || c == '"') malformed_ = true;
            field_ += c;
        }
    }
    if (inQuotes_) return false;
    fields_.push_back(std::move(field_));
    field_.clear();
    fresh_ = true;
    return true;
}

}  // namespace dbimport
