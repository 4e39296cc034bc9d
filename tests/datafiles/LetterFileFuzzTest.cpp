// Randomised letter files and list texts: whatever bytes a letter file holds
// (damaged lengths, torn tails, any characters), the reader and the lookups
// stay within the records and find what the lists show.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "Fixtures.h"
#include "TempDir.h"
#include "datafiles/LetterFiles.h"
#include "datafiles/Settings.h"
#include "datafiles/UpperCase.h"

namespace fs = std::filesystem;
using namespace datafiles;

namespace {

constexpr int kRounds = 150;

// Bytes that look like records often enough to exercise the matching: small
// lengths and a narrow alphabet, with every so often plain noise.
std::vector<unsigned char> randomLetterFile(std::mt19937& rng, char letter) {
    std::uniform_int_distribution<int> count(0, 12), coin(0, 9), byte(0, 255), small(0, 4);
    const char alphabet[] = {'A', 'a', 'B', ' ', ',', '*', '!', '1', letter};
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 1);
    int n = count(rng);
    std::vector<unsigned char> bytes(static_cast<size_t>(n) * 517);
    for (unsigned char& b : bytes) b = coin(rng) == 0 ? byte(rng) : alphabet[pick(rng)];
    for (int i = 0; i < n; ++i) {
        unsigned char* r = &bytes[static_cast<size_t>(i) * 517];
        if (coin(rng) < 8) r[0] = static_cast<unsigned char>(small(rng));  // id length
        if (coin(rng) < 8) r[1] = static_cast<unsigned char>(letter);
        if (coin(rng) < 8) r[4] = static_cast<unsigned char>(small(rng));       // name length
        if (coin(rng) < 8) r[27] = static_cast<unsigned char>(small(rng) % 3);  // state length
    }
    if (coin(rng) < 3)
        bytes.resize(bytes.size() + static_cast<size_t>(byte(rng)), 'T');  // torn tail
    return bytes;
}

}  // namespace

TEST(LetterFileFuzz, ReaderAndLookupsHoldOnRandomFiles) {
    std::mt19937 rng(517);
    for (int round = 0; round < kRounds; ++round) {
        TempDir dir;
        liveSettings() = LiveSettings{};
        std::vector<std::vector<unsigned char>> files;
        for (char c : {'A', 'B', '1'}) {
            files.push_back(randomLetterFile(rng, c));
            writeBytes(std::string(1, c) + ".IDX", files.back().data(), files.back().size());
        }
        struct Seen {
            char letter;
            uint32_t position;
            NavaidRecord record;
        };
        std::vector<Seen> seen;
        scanAll([&](char c, uint32_t pos, const NavaidRecord& r) {
            ASSERT_TRUE(c == 'A' || c == 'B');
            ASSERT_EQ(std::memcmp(&r, &files[c - 'A'][pos * 517], 517), 0);
            ASSERT_LE(r.id.view().size(), 3u);
            ASSERT_LE(r.comments.view().size(), 70u);
            seen.push_back({c, pos, r});
        });
        ASSERT_EQ(seen.size(), files[0].size() / 517 + files[1].size() / 517);

        for (const Seen& s : seen) {
            std::string text = listText(s.record);
            NavaidRecord found;
            std::optional<uint32_t> pos = findByListText(text, &found);
            if (pos) {
                ASSERT_EQ(upperCase(listText(found)), upperCase(text));
            }
            // A record standing in the file of its id's first character is
            // found again by its list text: itself or an earlier look-alike.
            std::optional<char> letter = letterOfId(s.record.id.view());
            if (letter && upperCase(std::string(1, *letter))[0] == s.letter) {
                ASSERT_TRUE(pos) << text;
                ASSERT_LE(*pos, s.position);
            }
        }
    }
}

TEST(LetterFileFuzz, ListTextParseStaysInsideTheText) {
    std::mt19937 rng(19);
    std::uniform_int_distribution<int> len(0, 40), ch(32, 126);
    for (int i = 0; i < 20000; ++i) {
        std::string text(static_cast<size_t>(len(rng)), ' ');
        for (char& c : text) c = static_cast<char>(ch(rng));
        ListTextParts p = parseListText(text);
        ASSERT_EQ(p.id, text.substr(0, 3));
        ASSERT_EQ(p.name.size(), text.size() > 9 ? text.size() - 9 : 0u);
        if (!p.name.empty()) {
            ASSERT_EQ(p.name, text.substr(5, p.name.size()));
        }
    }
}
