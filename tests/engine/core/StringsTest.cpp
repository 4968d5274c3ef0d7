// The strings tables: a language's text, the fall-back to English said once, plain text passed through, a table
// that cannot be read left out with its file and place, and the desktop's locale choosing the language.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class StringsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("en.json", R"({"language": "English", "strings": {"pause.title": "PAUSED", "pause.quit": "QUIT"}})");
        dir.Write("zh.json", R"(// comments are allowed
            {"language": "中文", "strings": {"pause.title": "暂停"}})");
        Strings::Load(dir.path());
    }
    void TearDown() override {
        Strings::Load(std::string(HORDEDRIVE_ASSETS) + "/strings");
        Strings::SetLanguage(Strings::kEnglish);
    }
    TempDir dir;
};

TEST_F(StringsTest, ALanguagesTextAndEnglishWhereItHasNoneSaidOnce) {
    Strings::SetLanguage("zh");
    EXPECT_EQ(Strings::language(), "zh");
    EXPECT_EQ(Strings::Text("pause.title"), "暂停");
    LogCapture log;
    EXPECT_EQ(Strings::Text("pause.quit"), "QUIT") << "missing in Chinese: the English text";
    EXPECT_EQ(Strings::Text("pause.quit"), "QUIT");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "said once, however often it is asked for";
    EXPECT_TRUE(log.Contains("'pause.quit' has no text in zh", LogLevel::Warning));
    EXPECT_EQ(Strings::Text("LEVEL {0}"), "LEVEL {0}") << "an id no table holds is the text itself";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "and is no missing string";

    const int before = Strings::version();
    Strings::SetLanguage("fr");
    EXPECT_EQ(Strings::language(), "en") << "a language without a table reads as English";
    EXPECT_NE(Strings::version(), before) << "a change tells the labels";
    EXPECT_EQ(Strings::Text("pause.title"), "PAUSED");
    ASSERT_EQ(Strings::Languages().size(), 2u);
    EXPECT_EQ(Strings::Languages()[0].code, "en") << "English first";
    EXPECT_EQ(Strings::Languages()[1].name, "中文");
}

TEST_F(StringsTest, ATableThatCannotBeReadIsLeftOutNamingFileAndPlace) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {R"({"language": "Deutsch", "strings": {"pause.title": 5}})", "de.json: /strings/pause.title: expected a text"},
        {R"({"strings": {}})", "de.json: /language"},
        {R"({"language": "Deutsch", "strings": [1]})", "de.json: /strings"},
        {R"({"language": "Deutsch", )", "de.json"},
    };
    for (const Case& c : cases) {
        dir.Write("de.json", c.text);
        LogCapture log;
        Strings::Load(dir.path());
        EXPECT_TRUE(log.Contains(c.says, LogLevel::Error)) << c.text;
        EXPECT_EQ(Strings::Languages().size(), 2u) << c.text << ": the other tables still read";
        Strings::SetLanguage("de");
        EXPECT_EQ(Strings::language(), "en") << c.text;
    }
}

TEST_F(StringsTest, TheDesktopsLocaleChoosesALanguageWithATable) {
    const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const char* v : vars) {
        const char* now = std::getenv(v);
        saved.push_back(now ? std::optional<std::string>(now) : std::nullopt);
        unsetenv(v);
    }
    struct Case {
        const char* var;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"LANG", "zh_CN.UTF-8", "zh"},   {"LANG", "fr_FR.UTF-8", "en"}, {"LANG", "C", "en"},
        {"LC_ALL", "zh_TW", "zh"},        {"LANGUAGE", "zh_CN:en", "zh"}, {"LC_MESSAGES", "en_GB.UTF-8", "en"},
    };
    for (const Case& c : cases) {
        setenv(c.var, c.value, 1);
        EXPECT_EQ(Strings::DesktopLanguage(), c.expected) << c.var << "=" << c.value;
        unsetenv(c.var);
    }
    EXPECT_EQ(Strings::DesktopLanguage(), "en") << "nothing set";
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]) setenv(vars[i], saved[i]->c_str(), 1);
    }
}

}  // namespace
