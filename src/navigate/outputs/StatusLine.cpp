#include "navigate/outputs/StatusLine.h"

#include <algorithm>
#include <deque>

namespace navigate {

namespace {

std::deque<std::string> wordsOf(const std::string& text) {
    std::deque<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        if (end > i) words.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    return words;
}

// Takes the words that fit in `width` off the front, joined by blanks; a
// word too wide for a line of its own gives the line what fits of it.
std::string takeLine(std::deque<std::string>& words, int width, const TextWidthOf& widthOf) {
    std::string line;
    while (!words.empty()) {
        std::string joined = line.empty() ? words.front() : line + " " + words.front();
        if (widthOf(joined) <= width) {
            line = std::move(joined);
            words.pop_front();
            continue;
        }
        if (line.empty()) {
            std::string& word = words.front();
            size_t n = word.size() - 1;
            while (n > 1 && widthOf(word.substr(0, n)) > width) --n;
            line = word.substr(0, std::max<size_t>(n, 1));
            word.erase(0, line.size());
            if (word.empty()) words.pop_front();
        }
        break;
    }
    return line;
}

}  // namespace

std::string statusPageMark(int page, int pages) {
    return "(" + std::to_string(page) + "/" + std::to_string(pages) +
           (page < pages ? ", SPACE: more)" : ", SPACE: first)");
}

std::vector<std::vector<std::string>> statusPages(const std::string& message, int width,
                                                  int linesPerPage, const TextWidthOf& widthOf) {
    linesPerPage = std::max(1, linesPerPage);
    std::deque<std::string> words = wordsOf(message);
    std::vector<std::string> lines;
    for (std::deque<std::string> left = words; !left.empty();)
        lines.push_back(takeLine(left, width, widthOf));
    if (static_cast<int>(lines.size()) <= linesPerPage)
        return {lines.empty() ? std::vector<std::string>{""} : lines};
    // Paged: the last line of a page leaves room for the page's mark, as
    // wide as it can be.
    const int room = std::max(1, width - widthOf(" " + statusPageMark(99, 99)));
    std::vector<std::vector<std::string>> pages;
    while (!words.empty()) {
        std::vector<std::string> page;
        for (int k = 0; k < linesPerPage && !words.empty(); ++k) {
            const std::deque<std::string> before = words;
            std::string line = takeLine(words, k + 1 == linesPerPage ? room : width, widthOf);
            // The message's last line is its page's last too: it takes the mark.
            if (words.empty() && k + 1 < linesPerPage) {
                words = before;
                line = takeLine(words, room, widthOf);
            }
            page.push_back(std::move(line));
        }
        pages.push_back(std::move(page));
    }
    const int count = static_cast<int>(pages.size());
    for (int p = 0; p < count; ++p) pages[p].back() += " " + statusPageMark(p + 1, count);
    return pages;
}

}  // namespace navigate
