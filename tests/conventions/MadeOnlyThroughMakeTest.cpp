// Display objects are made through make<T>(), which runs postConstruct() once the object has its
// owner: a plain std::make_shared<T>() or new T would skip that step, so it does not compile.
#include <gtest/gtest.h>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Loader.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/gpu/Image.hpp"
#include "platform/gpu/Sprite.hpp"
#include "platform/gpu/Stage.hpp"
#include "platform/media/Video.hpp"
#include "platform/text/BidiTextField.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/MadeOnlyThroughMake.hpp"

namespace {

using namespace platform;
using testsupport::MadeOnlyThroughMake;

static_assert(!std::is_default_constructible_v<MakeKey> && !testsupport::Newable<MakeKey>,
              "only make<T>() creates the key");

static_assert(MadeOnlyThroughMake<DisplayObject>);
static_assert(MadeOnlyThroughMake<InteractiveObject>);
static_assert(MadeOnlyThroughMake<DisplayObjectContainer>);
static_assert(MadeOnlyThroughMake<Sprite>);
static_assert(MadeOnlyThroughMake<Shape>);
static_assert(MadeOnlyThroughMake<Bitmap>);
static_assert(MadeOnlyThroughMake<Bitmap, BitmapDataPtr>);
static_assert(MadeOnlyThroughMake<MovieClip>);
static_assert(MadeOnlyThroughMake<Loader>);
static_assert(MadeOnlyThroughMake<Stage>);
static_assert(MadeOnlyThroughMake<Stage, int, int>);
static_assert(MadeOnlyThroughMake<TextField>);
static_assert(MadeOnlyThroughMake<BidiTextField>);
static_assert(MadeOnlyThroughMake<gpu::Image, gpu::TexturePtr>);
static_assert(MadeOnlyThroughMake<gpu::Sprite>);
static_assert(MadeOnlyThroughMake<gpu::Stage>);
static_assert(MadeOnlyThroughMake<Video, int, int>);

// A class of one's own inherits the key-taking constructors, and with them the rule.
class Probe : public Sprite {
public:
    using Sprite::Sprite;
    void postConstruct() override { ownedWhenPosted = !weak_from_this().expired(); }
    bool ownedWhenPosted = false;
};
static_assert(MadeOnlyThroughMake<Probe>);

TEST(MadeOnlyThroughMake, MakeRunsThePostConstructionStepOnceOwned) {
    auto probe = make<Probe>();
    EXPECT_TRUE(probe->ownedWhenPosted);
}

}  // namespace
