#pragma once
// Helpers of the import tests: run an import on fixture files in memory and
// look records up.

#include <string>
#include <string_view>
#include <vector>

#include "datafiles/NavaidRecord.h"
#include "dbimport/Importer.h"

struct Imported {
    bool ok = true;
    dbimport::LetterFiles files;
    dbimport::ImportSummary summary;
    std::vector<std::string> messages;

    // The record of this id and navaidType, or null.
    const datafiles::NavaidRecord* find(std::string_view id, char type) const {
        for (const auto& [letter, records] : files.files)
            for (const auto& r : records)
                if (r.id.view() == id && r.navaidType.view() == std::string_view(&type, 1))
                    return &r;
        return nullptr;
    }
    size_t count() const {
        size_t n = 0;
        for (const auto& f : files.files) n += f.second.size();
        return n;
    }
    bool said(std::string_view text) const {
        for (const auto& m : messages)
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
};

inline std::string fixture(const std::string& name) {
    return std::string(DBIMPORT_FIXTURES) + "/" + name;
}

inline Imported importFiles(const std::vector<std::string>& paths,
                            dbimport::ImportOptions options = {}) {
    Imported out;
    dbimport::Importer importer(options, [&](const std::string& m) { out.messages.push_back(m); });
    for (const auto& p : paths) {
        if (!importer.readFile(p)) {
            out.ok = false;
            return out;
        }
    }
    out.files = importer.finish();
    out.summary = importer.summary();
    return out;
}

inline std::vector<std::string> lines(const datafiles::NavaidRecord& r,
                                      const datafiles::CountedString<20> (&field)[6]) {
    (void)r;
    std::vector<std::string> out;
    for (const auto& l : field)
        if (!l.empty()) out.push_back(l.str());
    return out;
}
