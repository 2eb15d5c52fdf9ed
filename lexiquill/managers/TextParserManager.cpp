/*
 * Runs a text check from sending the text to the last corrected word. parseText numbers the check
 * and sends it, markReply filters the reply, and markUp turns it into HTML and fills words and
 * wordsByID, which describe the same open marks and must change together. correct, onNext and
 * onPrev then move currentWord through words, where a lower index lies further on in the text. The
 * clipboard, search and word-count helpers stand apart from this state.
 */
#include "lexiquill/managers/TextParserManager.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "lexiquill/gui/components/EditAreaAbstrcat.hpp"
#include "lexiquill/interfaces/SourcePane.hpp"
#include "lexiquill/managers/ClientServerManager.hpp"
#include "lexiquill/managers/GraphicManager.hpp"
#include "lexiquill/server/descriptors/SuggestionDesc.hpp"
#include "lexiquill/server/requests/AllExplanationRequest.hpp"
#include "lexiquill/server/requests/CheckTextRequest.hpp"
#include "lexiquill/server/responses/AllExplanationsResponse.hpp"
#include "lexiquill/server/responses/CheckTextResponse.hpp"
#include "lexiquill/settings/Globals.hpp"
#include "pimora/guiModule/screens/ScreenManager.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Number.hpp"
#include "platform/system/Browser.hpp"
#include "platform/system/Clipboard.hpp"
#include "platform/text/HtmlText.hpp"

namespace lexiquill {

using platform::String;

namespace {
constexpr uint32_t NO_TYPE_COLOR = 0x888888;

void warn(const char16_t* text) {
    pimora::LoggerFactory::fromClass(TextParserManager::staticClassInfo())->warn(text, u"TextParserManager");
}

// Throws instead of giving null, so callers use the card without a test. markReply does not use
// it, since a missing card there is an expected case that only drops the reply.
EditAreaAbstrcat& currentCard() {
    const auto& card = GraphicManager::Instance().currentEditArea;
    if (!card) throw platform::TypeError(u"there is no current card");
    return *card;
}

// The stretches [from, to) of the corrections kept so far, in text order. Two stretches overlap
// when they share a code unit or are both empty at one position; as the kept ones overlap none
// of each other, only the neighbours of a new stretch can overlap it.
class KeptStretches {
public:
    using Stretch = std::pair<long, long>;

