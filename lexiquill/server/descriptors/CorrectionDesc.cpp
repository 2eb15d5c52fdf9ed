/*
 * Turns correction records of a reply into shared objects that can later be found by event id.
 * fromObj reads the fields, takes the next number and stores the object in a process-wide
 * registry, which shares ownership and so keeps it alive. The lookups use find rather than get,
 * and cope with a registry that does not exist yet.
 */
#include "lexiquill/server/descriptors/CorrectionDesc.hpp"

#include <map>

#include "lexiquill/server/descriptors/SuggestionDesc.hpp"
#include "lexiquill/server/responses/ReplyReader.hpp"
#include "platform/core/Number.hpp"
#include "platform/core/ProcessState.hpp"

namespace lexiquill {

// The event-id counter and the registry of every correction made in this run.
struct CorrectionDesc::Registry {
    uint64_t counter = 0;
    std::map<platform::String, std::shared_ptr<CorrectionDesc>> byID;
};

std::shared_ptr<CorrectionDesc> CorrectionDesc::fromObj(const platform::Value& obj) {
    auto d = std::make_shared<CorrectionDesc>();
    d->indexes = ReplyReader::raw(obj, u"indexes");
    d->fromPos = ReplyReader::integer(obj, u"fromPos");
    d->toPos = ReplyReader::integer(obj, u"toPos");
    d->word = ReplyReader::text(obj, u"word");
    d->setSuggestions(ReplyReader::required(obj, u"suggestions"));
    auto& registry = platform::ProcessState::get<Registry>();
    // Taken after the suggestions are read, so a record that fails there uses up no number. The
    // first record gets "Event_0" and leaves the counter at 1.
    d->eventID = u"Event_" + platform::Number::toString(static_cast<double>(registry.counter++));
    registry.byID[d->eventID] = d;
    return d;
}

void CorrectionDesc::setSuggestions(const platform::Value& list) {
    // Read into a local list first, so a failing entry leaves the old suggestions and type
    // unchanged.
    std::vector<std::shared_ptr<SuggestionDesc>> read;
    for (const platform::Value& item : ReplyReader::records(list, u"suggestions"))
        read.push_back(SuggestionDesc::fromObj(item));
    suggestions = std::move(read);
    type = suggestions.empty() ? std::nullopt : suggestions.front()->type;
}

std::shared_ptr<CorrectionDesc> CorrectionDesc::getByID(const platform::String& eventID) {
    auto* registry = platform::ProcessState::find<Registry>();
    if (!registry) return nullptr;
    auto it = registry->byID.find(eventID);
    return it == registry->byID.end() ? nullptr : it->second;
}

uint64_t CorrectionDesc::nextEventNumber() {
    auto* registry = platform::ProcessState::find<Registry>();
    // Before any record is made there is no registry, and the next number is 0.
    return registry ? registry->counter : 0;
}

}  // namespace lexiquill
