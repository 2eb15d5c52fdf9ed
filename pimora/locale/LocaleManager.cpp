/*
 * Keeps the registered locale files by id and answers lookups from one of them. register_ starts a
 * single file, while registerBatch works through a list in order, each file starting once the one
 * before has been read or has failed. chosenTable picks the file that the string, sound and
 * direction lookups use. dynamicText builds on the string lookup to translate a text piece by
 * piece around its placeholders.
 */
#include "pimora/locale/LocaleManager.hpp"
#include "platform/core/ProcessState.hpp"

#include "platform/core/Error.hpp"

namespace pimora {

const platform::ClassInfo& LocaleManager::staticClassInfo() {
    static const platform::ClassInfo info(u"locale::LocaleManager");
    return info;
}

std::unique_ptr<LocaleManager>& LocaleManager::instanceSlot() {
    struct InstanceSlot {
        std::unique_ptr<LocaleManager> ptr;
    };
    return platform::ProcessState::get<InstanceSlot>().ptr;
}

LocaleManager& LocaleManager::Instance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new LocaleManager());
    return *slot;
}

void LocaleManager::register_(const platform::String& xmlLocation, const platform::String& id,
                              std::function<void()> onComplete) {
    // No onFail is handed on below, so a failed load is only logged, onComplete does not run and
    // the id stays taken.
    if (m_batches.count(id)) throw platform::Error(u"cant register 2 LocaleBatches with the same id");
    // The id is taken now; the table answers null for every key until its file is read.
    m_batches[id] = LocaleBatch::create(xmlLocation, id, std::move(onComplete));
}

void LocaleManager::registerBatch(const std::vector<LocaleDesc>& locales, std::function<void()> onComplete) {
    // The list is copied into shared storage because later steps run from load callbacks, when the
    // caller's vector may be gone. An empty list calls onComplete before this returns.
    registerNext(std::make_shared<std::vector<LocaleDesc>>(locales), 0, std::move(onComplete));
}

void LocaleManager::registerNext(std::shared_ptr<std::vector<LocaleDesc>> locales, size_t index,
                                 std::function<void()> onComplete) {
    if (index >= locales->size()) {
        if (onComplete) onComplete();
        return;
    }
    const LocaleDesc& desc = (*locales)[index];
    // Ids are checked one at a time as the list is worked through. A clash on the first file
    // throws to the caller of registerBatch, a later one inside the previous file's callback.
    if (m_batches.count(desc.id)) throw platform::Error(u"cant register 2 LocaleBatches with the same id");
    // Both ways out of a file, read or failed, go on to the next one (once).
    auto done = std::make_shared<bool>(false);
    // create receives two copies of this lambda, so the flag sits behind a shared pointer for both
    // to see the same one.
    auto goOn = [this, locales, index, onComplete, done] {
        if (*done) return;
        *done = true;
        registerNext(locales, index + 1, onComplete);
    };
    m_batches[desc.id] = LocaleBatch::create(desc.xmlLocation, desc.id, goOn, goOn);
}

// The default locale steps in only when the current one is unset or has no registered table. There
// is no fallback per key: if the current table exists but lacks the key, or is not read yet, the
// lookup gives nullopt even when the default has it.
const LocaleBatch* LocaleManager::chosenTable() const {
    if (!m_currentLocale && !m_defaultLocale) return nullptr;
    const LocaleBatch* table = nullptr;
    if (m_currentLocale) {
        auto it = m_batches.find(*m_currentLocale);
        if (it != m_batches.end()) table = it->second.get();
    }
    if (!table && m_defaultLocale) {
        auto it = m_batches.find(*m_defaultLocale);
        if (it != m_batches.end()) table = it->second.get();
    }
    return table;
}

std::optional<platform::String> LocaleManager::getAlternativeString(const platform::String& key) const {
    const LocaleBatch* table = chosenTable();
    return table ? table->getSuitableString(key) : std::nullopt;
}

std::optional<platform::String> LocaleManager::getAlternativeSound(const platform::String& key) const {
    const LocaleBatch* table = chosenTable();
    return table ? table->getSuitableSound(key) : std::nullopt;
}