    // With [5,8) kept, [7,9) is refused because the earlier neighbour ends at 8, past 7; [3,6) is
    // refused because 5 lies before 6; [8,10) passes, as touching ends share no code unit.
    bool overlaps(long from, long to) const {
        // The last one starting before `from` reaches past it (an empty one never does).
        const auto at = m_kept.lower_bound({from, std::numeric_limits<long>::min()});
        if (at != m_kept.begin() && std::prev(at)->first.second > from) return true;
        // An empty stretch marks a place of insertion. It may stand at the edge of a kept stretch,
        // so only an equal empty one is still a clash here.
        if (from == to) return m_kept.count({from, to}) > 0;
        // One starts inside, or a non-empty one starts at `from`.
        const auto after = m_kept.upper_bound({from, from});
        return after != m_kept.end() && after->first.first < to;
    }
    void add(const std::shared_ptr<CorrectionDesc>& c) { m_kept.emplace(Stretch{c->fromPos, c->toPos}, c); }
    const std::map<Stretch, std::shared_ptr<CorrectionDesc>>& inTextOrder() const { return m_kept; }

private:
    std::map<Stretch, std::shared_ptr<CorrectionDesc>> m_kept;
};
}  // namespace

const platform::ClassInfo& TextParserManager::staticClassInfo() {
    static const platform::ClassInfo info(u"lexiquill.managers::TextParserManager");
    return info;
}

TextParserManager& TextParserManager::Instance() { return platform::ProcessState::get<TextParserManager>(); }

void TextParserManager::init() {
    ClientServerManager::Instance().sendRequest(std::make_shared<AllExplanationRequest>(), [](const GeneralResponsePtr& r) {
        auto record = std::dynamic_pointer_cast<AllExplanationsResponse>(r);
        // An error thrown in this callback reaches ClientServerManager, which opens the error
        // popup; `explanations` then stays as it was.
        if (!record) throw platform::TypeError(u"the explanations reply holds no record");
        Instance().explanations = record->explanations;
    });
}

void TextParserManager::parseText(const String& text) {
    words.clear();
    wordsByID.clear();
    m_text = text;
    // Each check gets its own number, which the callback carries along. If check 1 is answered
    // after check 2 was sent, 1 differs from m_check and the reply is dropped, so its positions
    // are never applied to the newer text.
    const uint64_t check = ++m_check;
    ClientServerManager::Instance().sendRequest(std::make_shared<CheckTextRequest>(text),
                                                [check](const GeneralResponsePtr& r) { Instance().markReply(r, check); });
}

void TextParserManager::markReply(const GeneralResponsePtr& r, uint64_t check) {
    auto reply = std::dynamic_pointer_cast<CheckTextResponse>(r);
    if (!reply) throw platform::TypeError(u"the check reply holds no record");
    if (check != m_check) {
        warn(u"dropped a check reply that answers an earlier text");
        return;
    }
    // The user may have changed screens while the request was under way, so the card is looked up
    // now and not when the text was sent.
    const auto card = GraphicManager::Instance().currentEditArea;
    if (!card || !card->isWriterCard()) {
        warn(u"dropped a check reply: the Writer card is not the current card");
        return;
    }
    if (reply->corrections.empty()) {
        card->perfectText();
        return;
    }

    // m_text is the text as sent, which the positions in the reply refer to; the card's own text
    // is not used for them.
    const std::optional<String> marked = markUp(m_text, *reply);
    if (!marked) {
        card->perfectText();
        return;
    }
    // The marked text goes into the card before a correction is shown, so that the mark to be
    // shown is already there.
    card->replace(*marked);
    response = reply;
    card->showCorrections(CorrectionDesc::getByID(m_firstShown));
}

std::optional<String> TextParserManager::markUp(const String& text, const CheckTextResponse& reply) {
    words.clear();
    wordsByID.clear();
    // The corrections that can be marked, taken in reply order.
    const long length = static_cast<long>(text.size());
    KeptStretches kept;
    std::shared_ptr<CorrectionDesc> firstKept;
    size_t outside = 0, overlapping = 0;
    for (const auto& c : reply.corrections) {
        // An end equal to the length is allowed. In a text of 10 units [8,10) and the empty
        // [10,10) pass, while [8,11) and the reversed [5,3) count as outside. Past this test the
        // substr calls below stay within the text.
        if (c->fromPos < 0 || c->toPos > length || c->fromPos > c->toPos) {
            ++outside;
        } else if (kept.overlaps(c->fromPos, c->toPos)) {
            // Reply order decides who wins: of [5,8) followed by [7,9), the second is skipped,
            // even if it would suit the text better.
            ++overlapping;
        } else {
            kept.add(c);
            if (!firstKept) firstKept = c;
        }
    }
    if (outside + overlapping > 0) {
        const auto count = [](size_t n) { return platform::fromUtf8(std::to_string(n)); };
        const String line = u"skipped " + count(outside + overlapping) + u" of " + count(reply.corrections.size()) +
                            u" corrections: " + count(outside) + u" outside the text or reversed, " + count(overlapping) +
                            u" overlapping an earlier one";
        warn(line.c_str());
    }
    // Both collections are empty at this point, and m_firstShown keeps its earlier value.
    if (!firstKept) return std::nullopt;

    // The marked text: escaped plain stretches between the marks, in text order.
    const auto& ordered = kept.inTextOrder();
    String marked;
    marked.reserve(text.size() + ordered.size() * 64);
    long at = 0;
    std::vector<std::shared_ptr<WordLinedDesc>> inTextOrder;
    for (const auto& [stretch, c] : ordered) {
        marked += platform::HtmlText::escape(platform::StringView(text).substr(at, c->fromPos - at));
        auto mark = std::make_shared<WordLinedDesc>();
        mark->originalPosFrom = c->fromPos;
        mark->originalPosTo = c->toPos;
        mark->eventID = c->eventID;
        // The word is kept raw here and escaped only for the two HTML forms.
        mark->originalWord = text.substr(c->fromPos, c->toPos - c->fromPos);
        const String wordHtml = platform::HtmlText::escape(mark->originalWord);
        const uint32_t color = linkColor(*c);
        mark->wordWrap = plainMark(c->eventID, color, wordHtml);
        mark->wordWrapSign = highlightedMark(c->eventID, color, wordHtml);
        marked += mark->wordWrap;
        inTextOrder.push_back(mark);
        at = c->toPos;
    }
    marked += platform::HtmlText::escape(platform::StringView(text).substr(at));

    // Turned round, so the example above gives words = [cat, has], and going forward in the text
    // means going down in index.
    words.assign(inTextOrder.rbegin(), inTextOrder.rend());
    for (const auto& mark : words) wordsByID[mark->eventID] = mark;
    // First in the reply, which need not be first in the text.
    m_firstShown = firstKept->eventID;
    return marked;
}

void TextParserManager::correct(const String& suggestion, const String& eventID) {
    auto found = wordsByID.find(eventID);
    if (found == wordsByID.end()) {
        warn(u"ignored a suggestion for a mark that is no longer open");
        return;
    }
    // A copy, not a reference into the map: forget erases that entry while the mark is still in
    // use.
    const std::shared_ptr<WordLinedDesc> mark = found->second;
    // Taken before anything is removed, as the choice of branch below depends on it.
    const long place = placeOf(mark);
    EditAreaAbstrcat& card = currentCard();
    // The search is for the mark's whole HTML, event id included, so the same word elsewhere in
    // the text is not hit.
    card.replace(platform::replaceFirst(card.colorfulText.value_or(String()), mark->wordWrap,
                                        platform::HtmlText::escape(suggestion)));
    // The suggestion may belong to a mark other than the current one, and onNext starts from
    // currentWord.
    currentWord = mark;
    if (place == 0 && words.size() > 1) {
        // The last mark in the text: the walk goes on from the first.
        currentWord = words.back();
        forget(mark);
        show(currentWord);
    } else if (words.size() == 1) {
        currentWord = nullptr;
        forget(mark);
        card.onEdit();
    } else {
        // onNext must run before forget, since it finds its way by the mark's place in words. With
        // [c, b, a] and b corrected, it shows c and words becomes [c, a]; with b removed first,
        // its place would be -1 and the walk would stand still.
        onNext();
        forget(mark);
    }
}

void TextParserManager::onNext() {
    const long place = placeOf(currentWord);
    // Covers both -1, no open current mark, and 0, the last mark in the text. Next stops there,
    // whereas correct goes round to the first.
    if (place <= 0) return;
    show(words[place - 1]);
}

void TextParserManager::onPrev() {
    const long place = placeOf(currentWord);
    if (place < 0 || place == static_cast<long>(words.size()) - 1) return;
    show(words[place + 1]);
}

void TextParserManager::show(const std::shared_ptr<WordLinedDesc>& mark) {
    EditAreaAbstrcat& card = currentCard();
    currentWord = mark;
    card.showCorrections(CorrectionDesc::getByID(mark->eventID));
}

// The mark passed in must not be a reference to an element of words, because remove shifts the
// elements while it still compares with it.
void TextParserManager::forget(const std::shared_ptr<WordLinedDesc>& mark) {
    words.erase(std::remove(words.begin(), words.end(), mark), words.end());
    wordsByID.erase(mark->eventID);
}

// The -1 also covers a mark from an earlier check: parseText empties words but leaves currentWord,
// which then simply is not found.
long TextParserManager::placeOf(const std::shared_ptr<WordLinedDesc>& mark) const {
    if (!mark) return -1;
    auto it = std::find(words.begin(), words.end(), mark);
    return it == words.end() ? -1 : static_cast<long>(it - words.begin());
}

String TextParserManager::removeTags(const String& html) { return platform::HtmlText::plainText(html); }

void TextParserManager::saveToClipboardText(const String& text, bool isHtml) {
    // The translator's source pane, drawn above the display tree, hides under the copy popup.
    if (const auto& pane = Globals::fromTranslate()) pane->hide();
    auto& clipboard = platform::Clipboard::generalClipboard();
    clipboard.clear();
    // Half a surrogate pair has no form on the desktop's clipboard: it goes as U+FFFD on every host.
    clipboard.setText(platform::toWellFormed(isHtml ? removeTags(text) : text));
    pimora::ScreenManager::Instance().gotoScreen(u"CopyClipboardPopuop", {}, false);
}

String TextParserManager::searchURL(const String& text) {
    const String& base = Globals::searchURL;
    // The query joins on to parameters the base address may already have: a base without "?" gets
    // "?q=", one with it "&q=".
    const char16_t joint = base.find(u'?') == String::npos ? u'?' : u'&';
    // A lone surrogate has no UTF-8 form: it is searched for as U+FFFD.
    return base + joint + u"q=" + platform::Number::encodeURIComponent(platform::toWellFormed(text)) + u"&gd=" +
           platform::Number::encodeURIComponent(Globals::searchPartnerID) + u"&searchsource=1";
}

void TextParserManager::navigateTo(const String& text) { platform::Browser::navigateToURL(searchURL(text)); }

int32_t TextParserManager::countOccurenciesOnHTML(const String& text, const String& word) {
    if (word.empty()) return 0;
    int32_t count = 0;
    // Goes on after the whole word, so "aa" is counted once in "aaa". An empty word is turned away
    // above, as the search would not move forward.
    for (size_t at = text.find(word); at != String::npos; at = text.find(word, at + word.size())) ++count;
    return count;
}

int32_t TextParserManager::finIndexOfSpecificOccurence(const String& text, const String& word, int32_t n) {
    if (word.empty() || n < 1) return 0;
    int32_t seen = 0;
    for (size_t at = text.find(word); at != String::npos; at = text.find(word, at + word.size()))
        if (++seen == n) return static_cast<int32_t>(at);
    // 0 is also the answer for a hit at the very start; countOccurenciesOnHTML tells the two cases
    // apart.
    return 0;
}

String TextParserManager::getClipboardText() { return platform::Clipboard::generalClipboard().getText(); }

void TextParserManager::mailTo(const String& address) { platform::Browser::navigateToURL(u"mailto:" + address); }

// wordHtml is put in as it stands, so the caller must have escaped it, as markUp does.
String TextParserManager::plainMark(const String& eventID, uint32_t color, const String& wordHtml) {
    return u"<a href=\"event:" + eventID + u"\"><font color=\"#" + platform::Number::toString(color, 16) + u"\">" +
           wordHtml + u"</font></a>";
}

String TextParserManager::highlightedMark(const String& eventID, uint32_t color, const String& wordHtml) {
    return u"<a href=\"event:" + eventID + u"\"><b><i><u><font color=\"#" + platform::Number::toString(color, 16) +
           u"\">" + wordHtml + u"</font></u></i></b></a>";
}

uint32_t TextParserManager::linkColor(const CorrectionDesc& correction) {
    // The first suggestion alone sets the colour. The test for an empty list has to come first,
    // because front() needs an element.
    if (correction.suggestions.empty() || !correction.suggestions.front()->type) return NO_TYPE_COLOR;
    return Globals::getStatusParams(correction.suggestions.front()->type).titleColor;
}

}  // namespace lexiquill
