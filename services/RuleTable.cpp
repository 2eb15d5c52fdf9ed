/*
 * Goes over the words of a scanned text once for each rule and hands what it finds to a callback,
 * as byte ranges with a replacement or an alert. The rules share only the TextScan and keep no
 * state, so none knows what another has found, and the callback may be given overlapping ranges.
 * Its false ends just the rule that is running, which works because a rule's findings come with
 * rising starts. The word lists are in lower case and are compared with lowered words. The same
 * codes key the table of explanations.
 */
#include "services/RuleTable.hpp"

#include "services/TextScan.hpp"

#include <algorithm>
#include <string_view>

namespace services {

namespace {

// ASCII only: the bytes of a letter such as "é" count as neither case, so the shifts by 32 further
// down touch nothing but a to z.
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
bool hasDigit(std::string_view w) { return std::any_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; }); }

// Only blanks (no line break, no punctuation) between two words.
bool onlySpaces(std::string_view gap) {
    // all_of is true for an empty range, so an empty gap needs its own test: words that touch do
    // not count as separated.
    return !gap.empty() && std::all_of(gap.begin(), gap.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The replacement takes the case of the first letter of what it replaces.
std::string matchCase(std::string replacement, std::string_view original) {
    // Only raises, never lowers: "In order to" with "to" gives "To", while a small first letter
    // leaves the replacement as it is.
    if (!replacement.empty() && !original.empty() && isUpper(original[0]) && isLowerAscii(replacement[0]))
        replacement[0] = static_cast<char>(replacement[0] - 32);
    return replacement;
}

struct Wordy {
    std::string_view phrase, better;
};

// Phrases need lower case and single blanks, because wordyPhrases cuts them at each blank and
// compares the parts with lowered words. The first entry that matches wins, so an entry that is
// the beginning of another would have to stand after it.
constexpr Wordy kWordy[] = {
    {"in order to", "to"},
    {"due to the fact that", "because"},
    {"owing to the fact that", "because"},
    {"in spite of the fact that", "although"},
    {"despite the fact that", "although"},
    {"at this point in time", "now"},
    {"at the present time", "now"},
    {"at this moment in time", "now"},
    {"in the near future", "soon"},
    {"a large number of", "many"},
    {"a majority of", "most"},
    {"the majority of", "most"},
    {"for the purpose of", "for"},
    {"in the event that", "if"},
    {"each and every", "each"},
    {"first and foremost", "first"},
    {"has the ability to", "can"},
    {"have the ability to", "can"},
    {"is able to", "can"},
    {"in close proximity to", "near"},
    {"with regard to", "about"},
    {"with reference to", "about"},
    {"in regard to", "about"},
    {"prior to", "before"},
    {"until such time as", "until"},
    {"on a daily basis", "daily"},
    {"in the process of", "in"},
    {"make a decision", "decide"},
    {"come to a conclusion", "conclude"},
    {"end result", "result"},
    {"past history", "history"},
    {"free gift", "gift"},
    {"very unique", "unique"},
    {"absolutely essential", "essential"},
    {"completely finished", "finished"},
    {"basic fundamentals", "fundamentals"},
};

constexpr std::string_view kBe[] = {"am", "is", "are", "was", "were", "be", "been", "being", "isn't", "aren't", "wasn't", "weren't"};

constexpr std::string_view kIrregularParticiples[] = {
    "arisen", "awoken", "beaten", "become", "begun", "bent", "bitten", "blown", "broken", "brought", "built", "bought",
    "caught", "chosen", "done", "drawn", "driven", "eaten", "fallen", "felt", "fought", "found", "forbidden",
    "forgiven", "forgotten", "frozen", "given", "grown", "heard", "held", "hidden", "hit", "hurt", "kept", "known",
    "laid", "led", "left", "lent", "lost", "made", "meant", "met", "paid", "put", "read", "ridden", "rung", "run",
    "said", "seen", "sent", "set", "shaken", "shown", "shut", "sold", "sought", "spent", "spoken", "stolen", "struck",
    "sung", "sunk", "swept", "taken", "taught", "thrown", "told", "thought", "understood", "woken", "won", "worn",
    "written", "withdrawn"};

// Words in -ed that mostly describe a state rather than an action done to someone.
constexpr std::string_view kStateAdjectives[] = {
    "tired", "interested", "excited", "bored", "worried", "pleased", "married", "scared", "surprised", "annoyed",
    "ashamed", "amused", "confused", "concerned", "disappointed", "embarrassed", "frightened", "relieved",
    "satisfied", "shocked", "supposed", "used", "based", "related", "red", "bed", "need", "indeed", "exceed",
    "proceed", "succeed", "speed", "seed", "feed", "weed", "shed", "sled", "fled", "bred", "wed", "naked",
    "wicked", "sacred", "hundred", "kindred", "advanced", "experienced", "detailed", "talented", "crowded"};

bool listed(std::string_view word, const std::string_view* begin, const std::string_view* end) {
    return std::find(begin, end, word) != end;
}

// Expects a lower-case word. The state list has to be asked first, since "tired" would pass the
// test on the ending. "written" is found in the irregular list and "painted" by its ending.
bool isParticiple(const std::string& w) {
    if (listed(w, std::begin(kStateAdjectives), std::end(kStateAdjectives))) return false;
    if (listed(w, std::begin(kIrregularParticiples), std::end(kIrregularParticiples))) return true;
    return w.size() > 4 && w.compare(w.size() - 2, 2, "ed") == 0;
}

}  // namespace

// The word must come as typed, because lowering it would hide an abbreviation. The exceptions to
// the first-letter rule are tried before that rule, which stands last.
bool RuleTable::startsWithVowelSound(const std::string& word) {
    if (word.empty()) return false;
    // An abbreviation is read letter by letter: "an FBI agent", "a UN report".
    if (word.size() > 1 && std::all_of(word.begin(), word.end(), isUpper))
        return std::string_view("AEFHILMNORSX").find(word[0]) != std::string_view::npos;
    const std::string w = TextScan::lower(word);
    // Numbers go by how they are said: 8 and 80 start with "eight", 11 with "eleven" and 18 with
    // "eighteen". 18 has to match as a whole, because 180 starts with "one".
    if (w[0] >= '0' && w[0] <= '9') return w[0] == '8' || w == "11" || w == "18" || w.rfind("11", 0) == 0;
    // These start with a vowel letter but are said with a "y" or "w" sound, as in "university",
    // "European" and "one", so the last line would get them wrong. The silent h list below does
    // the reverse for "hour", and as prefixes its entries also cover "hourly" and "heirloom".
    constexpr std::string_view consonantSound[] = {"uni", "use", "usu", "uti", "ure", "uro", "eu", "ewe", "one", "once",
                                                   "ubiq", "uran", "uvu", "ufo", "uga", "uk"};
    for (std::string_view p : consonantSound)
        if (w.rfind(p, 0) == 0) return false;
    if (w == "u") return false;
    constexpr std::string_view silentH[] = {"hour", "honest", "honor", "honour", "heir", "herb"};
    for (std::string_view p : silentH)
        if (w.rfind(p, 0) == 0) return true;
    return std::string_view("aeiou").find(w[0]) != std::string_view::npos;
}

// beWord must be a valid index, and participle is written only when the answer is true. In "was
// quickly written" with beWord 0, k moves from 1 over "quickly" to 2, and participle becomes 2.
bool RuleTable::isPassive(const TextScan& scan, size_t beWord, size_t& participle) {
    const auto& words = scan.words();
    if (!listed(TextScan::lower(words[beWord].text), std::begin(kBe), std::end(kBe))) return false;
    size_t k = beWord + 1;
    // One adverb may stand between: "was quickly written".
    if (k < words.size() && onlySpaces(scan.between(k - 1, k))) {
        const std::string w = TextScan::lower(words[k].text);
        // The adverb is skipped only when another word follows it over blanks. If not, k stays on
        // it and it is tested as the participle itself, which a word in -ly fails. The length test
        // also keeps size() - 2 from wrapping around.
        if (w.size() > 4 && w.compare(w.size() - 2, 2, "ly") == 0 && k + 1 < words.size() &&
            onlySpaces(scan.between(k, k + 1)))
            ++k;
    }
    // This looks at the gap before the candidate, whether or not an adverb was skipped: the comma
    // in "was, written" ends the match here.
    if (k >= words.size() || k == beWord || !onlySpaces(scan.between(k - 1, k))) return false;
    if (!isParticiple(TextScan::lower(words[k].text))) return false;
    participle = k;
    return true;
}

void RuleTable::find(const TextScan& scan, const Sink& take) const {
    repeatedWords(scan, take);
    articles(scan, take);
    lowerCaseI(scan, take);
    sentenceStarts(scan, take);
    wordyPhrases(scan, take);
    passiveVoice(scan, take);
}

void RuleTable::repeatedWords(const TextScan& scan, const Sink& take) const {
    const auto& words = scan.words();
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        const std::string a = TextScan::lower(words[i].text);
        if (a != TextScan::lower(words[i + 1].text) || hasDigit(a) || !onlySpaces(scan.between(i, i + 1))) continue;
        if (a == "had" || a == "that") continue;  // "had had" and "that that" can be right
        // The range covers both words and the first replaces them, so "The the" becomes "The".
        // Three in a row give two overlapping findings, one for the first and second word and one
        // for the second and third.
        if (!take({words[i].from, words[i + 1].to, i, i + 1, words[i + 1].text, "grammar", RepeatedWord, {words[i].text}, {}}))
            return;
    }
}