// An id that is not registered yet is accepted, since chosenTable looks it up on each call; until
// then the default answers. nullopt goes back to the default.
void LocaleManager::setCurrentLocale(const std::optional<platform::String>& id) {
    m_currentLocale = id;
    m_enable = true;
}

// False without a table, and also while the chosen table's file is still unread.
bool LocaleManager::currentLeftToRight() const {
    const LocaleBatch* table = chosenTable();
    return table && table->leftToRight();
}

std::shared_ptr<LocaleBatch> LocaleManager::batch(const platform::String& id) const {
    auto it = m_batches.find(id);
    return it == m_batches.end() ? nullptr : it->second;
}

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The length of a placeholder "{{d" [1-9][0-9]* "}}" starting at i, or 0.
size_t placeholderAt(const platform::String& s, size_t i) {
    if (s.compare(i, 3, u"{{d") != 0) return 0;
    size_t j = i + 3;
    // The first digit must be 1 to 9, so "{{d0}}" and "{{d}}" stay plain text. "{{d12}}" gives 7.
    if (j >= s.size() || s[j] < u'1' || s[j] > u'9') return 0;
    while (j < s.size() && isDigit(s[j])) ++j;
    if (s.compare(j, 2, u"}}") != 0) return 0;
    return j + 2 - i;
}

struct Run {
    platform::String before;  // white space before the placeholder
    platform::String placeholder;
    platform::String after;  // white space after it
};

}  // namespace

// Splits the text into pieces and runs, translates the pieces, then joins them again. The number
// inside a placeholder is not used: runs take the values by position.
platform::String LocaleManager::dynamicText(const platform::String& text, bool order,
                                            const std::vector<platform::Value>& values) const {
    // Cut at each placeholder together with the white space around it.
    std::vector<platform::String> pieces;
    std::vector<Run> runs;
    size_t pieceStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t len = placeholderAt(text, i);
        if (len == 0) {
            ++i;
            continue;
        }
        // Going back stops at pieceStart, so white space already given to the previous run is not
        // taken twice.
        size_t runStart = i;
        while (runStart > pieceStart && platform::isWhiteSpace(text[runStart - 1])) --runStart;
        size_t runEnd = i + len;
        while (runEnd < text.size() && platform::isWhiteSpace(text[runEnd])) ++runEnd;
        // Each run closes the piece before it, and the rest is added after the loop, so there is
        // one more piece than runs. "Win {{d1}} coins" gives "Win" and "coins" with one run
        // between them.
        pieces.push_back(text.substr(pieceStart, runStart - pieceStart));
        runs.push_back({text.substr(runStart, i - runStart), text.substr(i, len), text.substr(i + len, runEnd - i - len)});
        pieceStart = runEnd;
        i = runEnd;
    }
    pieces.push_back(text.substr(pieceStart));

    std::vector<platform::String> kept;
    for (auto& piece : pieces) {
        if (piece.empty()) continue;
        // The whole piece is the key, without the white space next to a placeholder: "Win" is
        // looked up, not "Win ". A piece with no translation stays as it is.
        auto alternative = getAlternativeString(piece);
        kept.push_back(alternative ? *alternative : piece);
    }

    platform::String out;
    for (size_t k = 0; k < kept.size(); ++k) {
        platform::String run;
        // k counts the kept pieces. In "{{d1}} coins" the empty first piece is dropped, so "coins"
        // pairs with the first run. The last piece may have no run left.
        if (k < runs.size()) {
            const Run& r = runs[k];
            // A run beyond the end of values shows its placeholder text unchanged.
            run = r.before + (k < values.size() ? values[k].toString() : r.placeholder) + r.after;
        }
        // With a value printing as 5, "{{d1}} coins" becomes "5 coins" when order is true, and
        // "Win {{d1}} coins" becomes "Win 5 coins" when it is false.
        out += order ? run + kept[k] : kept[k] + run;
    }
    return out;
}

}  // namespace pimora
