#pragma once
// A translucent panel over the stage that shows the newest lines of a running log. It takes no
// pointer input and keeps itself the topmost child of its parent: whenever another object is
// added directly to that parent it adds itself again. The lines collect in one text field that
// is never shown; the panel shows one bitmap snapshot of the field's bottom part, so the display
// tree holds a single bitmap however long the log grows.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/HasClassInfo.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/text/TextField.hpp"

namespace platform {
class Stage;
}

namespace pimora {

class DebugLayer : public platform::Sprite, public platform::HasClassInfo {
public:
    PLATFORM_CLASS_INFO

    static constexpr double padding = 5;

    // Made with platform::make<DebugLayer>(...). With a stage it goes on it at once. A rectangle,
    // when given, sizes the panel (width - 10 by height - 5) before the stage (stage width - 10 by
    // stage height - 10); without either the panel is 500 x 500.
    explicit DebugLayer(platform::MakeKey makeKey, std::shared_ptr<platform::Stage> stageRef, bool loggerDebug = false,
                        std::optional<platform::Rectangle> rectSize = std::nullopt, uint32_t bgc = 0xEFAF27,
                        uint32_t tColor = 0x000000, uint32_t tSize = 16);
    void postConstruct() override;

    // Traces the line, appends it and a line break to the log and redraws.
    void appendText(const platform::String& line);
    // New background colour; the text colour and size apply to the lines appended from now on.
    void setup(uint32_t bgc = 0xEFAF27, uint32_t tColor = 0x000000, uint32_t tSize = 16);
    // Sizes the panel to that stage (500 x 500 without one); the remembered stage stays.
    void stageRef(const std::shared_ptr<platform::Stage>& stage);
    // Sizes the panel by the rectangle (500 x 500 without one).
    void rect(const std::optional<platform::Rectangle>& rectangle);
    // On the remembered stage as its top child and kept on top; or off its parent.
    void show(bool value);
    // On: every logger handed out from now on mirrors its lines here; off: no global printout.
    void loggerDebug(bool value);

    double panelWidth() const { return m_width; }
    double panelHeight() const { return m_height; }
    double maxTextHeight() const { return m_maxTextHeight; }
    uint32_t backgroundColor() const { return m_bgColor; }
    const std::shared_ptr<platform::TextField>& textField() const { return m_text; }
    // The picture of the visible text (null before the first draw).
    const platform::BitmapPtr& snapshot() const { return m_snapshot; }

private:
    void onAddedToStage(platform::Event& e);
    void onParentAdded(platform::Event& e);
    void stopKeepingOnTop();
    void applySize(double width, double height);
    void drawBackground();
    void redraw();

    std::weak_ptr<platform::Stage> m_stage;
    bool m_loggerDebug;
    uint32_t m_bgColor;
    uint32_t m_textColor;
    uint32_t m_textSize;
    double m_left = padding;
    double m_top = padding;
    double m_width = 500;
    double m_height = 500;
    double m_maxTextHeight = 490;
    std::optional<platform::Rectangle> m_initialRect;
    std::shared_ptr<platform::TextField> m_text;
    platform::BitmapPtr m_snapshot;
    std::weak_ptr<platform::DisplayObjectContainer> m_watchedParent;
};

using DebugLayerPtr = std::shared_ptr<DebugLayer>;

}  // namespace pimora
