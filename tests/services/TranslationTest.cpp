// The translator over HTTP: through the real Apertium for a pair with data, a readable message
// for a pair without, the time-out and a failing program; the reply is "translation" followed
// by the HTML-escaped text.
#include "services/Translator.hpp"
#include "tests/services/ServicesFixture.hpp"
#include "tests/support/TempDir.hpp"

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <vector>

namespace {

class Translation : public ServicesFixture {
protected:
    HttpReply translate(const std::string& text, const std::string& from, const std::string& to, int port = 0,
                        const std::string& uid = "4810273695") {
        return get(services::LocalServices::kTranslatorPath,
                   {{"uid", uid}, {"distId", "0"}, {"text", text}, {"from", from}, {"to", to}}, port);
    }
    static std::string shown(const HttpReply& r) {  // what the app shows: after the first "translation"
        const auto at = r.body.find("translation");
        return at == std::string::npos ? "<none>" : r.body.substr(at + 11);
    }
};

TEST_F(Translation, SpanishToEnglishThroughApertiumWithMarkupEscaped) {
    const HttpReply r = translate("Hola, <amigo> & gato.", "Spanish", "English");
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.body.rfind("translation", 0), 0u) << r.body;
    const std::string text = shown(r);
    EXPECT_NE(text.find("Hello"), std::string::npos) << text;
    EXPECT_NE(text.find("cat"), std::string::npos) << text;
    EXPECT_NE(text.find("&lt;"), std::string::npos) << text;
    EXPECT_NE(text.find("&amp;"), std::string::npos) << text;
    EXPECT_EQ(text.find('<'), std::string::npos) << text;
    // And back the other way.
    EXPECT_NE(shown(translate("The cat", "English", "Spanish")).find("gato"), std::string::npos);
}

TEST_F(Translation, PairsWithoutDataAndBadQueriesAnswerReadably) {
    for (const auto& [from, to] : {std::pair{"English", "Japanese"}, {"Klingon", "English"}}) {
        const HttpReply r = translate("Hello", from, to);
        EXPECT_EQ(r.status, 200);
        EXPECT_NE(shown(r).find(std::string("No translation from ") + from + " to " + to), std::string::npos) << r.body;
    }
    EXPECT_EQ(shown(translate("", "Spanish", "English")), "");
    EXPECT_EQ(shown(translate("Tal <cual>", "Spanish", "Spanish")), "Tal &lt;cual&gt;");
    EXPECT_EQ(translate("Hola", "Spanish", "English", 0, "1234567890").status, 403);
    EXPECT_EQ(get(services::LocalServices::kTranslatorPath, {{"uid", "4810273695"}, {"text", "Hola"}}).status, 400);
}

TEST(TranslationProgram, TimeOutAndFailureAreMessagesNeverOutput) {
    const struct {
        std::vector<std::string> command;
        const char* message;
    } cases[] = {
        {{"sleep", "30"}, "took too long"},
        {{"grep", "-c", "zzz"}, "could not be made"},  // prints "0", exits 1
        {{"/nonexistent/translator"}, "could not be made"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command[0]);
        services::ServiceSettings settings;
        settings.translatorCommand = c.command;
        settings.translatorTimeoutMs = 300;
        const services::Translator translator(settings);
        const auto start = std::chrono::steady_clock::now();
        const std::string out = translator.translate("Hola", "Spanish", "English");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

class TranslationProcesses : public Translation {
protected:
    testsupport::TempDir m_dir;
    void SetUp() override {
        m_settings.translatorCommand = {writeUnrulyTranslator(m_dir.path()), "{mode}"};
        m_settings.translatorTimeoutMs = 2000;
        Translation::SetUp();
    }
};

// Whatever the program starts is gone once the answer comes, however it ended; its output is
// taken only up to a cap.
TEST_F(TranslationProcesses, EverythingTheProgramStartedEndsWithItAndItsOutputIsCapped) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"detach", "done"},
        {"hold", "done"},    // the one left behind holds the output open
        {"daemon", "done"},  // started by a subshell that is gone at once
        {"hang", "The translation took too long and was stopped. Try a shorter text."},
        {"flood", "The translation could not be made."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const HttpReply r = translate(c.text, "Spanish", "English");
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(shown(r).substr(0, 200), c.shown);
        const std::vector<pid_t> left = stillRunning(m_dir.path());
        EXPECT_EQ(left, std::vector<pid_t>());
        for (pid_t pid : left) ::kill(pid, SIGKILL);
    }
}

TEST(TranslationDirections, NamesMapToInstalledModes) {
    const services::Translator translator{services::ServiceSettings{}};
    EXPECT_EQ(translator.direction("Spanish", "English"), "spa-eng");
    EXPECT_EQ(translator.direction("English", "Spanish"), "eng-spa");
    EXPECT_EQ(translator.direction("English", "Serbian"), "eng-hbs_SR");  // a variant of a shared code
    EXPECT_EQ(translator.direction("Croatian", "English"), "hbs-eng");
    EXPECT_EQ(translator.direction("Galician", "English"), "gl-en");  // an older pair's two-letter codes
    EXPECT_EQ(translator.direction("English", "Japanese"), std::nullopt);
    EXPECT_EQ(translator.direction("Elvish", "English"), std::nullopt);
}

}  // namespace
