#include "automation/ScriptWords.h"

namespace automation {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
}  // namespace

bool splitScriptLine(std::string_view line, std::vector<ScriptWord>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        ScriptWord word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    c = line[i++];
                }
                word.text += c;
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && !isBlank(line[i])) word.text += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

}  // namespace automation
