#pragma once
// The status line under the view: a message broken into lines at blanks
// (a word too wide for a line is broken where the line ends), a few lines
// a page. A message of more pages than one marks each page with its number
// and how to turn it, and the pages go round.

#include <functional>
#include <string>
#include <vector>

namespace navigate {

using TextWidthOf = std::function<int(const std::string&)>;

// The pages of `message`, each of at most `linesPerPage` lines no wider than
// `width` as measured; the last line of every page of a message of several
// ends with the mark of statusPageMark(). An empty message is one empty page.
std::vector<std::vector<std::string>> statusPages(const std::string& message, int width,
                                                  int linesPerPage, const TextWidthOf& widthOf);

// "(2/3, SPACE: more)": the mark of page `page` (from 1) of `pages`.
std::string statusPageMark(int page, int pages);

}  // namespace navigate
