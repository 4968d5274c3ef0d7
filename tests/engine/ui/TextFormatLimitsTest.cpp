// Format patterns come from data: widths and digit counts past their limits are held there, never overflowed.

#include <gtest/gtest.h>

#include "engine/ui/TextFormat.h"

using namespace engine;

namespace {

// Formats values with oversized or extreme patterns and checks the length and the start of the
// result. The first test holds the number at 7 and stretches the pattern; the second pairs the
// largest numbers with the longest accepted patterns.
TEST(TextFormatLimitsTest, WidthsAndDigitCountsAreHeldToTheirLimits) {
    struct Case {
        std::string format;
        size_t size;        // of the result
        std::string start;  // the result begins with
    };
    const std::string zeros(1000, '0');
    // Negative widths pad on the right, so those results start with 7. The 2 added for F and N is
    // the "7." before the decimals.
    const Case cases[] = {
        {"{0,-2147483648}", kMaxFormatAlignment, "7"},
        {"{0,2147483648}", kMaxFormatAlignment, " "},
        {"{0,100000000}", kMaxFormatAlignment, " "},
        {"{0,99999999999999999999}", kMaxFormatAlignment, " "},
        {"{0,256}", 256, " "},
        {"{0,-3}", 3, "7  "},
        {"{0:F99999999999}", 2 + kMaxFormatDigits, "7.000"},
        {"{0:N99999999999}", 2 + kMaxFormatDigits, "7.000"},
        {"{0:D99999999999}", kMaxFormatDigits, "000"},
        {"{0:F99}", 2 + 99, "7.000"},
        {"{0:" + zeros + "}", kMaxFormatDigits, "000"},
        {"{0:0." + zeros + "}", 2 + kMaxFormatDigits, "7.000"},
    };
    for (const Case& c : cases) {
        const std::string out = Format(c.format, {7});
        EXPECT_EQ(out.size(), c.size) << c.format.substr(0, 30);
        EXPECT_EQ(out.substr(0, c.start.size()), c.start) << c.format.substr(0, 30);
    }
}

TEST(TextFormatLimitsTest, TheLargestNumbersFitTheLongestPatterns) {
    // 1e308 has 309 digits before the point.
    EXPECT_EQ(Format("{0:F99}", {1e308}).size(), 309u + 1 + 99);
    EXPECT_EQ(Format("{0:N0}", {-9223372036854775807LL - 1}), "-9,223,372,036,854,775,808");
    // D counts digits only, so the minus sign comes on top.
    EXPECT_EQ(Format("{0:D99}", {-9223372036854775807LL - 1}).size(), 1u + 99);
}

}  // namespace
