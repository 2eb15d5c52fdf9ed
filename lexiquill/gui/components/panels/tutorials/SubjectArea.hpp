#pragma once
// The lesson text of a topic row: the topic's HTML kept in its text form by submit, shown in a
// wrapping label while the topic is open. Its width is fixed; its height is the text's.
#include <memory>

#include "lexiquill/gui/components/panels/enrichment/SwapArea.hpp"
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"
#include "platform/core/Value.hpp"

namespace lexiquill {

class SubjectArea : public SwapArea {
public:
    PLATFORM_CLASS_INFO

    // The element id is "SubjectArea_" followed by idPart.
    SubjectArea(platform::MakeKey makeKey, double width, double height, const platform::String& idPart);

    // Keeps the topic's value in its text form.
    void submit(const platform::Value& value);
    void open();
    void close();

    double height() const override;
    const platform::String& html() const { return m_html; }
    const std::shared_ptr<pimora::GuiTextQuick>& label() const { return m_label; }

private:
    platform::String m_html;
    std::shared_ptr<pimora::GuiTextQuick> m_label;
};

}  // namespace lexiquill
