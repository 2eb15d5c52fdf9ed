/*
 * Shows log lines in a translucent panel kept above its siblings. Lines enter through appendText,
 * either directly or from the global logger printout, and collect in a text field that is never
 * added as a child; redraw copies its newest part into a bitmap, which is what appears. Any change
 * of size or look must therefore end in redraw. show puts the layer on the stage, and event
 * listeners then raise it whenever a sibling is added.
 */
#include "pimora/guiModule/DebugLayer.hpp"

#include <algorithm>

#include "pimora/guiModule/PimoraGuiModule.hpp"
#include "pimora/log/LoggerFactory.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "platform/display/Stage.hpp"
#include "platform/system/Trace.hpp"
#include "platform/text/TextFormat.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(DebugLayer, u"guiModule::DebugLayer", nullptr)

DebugLayer::DebugLayer(platform::MakeKey makeKey, std::shared_ptr<platform::Stage> stage, bool loggerDebug,
                       std::optional<platform::Rectangle> rectSize, uint32_t bgc, uint32_t tColor, uint32_t tSize)
    : platform::Sprite(makeKey),
      m_stage(stage),
      m_loggerDebug(loggerDebug),
      m_bgColor(bgc),
      m_textColor(tColor),
      m_textSize(tSize),
      m_initialRect(rectSize) {}

// Finishes what the constructor cannot: loggerDebug and show need a shared pointer to this layer,
// which exists only after construction.
void DebugLayer::postConstruct() {
    // Input reaches whatever lies below.
    setMouseEnabled(false);
    setMouseChildren(false);
    if (m_loggerDebug) loggerDebug(true);

    auto stage = m_stage.lock();
    // A given rectangle wins over the stage, and without either the panel is 500 x 500.
    if (m_initialRect)
        applySize(m_initialRect->width - 2 * padding, m_initialRect->height - padding);
    else if (stage)
        applySize(stage->stageWidth() - 2 * padding, stage->stageHeight() - 2 * padding);
    else
        applySize(500, 500);

    m_text = platform::make<platform::TextField>();
    platform::TextFormat format;
    format.size = m_textSize;
    format.color = m_textColor;
    format.align = u"left";
    m_text->setDefaultTextFormat(format);
    m_text->setEmbedFonts(false);
    m_text->setMultiline(true);
    m_text->setWordWrap(true);
    m_text->setWidth(m_width - 2 * padding);
    m_text->setAutoSize(platform::TextFieldAutoSize::LEFT);
    m_text->setAntiAliasType(platform::AntiAliasType::ADVANCED);
    m_text->setSelectable(false);

    appendText(u"Pimora SDK v" + platform::String(PimoraGuiModule::version) + u" debug started");
    drawBackground();
    if (stage) show(true);
}

// Only stores the numbers; callers must still set the text width, fill the background and redraw.
void DebugLayer::applySize(double width, double height) {
    m_width = width;
    m_height = height;
    m_maxTextHeight = m_height - 2 * padding;
}

void DebugLayer::appendText(const platform::String& line) {
    platform::Trace::trace(line);
    // Taken before appending so that only the new line is formatted: with 10 characters present,
    // adding "ab" and its line break formats 10 to 13.
    const long begin = m_text->length();
    m_text->appendText(line + u"\n");
    // The field would give appended text the format of the text before it; each line takes the
    // look set last instead.
    m_text->setTextFormat(m_text->defaultTextFormat(), begin, m_text->length());
    redraw();
}

// Changes the panel at once but the text only for later lines; those already written keep their
// format.
void DebugLayer::setup(uint32_t bgc, uint32_t tColor, uint32_t tSize) {
    m_bgColor = bgc;
    m_textColor = tColor;
    m_textSize = tSize;
    platform::TextFormat format = m_text->defaultTextFormat();
    format.color = tColor;
    format.size = tSize;
    m_text->setDefaultTextFormat(format);
    drawBackground();
    redraw();
}

void DebugLayer::stageRef(const std::shared_ptr<platform::Stage>& stage) {
    if (stage)
        applySize(stage->stageWidth() - 2 * padding, stage->stageHeight() - 2 * padding);
    else
        applySize(500, 500);
    // A new width wraps the text anew and can change its height, so this must precede redraw,
    // which measures it.
    m_text->setWidth(m_width - 2 * padding);
    drawBackground();
    redraw();
}

