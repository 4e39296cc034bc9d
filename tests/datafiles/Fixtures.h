#pragma once
// Small helpers for building records and reading files back as bytes.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/NavaidRecord.h"

inline datafiles::NavaidRecord makeNavaid(std::string_view id, std::string_view name,
                                          std::string_view state = "CA") {
    datafiles::NavaidRecord r{};
    r.id = id;
    r.name = name;
    r.state = state;
    r.navaidType = "A";
    return r;
}

inline std::vector<unsigned char> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

template <typename Record>
std::vector<unsigned char> recordBytes(const Record& r) {
    std::vector<unsigned char> bytes(sizeof r);
    std::memcpy(bytes.data(), &r, sizeof r);
    return bytes;
}

// Writes a letter file of the given records.
inline void writeLetterFile(const std::filesystem::path& path,
                            const std::vector<datafiles::NavaidRecord>& records) {
    writeBytes(path, records.data(), records.size() * sizeof(datafiles::NavaidRecord));
}

// The bytes of a letter file holding these records.
inline std::vector<unsigned char> fileBytesOf(const std::vector<datafiles::NavaidRecord>& records) {
    std::vector<unsigned char> bytes(records.size() * sizeof(datafiles::NavaidRecord));
    if (!records.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

inline std::vector<datafiles::NavaidRecord> readLetterFile(const std::filesystem::path& path) {
    std::vector<unsigned char> bytes = fileBytes(path);
    std::vector<datafiles::NavaidRecord> records(bytes.size() / sizeof(datafiles::NavaidRecord));
    if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * 517);
    return records;
}

inline std::vector<std::string> ids(const std::vector<datafiles::NavaidRecord>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r.id.str());
    return out;
}