void RuleTable::articles(const TextScan& scan, const Sink& take) const {
    const auto& words = scan.words();
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        const std::string a = TextScan::lower(words[i].text);
        if ((a != "a" && a != "an") || !onlySpaces(scan.between(i, i + 1))) continue;
        const bool vowel = startsWithVowelSound(words[i + 1].text);
        // Equal sides mean the wrong article: for "a apple" both are true and it is reported, for
        // "an hour" they are false and true and it is skipped.
        if ((a == "a") != vowel) continue;
        const std::string better = matchCase(vowel ? "an" : "a", words[i].text);
        if (!take({words[i].from, words[i].to, i, i, words[i].text, "grammar", ArticleBeforeSound, {better}, {}})) return;
    }
}

void RuleTable::lowerCaseI(const TextScan& scan, const Sink& take) const {
    const auto& words = scan.words();
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i].text;
        const std::string plain = TextScan::plainApostrophes(w);
        const bool pronoun = plain == "i" || plain == "i'm" || plain == "i've" || plain == "i'll" || plain == "i'd";
        if (!pronoun) continue;
        std::string better = w;
        better[0] = 'I';
        if (!take({words[i].from, words[i].to, i, i, w, "grammar", LowerCaseI, {better}, {}})) return;
    }
}

void RuleTable::sentenceStarts(const TextScan& scan, const Sink& take) const {
    const auto& words = scan.words();
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i].text;
        if (!words[i].sentenceStart || w.empty() || !isLowerAscii(w[0]) || hasDigit(w)) continue;
        // Without this the same "i" would be reported twice, by lowerCaseI and again here.
        if (w == "i" || w.rfind("i'", 0) == 0 || w.rfind("i\xE2\x80\x99", 0) == 0) continue;  // the rule above
        // "e.g." or a web address: a word glued to a dot or slash is left alone.
        if (words[i].from > 0) {
            const char before = scan.text()[words[i].from - 1];
            if (before == '.' || before == '/' || before == '@' || before == '_') continue;
        }
        std::string better = w;
        better[0] = static_cast<char>(better[0] - 32);
        if (!take({words[i].from, words[i].to, i, i, w, "grammar", SentenceStart, {better}, {}})) return;
    }
}

