#pragma once
// The grammar and style rules of the text service, and the explanation of every code it can
// put on a suggestion. Rules look at the words of a scanned text; what they find is a stretch
// of bytes with its replacement (or, for advice with no single replacement, an alert).
#include "services/TextScan.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services {

class RuleTable {
public:
    // Codes as sent in `explanationCode` (and matched against a request's ignore list).
    enum Code : int {
        Spelling = 1,
        RepeatedWord = 2,
        ArticleBeforeSound = 3,
        LowerCaseI = 4,
        SentenceStart = 5,
        WordyPhrase = 6,
        PassiveVoice = 7,
    };

    struct Finding {
        size_t from = 0, to = 0;  // bytes of the scanned text, [from, to)
        size_t firstWord = 0, lastWord = 0;
        std::string word;  // the word the finding is about
        std::string type;  // "grammar", "spelling" or "style"
        Code code = Spelling;
        std::vector<std::string> replacements;  // best first; none: the alert is shown
        std::string alert;
    };

    // Takes each finding as a rule makes it; false: nothing from that finding's start on is
    // wanted, so the rule stops there.
    using Sink = std::function<bool(Finding&&)>;
    // Grammar findings, then style findings, each rule in text order.
    void find(const TextScan& scan, const Sink& take) const;

    // {"<code>": {"Rule Name", "Explanation", "Definition", "Example"}, ...} for every code.
    static nlohmann::json explanations();
    static std::string codeText(Code code) { return std::to_string(static_cast<int>(code)); }

    static bool startsWithVowelSound(const std::string& word);
    static bool isPassive(const TextScan& scan, size_t beWord, size_t& participle);

private:
    void repeatedWords(const TextScan& scan, const Sink& take) const;
    void articles(const TextScan& scan, const Sink& take) const;
    void lowerCaseI(const TextScan& scan, const Sink& take) const;
    void sentenceStarts(const TextScan& scan, const Sink& take) const;
    void wordyPhrases(const TextScan& scan, const Sink& take) const;
    void passiveVoice(const TextScan& scan, const Sink& take) const;
};

}  // namespace services
