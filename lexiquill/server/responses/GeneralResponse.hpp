#pragma once
// The base of the text service's reply records; callbacks receive their record as this and cast.
#include <memory>

namespace lexiquill {

class GeneralResponse {
public:
    virtual ~GeneralResponse() = default;
};

using GeneralResponsePtr = std::shared_ptr<GeneralResponse>;

}  // namespace lexiquill
