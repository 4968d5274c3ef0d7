// The text forms of numbers and composite formats that the game's labels use.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/TextFormat.h"

using namespace engine;

namespace {

// Checks the text made from single floats, then whole format strings, against fixed expected
// strings. The two tables each run through one parameterised test, so a new case is just a new
// row. The last test covers a missing argument and appending to text that is already there.
struct FloatCase {
    float value;
    const char* text;
};

class FloatTextTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatTextTest, DefaultFormIsTheShortestThatReadsBack) { EXPECT_EQ(FloatToText(GetParam().value), GetParam().text); }

// In float, 0.1f + 0.2f rounds to the same value as 0.3f, hence the short "0.3". The small values
// pin the switch to an exponent: 0.0001 is written out, 1e-5 is not.
INSTANTIATE_TEST_SUITE_P(Values, FloatTextTest,
                         ::testing::Values(FloatCase{0.7f, "0.7"}, FloatCase{10, "10"}, FloatCase{0, "0"},
                                           FloatCase{-2.5f, "-2.5"}, FloatCase{0.1f + 0.2f, "0.3"},
                                           FloatCase{1e-5f, "1E-05"}, FloatCase{0.0001f, "0.0001"},
                                           FloatCase{1000000, "1000000"}, FloatCase{1.5e20f, "1.5E+20"}));

struct FormatCase {
    const char* format;
    const char* expected;
};

class CompositeFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatTest, FillsPlaceholders) {
    // Every row gets the same four arguments, so placeholders may use indexes 0 to 3.
    EXPECT_EQ(Format(GetParam().format, {2, 5, 100.0f, 0.5f}), GetParam().expected);
}

// Doubled braces stand for literal ones: "{{{0}}}" is an open brace, the placeholder and a close
// brace, giving "{2}".
INSTANTIATE_TEST_SUITE_P(Formats, CompositeFormatTest,
                         ::testing::Values(FormatCase{"{0}:{1:00}", "2:05"}, FormatCase{"Level {0}", "Level 2"},
                                           FormatCase{"{2:F1}", "100.0"}, FormatCase{"{3} %", "0.5 %"},
                                           FormatCase{"{2:N0} coins", "100 coins"}, FormatCase{"{0:D3}", "002"},
                                           FormatCase{"{{{0}}}", "{2}"}, FormatCase{"[{1,3}]", "[  5]"},
                                           FormatCase{"{3:0.00}", "0.50"}));

TEST(TextFormatTest, MissingArgumentsStayVisibleWithAWarning) {
    LogCapture log;
    EXPECT_EQ(Format("{0} of {1}", {3}), "3 of {1}");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    std::string reused = "x=";
    // The text already in the string must survive in front of the result.
    AppendFormat(reused, "{0:N2}", {1234567.891});
    EXPECT_EQ(reused, "x=1,234,567.89");
}

}  // namespace
