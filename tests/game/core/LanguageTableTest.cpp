// The shipped language table: complete, in key order, and readable in capitals in every language.
#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/scene/Resources.h"
#include "game/core/LanguageXMLManager.h"
#include "game/core/TextLoaderManager.h"

using namespace vt;

namespace {

// Counts characters, not bytes. In UTF-8 each byte after a character's first has the form
// 10xxxxxx, so skipping those counts "É", two bytes long, once.
size_t CodePoints(const std::string& utf8)
{
    return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A short label is a text without sentence punctuation whose English is at most this long.
constexpr size_t shortLabelLength = 20;

// Loads the shipped table anew for each test. A failed ASSERT in SetUp keeps the test body from
// running, so the tests can take a loaded table for granted.
struct ShippedTable : testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(LanguageXMLManager::Load("GameTextXML")) << "data folder: " << Resources::DataDir();
    }
    // The current language is static and would carry over into later tests.
    void TearDown() override { TextLoaderManager::SetCurrentLanguage(SuportedLanguages::EN); }
};

} // namespace

TEST_F(ShippedTable, HoldsEveryKeyOnceInKeyOrderWithATextInEveryLanguage)
{
    const auto& rows = LanguageXMLManager::SavedItems();
    // Has to stop the test on a mismatch, because the loop below uses the row number as an index
    // into keys.
    ASSERT_EQ(int(rows.size()), EnumCount<TextIds>());
    std::set<std::string> seen;
    std::vector<TextIds> keys = EnumValues<TextIds>();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].stringID, ToString(keys[i])) << "row " << i;
        // insert reports false in second when the key was there already, which is how a doubled
        // row shows.
        EXPECT_TRUE(seen.insert(rows[i].stringID).second) << rows[i].stringID << " is doubled";
        for (SuportedLanguages language : EnumValues<SuportedLanguages>())
            EXPECT_FALSE(rows[i].GetTextFromLanguage(language).empty())
                << rows[i].stringID << " has no " << ToString(language) << " text";
    }
}

TEST_F(ShippedTable, EveryLookupComesOutInCapitals)
{
    // No small letter of the six languages may survive the upper-casing of a real text.
    const std::string smallLetters = "abcdefghijklmnopqrstuvwxyzàáâãäåæçèéêëìíîïñòóôõöøùúûüýÿœß";
    std::vector<std::string> small;
    // Cuts the list into single letters: a first byte plus the continuation bytes after it, so "a"
    // takes one byte and "à" two. The bound on i + n stops the scan at the end of the string.
    for (size_t i = 0; i < smallLetters.size();) {
        size_t n = 1;
        while (i + n < smallLetters.size() && (smallLetters[i + n] & 0xC0) == 0x80)
            ++n;
        small.push_back(smallLetters.substr(i, n));
        i += n;
    }
    for (SuportedLanguages language : EnumValues<SuportedLanguages>()) {
        TextLoaderManager::SetCurrentLanguage(language);
        for (TextIds key : EnumValues<TextIds>()) {
            std::string text = TextLoaderManager::GetText(key);
            ASSERT_FALSE(text.empty()) << ToString(key) << " in " << ToString(language);
            // A plain byte search is enough here, since in UTF-8 the bytes of one letter cannot
            // match in the middle of another character.
            for (const std::string& letter : small)
                EXPECT_EQ(text.find(letter), std::string::npos)
                    << ToString(key) << " in " << ToString(language) << ": \"" << text << "\" keeps "
                    << letter;
        }
    }
}

// Not a failure: tells the interface people which short labels need room to shrink or wrap.
TEST_F(ShippedTable, ReportsShortLabelsThatRunMuchLongerThanTheirEnglish)
{
    int warnings = 0;
    for (const XMLColumns& row : LanguageXMLManager::SavedItems()) {
        const std::string& english = row.GetTextFromLanguage(SuportedLanguages::EN);
        // Long texts and sentences are skipped, as they are expected to wrap.
        if (CodePoints(english) > shortLabelLength || english.find_first_of(".?") != std::string::npos)
            continue;
        for (SuportedLanguages language : EnumValues<SuportedLanguages>()) {
            const std::string& text = row.GetTextFromLanguage(language);
            size_t length = CodePoints(text), englishLength = CodePoints(english);
            // Words are split at white space only, so a hyphenated word counts as one piece.
            std::string longestWord;
            std::istringstream words(text);
            for (std::string word; words >> word;)
                if (CodePoints(word) > CodePoints(longestWord))
                    longestWord = word;
            // Means more than 1.7 times the English, in whole numbers. Against 8 English
            // characters, 14 is reported (140 > 136) and 13 is not (130 < 136). Labels of up to 12
            // characters pass whatever the ratio, and English itself can never be longer than
            // itself.
            bool muchLonger = length > 12 && length * 10 > englishLength * 17;
            // Tested apart from the ratio, so an English label with a word of 15 characters or
            // more is reported as well.
            bool unbreakable = CodePoints(longestWord) > 14;
            if (muchLonger || unbreakable) {
                ++warnings;
                std::cout << "warning: label " << row.stringID << " " << ToString(language) << " \"" << text
                          << "\" (" << length << " characters against " << englishLength << " in English"
                          << (unbreakable ? ", with the unbreakable word " + longestWord : std::string())
                          << ")\n";
            }
        }
    }
    // There is no expectation in this test, so warnings are printed but never fail it.
    std::cout << warnings << " label warnings\n";
}
