/*
 * Turns a text and its style into one picture for the GPU layer. The constructor only settles the
 * style values, and postConstruct() does the first drawing. After that each setter stores its
 * value and calls draw(), which lays the text out in a display-tree field, rasterises it and
 * replaces the child image. Several changes in a row therefore cost one full redraw each.
 */
#include "pimora/guiModule/gpu/text/StrTextQuick.hpp"

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/locale/LocaleManager.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/text/TextFormat.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(StrTextQuick, u"guiModule.gpu.text::StrTextQuick", &StrElement::staticClassInfo())

StrTextQuick::StrTextQuick(platform::MakeKey makeKey, const platform::String& text, uint32_t fSize, uint32_t fColor,
                           const platform::String& fName, uint32_t strokeColor, uint32_t strokeThickness,
                           const platform::String& id, bool selectable)
    : StrElement(makeKey, id),
      m_sizePassed(fSize),
      m_strokeColor(strokeColor),
      m_strokeSize(strokeThickness + 1),
      m_selectable(selectable) {
    // The cast cuts the fraction after 1 is added: a scaled size of 12.6 gives 13.
    m_size = uint32_t(ScalingFactors::getScaleNum(fSize == NO_VALUE ? GuiModuleSettings::TEXT_SIZE : fSize) + 1);
    m_color = fColor == NO_VALUE ? GuiModuleSettings::TEXT_COLOR : fColor;
    m_font = fName.empty() ? GuiModuleSettings::TEXT_FONT : fName;
    m_text = text;
    LocaleManager& locale = LocaleManager::Instance();
    // Without an entry for the text, the text itself is kept.
    if (locale.enable()) m_text = locale.getAlternativeString(text).value_or(text);
}

void StrTextQuick::postConstruct() {
    StrElement::postConstruct();
    draw();
}

void StrTextQuick::draw() {
    if (!m_field) m_field = platform::make<platform::TextField>();
    platform::TextField& field = *m_field;
    // Set before the text, because a default format applies to text put in after it.
    field.setDefaultTextFormat(platform::TextFormat(m_font, double(m_size), m_color));
    field.setEmbedFonts(true);
    field.setAutoSize(platform::TextFieldAutoSize::LEFT);
    field.setAntiAliasType(platform::AntiAliasType::ADVANCED);
    field.setSelectable(m_selectable);
    field.setText(m_text);
    // Removes every child, so anything else added to this label is lost on a redraw.
    removeChildren();
    platform::BitmapPtr picture;
    if (m_strokeColor != NO_VALUE) {
        const double glow = m_strokeSize;
        // Both blurs and the strength take the stroke size: a constructor thickness of 1 gives 2
        // for all three, and 8 as the second argument below.
        field.setFilters({std::make_shared<platform::GlowFilter>(m_strokeColor, 1, glow, glow, glow,
                                                                 platform::BitmapFilterQuality::HIGH)});
        picture = BitmapTools::ReturnFilteredBitmap(field, 4 * m_strokeSize, true);
        // The field is kept on this path, so a glow left on it would show in a later drawing
        // without a stroke.
        field.setFilters({});
    } else {
        picture = DrawingTools::CreateBitmap(field);
        // The next draw() makes a new field.
        m_field.reset();
    }
    if (picture) addChild(DrawingTools::createImage(*picture));
}

void StrTextQuick::setText(const platform::String& value) {
    m_text = value;
    draw();
}

void StrTextQuick::setStrokeColor(uint32_t value) {
    m_strokeColor = value;
    draw();
}

void StrTextQuick::setStrokeThickness(uint32_t value) {
    m_strokeSize = value;
    draw();
}

void StrTextQuick::setTextColor(uint32_t value) {
    m_color = value;
    draw();
}

void StrTextQuick::setSelectable(bool value) {
    m_selectable = value;
    draw();
}

void StrTextQuick::setTextFont(const platform::String& value) {
    m_font = value;
    draw();
}

void StrTextQuick::setTextSize(uint32_t value) {
    m_size = uint32_t(ScalingFactors::getScaleNum(value) + 1);
    draw();
}

void StrTextQuick::destroy() {
    StrElement::destroy();
    removeChildren();
    m_field.reset();
}

}  // namespace pimora
