#pragma once
#include <memory>

namespace pimora {

// A new object that shows the same content; callers cast the result to the class they expect.
class IClonable {
public:
    virtual ~IClonable() = default;
    virtual std::shared_ptr<IClonable> clone() = 0;
};

}  // namespace pimora
