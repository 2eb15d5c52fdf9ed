/*
 * Renders a label by running its whole state through one method, draw, which the constructor and
 * the setters call after storing their value. draw configures a text field, picks the HTML, locale
 * or stored text, and then replaces the element's children with one of three results: a stroked
 * picture, a plain bitmap or the live field. A stroke takes precedence over bitmap caching. The
 * field is kept between draws except after a plain bitmap, when it is released and the next draw
 * makes another.
 */
#include "pimora/guiModule/gui/text/GuiTextQuick.hpp"

#include "pimora/guiModule/settings/GuiModuleSettings.hpp"
#include "pimora/guiModule/utils/DrawingTools.hpp"
#include "pimora/guiModule/utils/ScalingFactors.hpp"
#include "pimora/locale/LocaleManager.hpp"
#include "pimora/log/Logger.hpp"
#include "pimora/utils/BitmapTools.hpp"
#include "platform/display/BitmapFilter.hpp"
#include "platform/display/GlowFilter.hpp"

namespace pimora {

PLATFORM_DEFINE_CLASS_INFO(GuiTextQuick, u"guiModule.gui.text::GuiTextQuick", &GuiElement::staticClassInfo())

GuiTextQuick::GuiTextQuick(platform::MakeKey makeKey, const platform::String& txt, uint32_t fSize, uint32_t fColor,
                           const platform::String& fName, uint32_t strokeColor, uint32_t strokeThickness,
                           const platform::String& id, bool bitmapCaching, bool selectable)
    : GuiElement(makeKey, id),
      m_originalSize(fSize),
      m_strokeColor(strokeColor),
      m_strokeSize(strokeThickness + 1),
      m_text(txt),
      m_bitmapCaching(bitmapCaching),
      m_selectable(selectable) {
    const uint32_t size = fSize == NO_VALUE ? GuiModuleSettings::TEXT_SIZE : fSize;
    m_color = fColor == NO_VALUE ? GuiModuleSettings::TEXT_COLOR : fColor;
    m_font = fName.empty() ? GuiModuleSettings::TEXT_FONT : fName;
    m_size = static_cast<uint32_t>(ScalingFactors::getScaleNum(size) + 1);
    // Must come last, as it reads the size, colour and font resolved above.
    draw();
}

void GuiTextQuick::draw() {
    if (!m_textField) m_textField = platform::make<platform::TextField>();
    platform::TextField& field = *m_textField;

    platform::TextFormat ownFormat(m_font, double(m_size), m_color);
    // A reference, so with a caller's format the bold flag and the alignment below are written
    // into the caller's own object.
    platform::TextFormat& format = m_format ? *m_format : ownFormat;
    format.bold = m_bold;

    // NaN means no maximum width, so the field stays on one line and sizes itself to the text.
    if (!std::isnan(m_maxWidth)) {
        field.setMultiline(true);
        field.setWordWrap(true);
        field.setWidth(m_maxWidth);
    } else {
        field.setMultiline(false);
        field.setWordWrap(false);
    }
    format.align = m_alignment;
    field.setEmbedFonts(true);
    field.setAutoSize(platform::TextFieldAutoSize::LEFT);
    field.setAntiAliasType(platform::AntiAliasType::ADVANCED);
    field.setSelectable(m_selectable);
    field.setDefaultTextFormat(format);

    // Without caching an empty text stays empty and is not blank. With caching it becomes a space,
    // so later draws skip this branch and the mark stays.
    if (m_text.empty()) {
        if (m_bitmapCaching) {
            m_text.push_back(u' ');  // empty here
            m_isBlank = true;
        } else {
            m_isBlank = false;
        }
    }

    // HTML wins over the plain text and is not looked up in the locale; an empty HTML string falls
    // through to the plain text.
    if (m_htmlText && !m_htmlText->empty()) {
        field.setHtmlText(*m_htmlText);
    } else {
        platform::String shown = m_text;
        LocaleManager& locale = LocaleManager::Instance();
        if (locale.enable()) {
            // The stored text is the lookup key and is left unchanged, so each draw looks it up
            // afresh. A missing or empty alternative shows the stored text.
            auto alternative = locale.getAlternativeString(m_text);
            if (alternative && !alternative->empty()) shown = *alternative;
        }
        field.setText(shown);
    }

    removeChildren();

    if (m_strokeColor != NO_VALUE) {
        // Serves as horizontal blur, vertical blur and strength alike. A constructor thickness of
        // 1 gives 2 here and 8 as the size argument for the picture below.
        const double glow = m_strokeSize;
        field.setFilters({std::make_shared<platform::GlowFilter>(m_strokeColor, 1, glow, glow, glow,
                                                                 platform::BitmapFilterQuality::HIGH)});
        try {
            platform::BitmapPtr picture = BitmapTools::ReturnFilteredBitmap(field, 4 * m_strokeSize, true);
            if (picture) addChild(picture);
        } catch (...) {
            // The label shows nothing until its next draw.
        }
        // The field is kept for the next draw, which may have no stroke, so the glow must not stay
        // on it. The catch above ensures this runs even when the picture fails.
        field.setFilters({});
    } else if (m_bitmapCaching) {
        platform::BitmapPtr picture = DrawingTools::CreateBitmap(field);
        addChild(picture);
        // The bitmap now stands for the text. Properties a caller put on this field go with it,
        // while the label's own are applied again at each draw.
        m_textField.reset();
    } else {
        addChild(m_textField);
    }

    setCacheAsBitmap(true);
    if (debugMode()) redrawDebug();
}

void GuiTextQuick::setText(const platform::String& val) {
    // Left in place, the HTML would still win in draw.
    m_htmlText.reset();
    m_text = val;
    // Cleared before draw, which sets the mark again if val is empty and caching is on.
    m_isBlank = false;
    draw();
}

void GuiTextQuick::setHtmlText(const platform::String& val) {
    m_htmlText = val;
    if (!val.empty()) m_isBlank = false;
    draw();
}

// A blank label holds a single space, so plain joining would turn "ab" into " ab". Going through
// setText also drops any HTML.
void GuiTextQuick::appendText(const platform::String& s) { setText(m_isBlank ? s : m_text + s); }

void GuiTextQuick::setTextFormat(const std::shared_ptr<platform::TextFormat>& val) {
    // The object is shared, not copied, so a caller's later edits to it show at the next draw.
    m_format = val;
    draw();
}

void GuiTextQuick::setTextAlignment(const platform::String& value) {
    if (value != ALIGN_CENTER && value != ALIGN_LEFT && value != ALIGN_RIGHT)
        logger()->exception(u"Value '" + value + u"' illegal for textAlignment", className());
    m_alignment = value;
    draw();
}

void GuiTextQuick::setBold(bool value) {
    m_bold = value;
    draw();
}

void GuiTextQuick::setStrokeColor(uint32_t val) {
    m_strokeColor = val;
    draw();
}

void GuiTextQuick::setStrokeThickness(uint32_t val) {
    m_strokeSize = val;
    draw();
}

void GuiTextQuick::setTextColor(uint32_t val) {
    m_color = val;
    draw();
}

void GuiTextQuick::setSelectable(bool val) {
    m_selectable = val;
    draw();
}

void GuiTextQuick::setTextSize(uint32_t fSize) {
    // Compares design sizes, not pixels: a label built with NO_VALUE still redraws when given the
    // default size explicitly.
    if (fSize == m_originalSize) return;
    m_originalSize = fSize;
    m_size = static_cast<uint32_t>(ScalingFactors::getScaleNum(fSize) + 1);
    draw();
}

void GuiTextQuick::setTextFont(const platform::String& val) {
    m_font = val;
    draw();
}

void GuiTextQuick::setMaxWidth(double val) {
    m_maxWidth = val;
    draw();
}

void GuiTextQuick::setBitmapCaching(bool value) {
    // Switching caching off on a blank label keeps the space and the mark, so appendText still
    // starts afresh.
    if (value == m_bitmapCaching) return;
    m_bitmapCaching = value;
    draw();
}

void GuiTextQuick::destroy() {
    GuiElement::destroy();
    removeChildren();
    // With a stroke the field is held here but is not a child, so removeChildren alone would not
    // release it.
    m_textField.reset();
}

}  // namespace pimora
