#include "spell/correction_case.h"

#include <gtest/gtest.h>

namespace {
TEST(CorrectionCase, TakesTheCasePatternOfTheMisspelledWord)
{
    const struct {
        const char* misspelled;
        const char* correction;
        const char* result;
    } cases[] = {
        {"recieve", "RECEIVE", "receive"},
        {"Recieve", "RECEIVE", "Receive"},
        {"TEH", "them", "THEM"},     // beyond the word: upper after an upper-case last letter
        {"teh", "THEM", "them"},
        {"Teh", "THEM", "Them"},
        {"cant", "can't", "can't"},
        {"don't", "DONUT", "donut"}, // an apostrophe after lower-case letters: lower
        {"DON'T", "donut", "DONUT"},
        {"ab'", "ABC", "abc"},
        {"x'", "XY", "xY"},          // an apostrophe at position 1: upper
        {"it'", "ITSELF", "itself"}, // the apostrophe placed lower, and so what follows
        {"", "word", "word"},
        {"LongWord", "LW", "Lw"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(apply_correction_case(c.misspelled, c.correction), c.result)
            << c.misspelled << " -> " << c.correction;
}
} // namespace