void RuleTable::wordyPhrases(const TextScan& scan, const Sink& take) const {
    const auto& words = scan.words();
    for (size_t i = 0; i < words.size(); ++i) {
        for (const Wordy& rule : kWordy) {
            // Match the phrase word by word, blanks only between.
            size_t k = i;
            size_t pos = 0;
            bool ok = true;
            while (pos < rule.phrase.size()) {
                // The last part has no blank after it; find then gives npos, which min cuts to the
                // end of the phrase.
                const size_t end = std::min(rule.phrase.find(' ', pos), rule.phrase.size());
                const std::string_view part = rule.phrase.substr(pos, end - pos);
                if (k >= words.size() || TextScan::lower(words[k].text) != part || (k > i && !onlySpaces(scan.between(k - 1, k)))) {
                    ok = false;
                    break;
                }
                ++k;
                pos = end + 1;
            }
            if (!ok) continue;
            const size_t last = k - 1;
            if (!take({words[i].from, words[last].to, i, last, words[i].text, "style", WordyPhrase,
                       {matchCase(std::string(rule.better), words[i].text)}, {}}))
                return;
            // A starting word gives one finding at most. The outer loop still goes on with the
            // very next word, not with the one after the phrase.
            break;
        }
    }
}

// Each word is tried as the form of "be". "has been written" is thus found from "been", and "is
// being written" only from "being", because "being" does not count as a participle after "is".
void RuleTable::passiveVoice(const TextScan& scan, const Sink& take) const {
    const auto& words = scan.words();
    for (size_t i = 0; i < words.size(); ++i) {
        size_t participle = 0;
        if (!isPassive(scan, i, participle)) continue;
        // The range runs from the form of "be" to the participle, with a skipped adverb inside it.
        // The replacements stay empty, since an active sentence needs a doer that the words
        // matched here do not give.
        if (!take({words[i].from, words[participle].to, i, participle, words[participle].text, "style", PassiveVoice,
                   {}, "Passive voice: say who does it, if you can"}))
            return;
    }
}

