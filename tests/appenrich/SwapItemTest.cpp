// Accordion rows on their own: which taps raise the row event on the owner, and the layout of
// the open, closed and locked states.
#include <gtest/gtest.h>

#include "lexiquill/gui/components/panels/PanelLine.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapArea.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapEvent.hpp"
#include "lexiquill/gui/components/panels/enrichment/SwapItem.hpp"
#include "pimora/utils/ShapeFactory.hpp"
#include "tests/appui/AppFixture.hpp"

namespace appenrichtest {
namespace {

using lexiquill::SwapArea;
using lexiquill::SwapEvent;
using lexiquill::SwapItem;

// A row whose band is 60 high and whose content is a plain area of 350 by 240, so the expected
// numbers can be worked out by hand: 60 plus 240 is the 300 at which an open row has its line.
class AreaRow : public SwapItem {
public:
    // The base is built before the area member exists, so the override of getMainArea can serve
    // the row only after this constructor has finished.
    AreaRow(platform::MakeKey makeKey, platform::EventDispatcher* sc, bool open, const platform::String& id)
        : SwapItem(makeKey, sc, 400, 60, 300, u"Row", nullptr, open, id),
          area(platform::make<SwapArea>(id + u"Area", 350, 240)) {}
    std::shared_ptr<SwapArea> getMainArea() override { return area; }
    std::shared_ptr<SwapArea> area;
};

class SwapItemTest : public appuitest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(boot());
        owner = platform::make<pimora::GuiElement>(u"owner");
        stage().addChild(owner);
        // The cast relies on this event type being dispatched only as a SwapEvent. Ids pile up in
        // order, while the bubbling flag holds just the latest event's answer.
        owner->addEventListener(SwapEvent::SWAP_ITEM_CLICKED, [this](platform::Event& e) {
            auto& s = static_cast<SwapEvent&>(e);
            heard.push_back(s.swapID);
            bubbled = s.bubbles();
        });
    }
    // The owner is both the row's event target, as a raw pointer, and its parent; the fixture's
    // shared pointer keeps it alive for as long as the rows can raise events.
    std::shared_ptr<AreaRow> row(bool open, const platform::String& id) {
        auto r = platform::make<AreaRow>(owner.get(), open, id);
        owner->addChild(r);
        return r;
    }
    std::shared_ptr<pimora::GuiElement> owner;
    std::vector<platform::String> heard;
    bool bubbled = false;
};

TEST_F(SwapItemTest, OnlyATapOnAnEnabledClosedRowRaisesTheBubblingEvent) {
    auto closed = row(false, u"closedRow");
    auto open = row(true, u"openRow");
    // Moved clear of the closed row, which is 61 high, so that each tap can land on one row only.
    open->setY(100);
    tapAt(*closed, 200, 30);
    EXPECT_EQ(heard, std::vector<platform::String>{u"closedRow"});
    EXPECT_TRUE(bubbled);
    // A tap on an open row, its content included, raises nothing.
    tapAt(*open, 200, 30);
    tapAt(*open->area, 100, 100);
    EXPECT_EQ(heard.size(), 1u);
    // Locking a row that is already closed must still silence it, and unlocking must bring the
    // event back without the row being rebuilt.
    closed->lockClose();
    tapAt(*closed, 200, 30);
    EXPECT_EQ(heard.size(), 1u);
    closed->unlock();
    tapAt(*closed, 200, 30);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SwapItemTest, StatesLayTheBandLineArrowAndContentOut) {
    auto r = row(false, u"someItem");
    EXPECT_EQ(r->line()->id(), u"someItemline");
    // The line is one unit thick and lies at the bottom, hence heights of 61 and 301. The content
    // is taken off the row when it is not open, not merely hidden.
    auto check = [&](bool opened, bool arrow, double alpha, double lineY) {
        SCOPED_TRACE(opened);
        EXPECT_EQ(r->opened(), opened);
        EXPECT_EQ(r->openBtn()->visible(), arrow);
        EXPECT_DOUBLE_EQ(r->title()->alpha(), alpha);
        EXPECT_DOUBLE_EQ(r->line()->y(), lineY);
        EXPECT_DOUBLE_EQ(r->height(), lineY + 1);
        EXPECT_EQ(r->area->parent() == r.get(), opened);
    };
    check(false, true, 1, 60);
    r->open();
    check(true, false, 1, 300);
    EXPECT_DOUBLE_EQ(r->area->y(), 60);
    EXPECT_DOUBLE_EQ(r->area->x(), SwapItem::GAP());
    r->lockClose();
    check(false, false, 0.3, 60);
    EXPECT_FALSE(r->enable);
    // Unlocking gives back the closed state, even though the row was open when it was locked.
    r->unlock();
    check(false, true, 1, 60);
    // The area reports its own size whatever it draws.
    r->area->addChild(pimora::ShapeFactory::createRect(900, 900, 0, 1));
    EXPECT_DOUBLE_EQ(r->area->width(), 350);
    EXPECT_DOUBLE_EQ(r->area->height(), 240);
}

}  // namespace
}  // namespace appenrichtest
