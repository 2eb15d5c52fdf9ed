#pragma once
// The search box of the inner screens (Writer, Translator, Writing Tutorials, Enrichment).
#include "lexiquill/gui/components/search/SearchComponent.hpp"

namespace lexiquill {

class WriterSearchComponent : public SearchComponent {
public:
    PLATFORM_CLASS_INFO

    static constexpr const char16_t* ID = u"WriterSearchComponent";
    explicit WriterSearchComponent(platform::MakeKey makeKey);
    static SearchConf style();
};

}  // namespace lexiquill