// Builds the whole object anew at each call. A new Code needs an entry here as well, because
// serveText sends this object as the answer to "all_explanations".
nlohmann::json RuleTable::explanations() {
    auto entry = [](const char* name, const char* explanation, const char* definition, const char* example) {
        return nlohmann::json{{"Rule Name", name}, {"Explanation", explanation}, {"Definition", definition}, {"Example", example}};
    };
    nlohmann::json e = nlohmann::json::object();
    // JSON keys are strings, so Spelling goes in as "1". None of the rules that find runs makes
    // this code, yet it is explained with the rest.
    e[codeText(Spelling)] = entry(
        "Spelling", "This word is not in the dictionary. Pick the word you meant from the suggestions, or keep it if it is a name.",
        "A spelling error is a word written with letters missing, doubled, swapped or wrong.",
        "I will recieve the letter tomorrow. -> I will receive the letter tomorrow.");
    e[codeText(RepeatedWord)] = entry(
        "Repeated word", "The same word appears twice in a row. One of them is usually a slip.",
        "A repeated word is one typed twice with nothing but a space between.",
        "We went to the the park. -> We went to the park.");
    e[codeText(ArticleBeforeSound)] = entry(
        "A or an", "Use \"an\" before a word that starts with a vowel sound and \"a\" before a consonant sound. It is the sound that counts, not the letter.",
        "The indefinite article has two forms, \"a\" and \"an\", chosen by the first sound of the next word.",
        "She ate a apple during a hour. -> She ate an apple during an hour.");
    e[codeText(LowerCaseI)] = entry(
        "Capital I", "The pronoun \"I\" is always written as a capital letter, also in \"I'm\", \"I've\" and \"I'll\".",
        "\"I\" is the first-person singular pronoun.",
        "Yesterday i went home. -> Yesterday I went home.");
    e[codeText(SentenceStart)] = entry(
        "Capital at the start of a sentence", "A sentence starts with a capital letter.",
        "A sentence begins after a full stop, a question mark, an exclamation mark or a blank line.",
        "It rained. we stayed in. -> It rained. We stayed in.");
    e[codeText(WordyPhrase)] = entry(
        "Wordy phrase", "This phrase says in several words what one or two say as well. A shorter form reads faster.",
        "A wordy phrase is a group of words that can be replaced by a shorter one without losing meaning.",
        "We left early in order to catch the train. -> We left early to catch the train.");
    e[codeText(PassiveVoice)] = entry(
        "Passive voice", "The sentence says what was done, not who did it. The active voice is usually clearer and shorter.",
        "In the passive voice the subject receives the action: a form of \"to be\" followed by a past participle.",
        "The report was written by the team. -> The team wrote the report.");
    return e;
}

}  // namespace services
