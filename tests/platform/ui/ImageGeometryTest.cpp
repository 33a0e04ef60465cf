/*
 * Checks the polygons an image is cut into for its sliced, filled and aspect-preserving modes,
 * without drawing anything. Each test sets up an image with a 100 x 50 sprite, asks BuildPieces
 * for a given rectangle, and compares corners, piece counts or the summed area with values worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"

namespace {

using engine::Image;
using engine::Rect;

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area,
// and the modulo closes the outline. The corners must follow the outline, but either direction
// works because the sign is dropped.
float Area(const Image::Piece& p) {
    float a = 0;
    for (size_t i = 0; i < p.corners.size(); ++i) {
        const auto& u = p.corners[i];
        const auto& v = p.corners[(i + 1) % p.corners.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) / 2;
}

// Overlapping pieces count twice, so a sum above the expected area points to an overlap and one
// below it to a gap.
float TotalArea(const std::vector<Image::Piece>& pieces) {
    float a = 0;
    for (const auto& p : pieces) a += Area(p);
    return a;
}

class ImageGeometryTest : public EngineTest {
protected:
    Image* MakeImage() { return engine::Scene::CreateUIObject("Image")->AddComponent<Image>(); }
    std::shared_ptr<engine::Sprite> Sprite(engine::SpriteBorder border) {
        return engine::Sprite::FromBitmap("test", std::make_shared<engine::Bitmap>(100, 50), border);
    }
};

TEST_F(ImageGeometryTest, SlicedKeepsBordersAndShrinksThemInSmallRects) {
    Image* image = MakeImage();
    image->SetSprite(Sprite({10, 5, 20, 15}));
    image->SetType(Image::Type::Sliced);
    const auto pieces = image->BuildPieces({0, 0, 300, 200});
    ASSERT_EQ(pieces.size(), 9u);
    // Bottom-left corner piece: the border's size in design units, the sprite's corner in uv.
    EXPECT_EQ(pieces[0].corners[2], engine::Vector2(10, 5));
    // The borders are divided by the sprite's own size: 10 / 100 and 5 / 50 both give 0.1.
    EXPECT_EQ(pieces[0].spriteUv[2], engine::Vector2(0.1f, 0.1f));
    EXPECT_FLOAT_EQ(TotalArea(pieces), 300 * 200);
    // Narrower than the two side borders: the borders shrink in proportion.
    const auto small = image->BuildPieces({0, 0, 15, 200});
    // The side borders need 10 + 20 = 30 but have 15, so both are halved and the left one becomes
    // 5.
    EXPECT_FLOAT_EQ(small[0].corners[2].x, 5);
    image->SetFillCenter(false);
    EXPECT_EQ(image->BuildPieces({0, 0, 300, 200}).size(), 8u);
}

TEST_F(ImageGeometryTest, FillsCutTheImage) {
    Image* image = MakeImage();
    image->SetSprite(Sprite({}));
    image->SetType(Image::Type::Filled);
    const struct {
        Image::FillMethod method;
        int origin;
        float amount;
    } cases[] = {{Image::FillMethod::Horizontal, 0, 0.25f},
                 {Image::FillMethod::Vertical, 1, 0.5f},
                 {Image::FillMethod::Radial90, 2, 0.5f},
                 {Image::FillMethod::Radial180, 0, 0.5f},
                 {Image::FillMethod::Radial360, 3, 0.625f}};
    // One image serves all cases, so method, origin and amount are set anew each time. For the
    // last case, 0.625 of a turn is 225 degrees, and the expected area is 6250 of 10000.
    for (const auto& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        // A square rect: every radial wedge's share of the area equals its share of the angle when it
        // ends on a corner or an edge's middle; the cases are chosen so that it does.
        EXPECT_NEAR(TotalArea(image->BuildPieces({0, 0, 100, 100})), 10000 * c.amount, 1.0f)
            << static_cast<int>(c.method);
    }
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillOrigin(1);
    image->SetFillAmount(0.25f);
    const auto right = image->BuildPieces({0, 0, 100, 100});
    ASSERT_EQ(right.size(), 1u);
    // Origin 1 fills from the right: a quarter of 100 leaves x from 75 to 100. The small margin
    // allows for rounding.
    for (const auto& corner : right[0].corners) EXPECT_GE(corner.x, 75 - 1e-3f);
    image->SetFillAmount(0);
    EXPECT_TRUE(image->BuildPieces({0, 0, 100, 100}).empty());
}

TEST_F(ImageGeometryTest, PreserveAspectFitsTheSpriteInside) {
    Image* image = MakeImage();
    image->SetSprite(Sprite({}));  // 100 x 50
    image->SetPreserveAspect(true);
    const auto pieces = image->BuildPieces({0, 0, 200, 200});
    ASSERT_EQ(pieces.size(), 1u);
    // The sprite can grow by 200 / 100 = 2 in width before it touches the sides, which makes it
    // 200 x 100. The spare 100 in height is split evenly, so it spans y from 50 to 150.
    EXPECT_EQ(pieces[0].corners[0], engine::Vector2(0, 50));
    EXPECT_EQ(pieces[0].corners[2], engine::Vector2(200, 150));
}

}  // namespace
