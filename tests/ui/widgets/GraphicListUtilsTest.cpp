/*
 * Checks that one call colours a list of graphics, or a single graphic, and hands its argument
 * back for further use. Lists may hold plain pointers or engine references. A missing element
 * raises GeneralException in the middle of the walk, so a caller that catches it is left with a
 * partly coloured list.
 */
#include "ui/widgets/GraphicListUtils.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Scene;

class GraphicListUtilsTest : public EngineTest {
protected:
    Image* MakeImage(const char* name) { return Scene::CreateUIObject(name)->AddComponent<Image>(); }
};

TEST_F(GraphicListUtilsTest, ColoursEveryGraphicOfAListOfPointersOrRefs) {
    const Color teal(0.25f, 0.72f, 0.69f);
    std::vector<Image*> images{MakeImage("a"), MakeImage("b")};
    // Comparing addresses shows that the caller's own list is returned, not a copy of it.
    EXPECT_EQ(&GraphicListUtils::SetColor(images, teal), &images);
    EXPECT_EQ(images[0]->color(), teal);
    EXPECT_EQ(images[1]->color(), teal);

    // Holds the first image only, so the second one staying teal shows that nothing outside the
    // list is touched.
    std::vector<engine::Ref<Image>> refs{engine::Ref<Image>(images[0])};
    GraphicListUtils::SetColor(refs, Color::black());
    EXPECT_EQ(images[0]->color(), Color::black());
    EXPECT_EQ(images[1]->color(), teal);
}

TEST_F(GraphicListUtilsTest, AMissingElementStopsTheWalkAndKeepsTheColoursBeforeIt) {
    Image* first = MakeImage("first");
    Image* last = MakeImage("last");
    // The gap sits between two valid images, so the test sees both sides of it: the one before has
    // been coloured and is not rolled back, the one after still has its initial white.
    std::vector<Image*> images{first, nullptr, last};
    try {
        GraphicListUtils::SetColor(images, Color::black());
        FAIL() << "expected the caller-null exception";
    } catch (const GeneralException& e) {
        EXPECT_STREQ(e.what(), "Calling graphic.SetColor() but graphic is null.");
    }
    EXPECT_EQ(first->color(), Color::black());
    EXPECT_EQ(last->color(), Color::white());
}

TEST_F(GraphicListUtilsTest, OneGraphicIsColouredAndReturned) {
    Image* image = MakeImage("one");
    EXPECT_EQ(GraphicListUtils2::SetColor(image, Color::clear()), image);
    EXPECT_EQ(image->color(), Color::clear());
    // The cast gives the null pointer the graphic type that a bare nullptr lacks.
    EXPECT_THROW(GraphicListUtils2::SetColor(static_cast<Image*>(nullptr), Color::black()), GeneralException);
}

}  // namespace
