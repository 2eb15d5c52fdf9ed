#pragma once
// One correction of a "checktext" reply. Every record made gets the event id "Event_" + n from a
// process-wide counter that starts at 0 and is never reset during a run, and enters a registry
// that is never emptied, so any id a mark carries resolves (getByID).
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/String.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class SuggestionDesc;

class CorrectionDesc {
public:
    platform::Value indexes;
    // The corrected stretch of the text as sent, in UTF-16 code units, end exclusive.
    int32_t fromPos = 0;
    int32_t toPos = 0;
    std::optional<platform::String> word;
    std::vector<std::shared_ptr<SuggestionDesc>> suggestions;
    // The type of the first suggestion; none without suggestions.
    std::optional<platform::String> type;
    platform::String eventID;

    // A new record with the next event id, entered in the registry; fails on a missing
    // `suggestions` key or a null suggestion.
    static std::shared_ptr<CorrectionDesc> fromObj(const platform::Value& obj);
    // Replaces the suggestions with those of the list (and the type with the first one's).
    void setSuggestions(const platform::Value& list);
    // The correction of the id, or null.
    static std::shared_ptr<CorrectionDesc> getByID(const platform::String& eventID);
    // The number the next record takes.
    static uint64_t nextEventNumber();

private:
    struct Registry;
};

}  // namespace lexiquill
