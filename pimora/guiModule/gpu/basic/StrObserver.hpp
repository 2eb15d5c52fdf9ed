#pragma once
// The base sprite of every GPU element: a GPU-layer sprite that keeps a set of observers and
// notifies them, as GuiObserver does on the display tree.
#include <memory>
#include <optional>
#include <vector>

#include "pimora/guiModule/gui/basic/ObserverSet.hpp"
#include "pimora/guiModule/gui/interfaces/IDestroyable.hpp"
#include "pimora/guiModule/gui/interfaces/IObserver.hpp"
#include "platform/core/HasClassInfo.hpp"
#include "platform/gpu/Sprite.hpp"

namespace pimora {

class StrObserver : public platform::gpu::Sprite, public platform::HasClassInfo, public IDestroyable, public IObserver {
public:
    using platform::gpu::Sprite::Sprite;
    PLATFORM_CLASS_INFO

    // Calls onNotify on every observer registered when the call starts.
    void notify(const platform::String& eventID, const platform::Value& params = platform::Value(nullptr));
    // The same observer twice keeps one entry.
    void registerObserver(const std::shared_ptr<IObserver>& observer);
    void unregisterObserver(const std::shared_ptr<IObserver>& observer);
    void onNotify(const platform::String& eventID, const platform::Value& params) override;
    void destroy() override;

private:
    ObserverSet m_observers;
};

}  // namespace pimora
