#pragma once
// A word row of the Enrichment accordion: it makes its content area (row width - scale(50) by
// open height - closed height) before the row is laid out, and passes descriptors to it; when
// the area has nothing to show the row closes and updateData gives false.
#include <functional>
#include <memory>
#include <optional>

#include "lexiquill/gui/components/panels/enrichment/SwapItem.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"

namespace lexiquill {

template <class TArea, class TDesc>
class SwapAreaItem : public SwapItem {
public:
    SwapAreaItem(platform::MakeKey makeKey, platform::EventDispatcher* sc, double wdt, double hgtClose, double hgtOpen,
                 const std::optional<platform::String>& title, const std::function<void()>& tap, bool open,
                 const platform::String& id)
        : SwapItem(makeKey, sc, wdt, hgtClose, hgtOpen, title, tap, open, id),
          m_area(platform::make<TArea>(wdt - pimora::ScalingFactors::getScaleNum(50), hgtOpen - hgtClose)) {}

    std::shared_ptr<SwapArea> getMainArea() override { return m_area; }

    bool updateData(const std::shared_ptr<TDesc>& desc) {
        const bool shown = m_area->updateData(desc);
        if (!shown) close();
        return shown;
    }

    const std::shared_ptr<TArea>& area() const { return m_area; }

private:
    std::shared_ptr<TArea> m_area;
};

}  // namespace lexiquill