void DebugLayer::rect(const std::optional<platform::Rectangle>& rectangle) {
    if (rectangle)
        applySize(rectangle->width - 2 * padding, rectangle->height - padding);
    else
        applySize(500, 500);
    m_text->setWidth(m_width - 2 * padding);
    drawBackground();
    redraw();
}

void DebugLayer::drawBackground() {
    platform::Graphics& g = graphics();
    // Without clearing, each new translucent fill would lie over the last and darken the panel.
    g.clear();
    g.beginFill(m_bgColor, 0.3);
    g.drawRect(m_left, m_top, m_width, m_height);
    g.endFill();
}

void DebugLayer::redraw() {
    // The old snapshot goes first, so an early return below leaves the panel without text rather
    // than with stale text.
    if (m_snapshot && m_snapshot->parent() == this) removeChild(m_snapshot);
    m_snapshot.reset();
    const double textHeight = m_text->height();
    // The newest lines: the bottom stretch of the text when it is taller than the panel.
    const double top = textHeight > m_maxTextHeight ? textHeight - m_maxTextHeight : 0;
    // With text 700 high and room for 480, top is 220 and the lowest 480 are copied; text 100 high
    // is copied whole from 0.
    const double visible = std::min(textHeight, m_maxTextHeight);
    if (visible <= 0 || m_text->width() <= 0) return;
    m_snapshot = BitmapTools::CreateSubBitmap(*m_text, platform::Rectangle(0, top, m_text->width(), visible));
    if (!m_snapshot) return;
    m_snapshot->setX(2 * padding);
    m_snapshot->setY(2 * padding);
    addChild(m_snapshot);
}

void DebugLayer::show(bool value) {
    if (value) {
        auto stage = m_stage.lock();
        if (!stage) return;
        // Listens for arrival only if the layer is not yet on this stage or watches no parent;
        // otherwise the call merely raises it.
        if (parent() != stage.get() || !m_watchedParent.lock())
            addEventListener(platform::EventType::ADDED_TO_STAGE, platform::bind(this, &DebugLayer::onAddedToStage));
        stage->addChild(sharedAs<DebugLayer>());
    } else {
        // Both listeners go before the removal, so a hidden layer is not brought back by its
        // former parent's events.
        stopKeepingOnTop();
        removeEventListener(platform::EventType::ADDED_TO_STAGE, platform::bind(this, &DebugLayer::onAddedToStage));
        if (auto* p = parent()) p->removeChild(sharedAs<DebugLayer>());
    }
}

void DebugLayer::onAddedToStage(platform::Event& e) {
    if (e.target() != this) return;
    // Needed once per arrival; show registers it again when required.
    removeEventListener(platform::EventType::ADDED_TO_STAGE, platform::bind(this, &DebugLayer::onAddedToStage));
    // Drops the former parent before watching the new one, so that at most one parent is watched.
    stopKeepingOnTop();
    m_watchedParent = parentShared();
    if (auto watched = m_watchedParent.lock())
        watched->addEventListener(platform::EventType::ADDED, platform::bind(this, &DebugLayer::onParentAdded), false, 0,
                                  true);
}

void DebugLayer::stopKeepingOnTop() {
    if (auto watched = m_watchedParent.lock())
        watched->removeEventListener(platform::EventType::ADDED, platform::bind(this, &DebugLayer::onParentAdded));
    m_watchedParent.reset();
}

void DebugLayer::onParentAdded(platform::Event& e) {
    auto watched = m_watchedParent.lock();
    auto* added = dynamic_cast<platform::DisplayObject*>(e.target());
    // Reacts only to other direct children of the watched parent. Skipping the layer itself
    // matters, since the addChild below can raise this same event and would otherwise repeat
    // without end.
    if (!watched || !added || added == this || added->parent() != watched.get() || parent() != watched.get()) return;
    // Adding a child again moves it to the end of the list, which is drawn on top.
    watched->addChild(sharedAs<DebugLayer>());
}

void DebugLayer::loggerDebug(bool value) {
    if (value) {
        // The global printout holds the layer weakly, so logging does not keep it alive, and lines
        // arriving after its end are ignored here.
        std::weak_ptr<DebugLayer> weak = sharedAs<DebugLayer>();
        LoggerFactory::setGlobalPrintout([weak](const platform::String& line) {
            if (auto layer = weak.lock()) layer->appendText(line);
        });
    } else {
        // Clears the one global printout, whoever set it.
        LoggerFactory::setGlobalPrintout(nullptr);
    }
}

}  // namespace pimora
