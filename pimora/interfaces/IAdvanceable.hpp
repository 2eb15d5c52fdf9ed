#pragma once
namespace pimora {

// Something the Animator steps once per display frame.
class IAdvanceable {
public:
    virtual ~IAdvanceable() = default;
    // One step; false means finished.
    virtual bool advance() = 0;
};

}  // namespace pimora
