#pragma once
// "checktext": check a text for grammar, spelling and style.
#include <optional>
#include <vector>

#include "lexiquill/server/descriptors/DictionaryDesc.hpp"
#include "lexiquill/server/descriptors/IgnoreDesc.hpp"
#include "lexiquill/server/requests/GeneralRequest.hpp"

namespace lexiquill {

class CheckTextRequest : public GeneralRequest {
public:
    // params: text (as it stands), dictionary (a default one when none), ignore (empty when none).
    explicit CheckTextRequest(const platform::String& text, const std::optional<DictionaryDesc>& dictionary = {},
                              const std::vector<IgnoreDesc>& ignore = {});

    // A CheckTextResponse.
    GeneralResponsePtr parse(const platform::String& reply) override;
};

}  // namespace lexiquill
