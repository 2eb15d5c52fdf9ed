#pragma once
// Bare Pango, the baseline of the text benchmarks: a paragraph laid out as a plain Pango
// program lays it out.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <string>

#include "platform/text/FontRegistry.hpp"

// A paragraph's layout, wrapped at a width, with its attributes (the list is taken).
inline PangoLayout* bareParagraphLayout(const std::string& utf8, PangoAttrList* attrs, int width) {
    PangoLayout* layout = pango_layout_new(platform::FontRegistry::instance().context());
    pango_layout_set_width(layout, width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    benchmark::DoNotOptimize(logical);
    return layout;
}
