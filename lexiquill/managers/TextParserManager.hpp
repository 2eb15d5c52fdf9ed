#pragma once
// The text check of the Writer card: sends "checktext" for the card's text, turns the reply into
// coloured, tappable marks in the card's rich text, keeps the open marks, walks them (Next,
// Prev), applies a chosen suggestion and moves on; holds the explanations table fetched once
// after start-up; and offers plain text of rich text, copy to the clipboard, the web search and
// two word-search helpers.
//
// A mark is <a href="event:E"><font color="#C">W</font></a> (highlighted: the font element inside
// <b><i><u>), C the colour's lower-case hex digits without leading zeros. The user's text and
// the suggestions are HTML-escaped where they enter the mark-up; positions count the UTF-16 code
// units of the text as sent. Corrections outside the text, reversed, or overlapping an earlier
// one are skipped, with one warning line that counts them. A reply is marked only when it answers the latest parseText
// and the Writer card is the current card; other replies are dropped with a warning.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "lexiquill/server/descriptors/CorrectionDesc.hpp"
#include "lexiquill/server/descriptors/WordLinedDesc.hpp"
#include "lexiquill/server/responses/GeneralResponse.hpp"
#include "platform/core/ClassInfo.hpp"
#include "platform/core/ProcessState.hpp"
#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class CheckTextResponse;

class TextParserManager {
public:
    static const platform::ClassInfo& staticClassInfo();

    static TextParserManager& Instance();

    // The "all_explanations" map (code -> explanation object); undefined until it arrives.
    platform::Value explanations;
    // The open marks in reverse text order: the first is the last mark in the text.
    std::vector<std::shared_ptr<WordLinedDesc>> words;
    std::map<platform::String, std::shared_ptr<WordLinedDesc>> wordsByID;
    // The mark shown now (the Writer card sets it whenever it shows one).
    std::shared_ptr<WordLinedDesc> currentWord;
    // The last "checktext" reply that had corrections.
    GeneralResponsePtr response;

    // Sends "all_explanations"; its reply fills `explanations`.
    void init();
    // Empties the marks, remembers the text and sends "checktext" with it.
    void parseText(const platform::String& text);
    // Puts the suggestion in place of the mark of the event id and moves on.
    void correct(const platform::String& suggestion, const platform::String& eventID);
    void onNext();
    void onPrev();

    // The plain text of rich text: tags dropped, entities decoded, line breaks as "\r".
    static platform::String removeTags(const platform::String& html);
    // Puts the text on the clipboard (its plain text when it is rich text; the Writer card's own
    // text goes as it is, isHtml false) and shows the copy popup.
    void saveToClipboardText(const platform::String& text, bool isHtml = true);
    // Opens the web search for the text in the system browser.
    void navigateTo(const platform::String& text);
    // Non-overlapping, case-sensitive occurrences of the word; 0 for an empty word.
    static int32_t countOccurenciesOnHTML(const platform::String& text, const platform::String& word);
    // Where the n-th occurrence (from 1) starts; 0 when there are fewer or the word is empty.
    static int32_t finIndexOfSpecificOccurence(const platform::String& text, const platform::String& word, int32_t n);
    static platform::String getClipboardText();
    void mailTo(const platform::String& address);

    // The two forms of a mark, and the colour of a correction's mark.
    static platform::String plainMark(const platform::String& eventID, uint32_t color, const platform::String& word);
    static platform::String highlightedMark(const platform::String& eventID, uint32_t color,
                                            const platform::String& word);
    static uint32_t linkColor(const CorrectionDesc& correction);
    // The web-search address of a typed text.
    static platform::String searchURL(const platform::String& text);

    // Marks the reply's corrections in the text: fills `words` and `wordsByID` and gives the
    // marked HTML, or none when no correction can be marked.
    std::optional<platform::String> markUp(const platform::String& text, const CheckTextResponse& reply);

    // The text of the last check.
    const platform::String& checkedText() const { return m_text; }

private:
    friend class platform::ProcessState;
    TextParserManager() = default;

    // The callback of "checktext" for the check number `check`.
    void markReply(const GeneralResponsePtr& reply, uint64_t check);
    void show(const std::shared_ptr<WordLinedDesc>& mark);
    void forget(const std::shared_ptr<WordLinedDesc>& mark);
    long placeOf(const std::shared_ptr<WordLinedDesc>& mark) const;

    platform::String m_text;
    uint64_t m_check = 0;
    // The reply's first correction that was marked, shown first.
    platform::String m_firstShown;
};

}  // namespace lexiquill
