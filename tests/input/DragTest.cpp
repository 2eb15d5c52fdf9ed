#include <gtest/gtest.h>

#include "platform/display/Drag.hpp"
#include "tests/input/InputFixture.hpp"

namespace inputtest {
namespace {

class DragTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // A scaled parent, so that positions are in its space, not the stage's.
        parent = box("parent", 20, 10, 10, 10);
        parent->setScaleX(2);
        thumb = box("thumb", 5, 5, 10, 10, 1.0, parent.get());
    }
    SpritePtr parent;
    SpritePtr thumb;
};

TEST_F(DragTest, KeepsTheOffsetFromWhereItWasTaken) {
    input->pointerMove(40, 20);  // parent space (10, 10)
    thumb->startDrag();
    EXPECT_EQ(Drag::dragged(), thumb.get());
    EXPECT_EQ(thumb->x(), 5);
    EXPECT_EQ(thumb->y(), 5);
    input->pointerMove(60, 50);  // parent space (20, 40)
    EXPECT_EQ(thumb->x(), 15);
    EXPECT_EQ(thumb->y(), 35);
}

TEST_F(DragTest, LockCenterPutsTheOriginAtThePointer) {
    input->pointerMove(40, 20);
    thumb->startDrag(true);
    EXPECT_EQ(thumb->x(), 10);
    EXPECT_EQ(thumb->y(), 10);
    input->pointerMove(80, 30);
    EXPECT_EQ(thumb->x(), 30);
    EXPECT_EQ(thumb->y(), 20);
}

struct BoundsCase {
    const char* name;
    Rectangle bounds;
    double pointerX, pointerY;
    double x, y;
};
// Listed tests show the case by its name.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class DragBoundsTest : public DragTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(DragBoundsTest, StaysInsideTheBounds) {
    const BoundsCase& c = GetParam();
    input->pointerMove(20, 10);  // parent space (0, 0)
    thumb->startDrag(true, c.bounds);
    input->pointerMove(c.pointerX, c.pointerY);
    EXPECT_DOUBLE_EQ(thumb->x(), c.x);
    EXPECT_DOUBLE_EQ(thumb->y(), c.y);
}

INSTANTIATE_TEST_SUITE_P(Bounds, DragBoundsTest,
                         ::testing::Values(
                             // A track with no height: the thumb moves on one axis.
                             BoundsCase{"trackPastItsEnd", Rectangle(0, 5, 50, 0), 200, 150, 50, 5},
                             BoundsCase{"trackBeforeItsStart", Rectangle(0, 5, 50, 0), 0, 0, 0, 5},
                             BoundsCase{"trackInside", Rectangle(0, 5, 50, 0), 60, 100, 20, 5},
                             // A rectangle given the other way round spans the same range.
                             BoundsCase{"negativeSize", Rectangle(50, 40, -50, -40), 200, 200, 50, 40},
                             BoundsCase{"areaInside", Rectangle(10, 10, 20, 20), 40, 25, 10, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragTest, StopsOnStopDragAndOnlyOneSpriteDragsAtATime) {
    auto other = box("other", 100, 100, 10, 10);
    input->pointerMove(40, 20);
    thumb->startDrag(true);
    other->startDrag(true);  // takes the drag over
    input->pointerMove(60, 20);
    EXPECT_EQ(thumb->x(), 10);
    EXPECT_EQ(other->x(), 60);
    thumb->stopDrag();  // not its drag: nothing happens
    EXPECT_EQ(Drag::dragged(), other.get());
    other->stopDrag();
    EXPECT_EQ(Drag::dragged(), nullptr);
    input->pointerMove(90, 90);
    EXPECT_EQ(other->x(), 60);
}

TEST_F(DragTest, ADroppedSpriteEndsItsDrag) {
    {
        auto loose = box("loose", 0, 0, 10, 10);
        input->pointerMove(5, 5);
        loose->startDrag();
        stage->removeChild(loose);
    }
    EXPECT_EQ(Drag::dragged(), nullptr);
    input->pointerMove(50, 50);  // nothing to move, nothing breaks
}

}  // namespace
}  // namespace inputtest
