/*
 * Fills the engine's scene with a fixed tree of UI objects and counts the graphic components put
 * on them. Build makes the canvas and a 1080 x 1920 area under it, then places everything by
 * hand-set coordinates through Picture, Caption and Legacy, which each get a rectangle from Box,
 * add one component to it and raise the count. Turned works on an element that already exists, so
 * it wraps those calls. The struct itself keeps nothing but the count.
 */
#pragma once

// A busy screen of about 300 UI elements, as a level-select screen has them (a header with a turned
// ribbon, a grid of sliced tiles with numbers and stars, some turned, a masked strip of offers that is
// partly scrolled out of view, a progress bar, badges and a tab bar), for the drawing benchmarks.
#include <string>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace bench {

using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::Vector2;

struct BusyScreen {
    // Counts images and both kinds of text, not the canvas, the screen area or the strip's content
    // box. One Build brings it to 282: 214 images, 57 labels and 11 legacy texts. It is never
    // reset, so a second Build on the same object would add to it.
    int elements = 0;

    // A rectangle anchored at its parent's lower-left corner, placed by its centre.
    SceneObject* Box(SceneObject* parent, Vector2 center, Vector2 size) {
        SceneObject* o = engine::Scene::CreateUIObject("Element", parent->transform());
        engine::RectTransform* r = o->rectTransform();
        // With both anchors on one point the rectangle does not stretch with its parent, so the
        // size delta set below is the full size.
        r->SetAnchorMin({0, 0});
        r->SetAnchorMax({0, 0});
        r->SetAnchoredPosition(center);
        r->SetSizeDelta(size);
        return o;
    }
    // Turns an element by `degrees` (counter-clockwise) around its centre.
    template <class T>
    T* Turned(T* element, float degrees) {
        // Sets the whole rotation rather than adding to it, so a second call replaces the first
        // angle.
        element->transform()->SetLocalEulerAngles({0, 0, degrees});
        return element;
    }
    Image* Picture(SceneObject* parent, Vector2 center, Vector2 size, const char* sprite,
                   Image::Type type = Image::Type::Simple, Color color = Color::white()) {
        auto* image = Box(parent, center, size)->AddComponent<Image>();
        // A null sprite skips the load and leaves a plain area in `color`, as the screen's
        // backdrop is made.
        if (sprite)
            image->SetSprite(engine::Resources::Load<engine::Sprite>(std::string("sprites/") + sprite));
        image->SetType(type);
        image->SetColor(color);
        ++elements;
        return image;
    }
    engine::Label* Caption(SceneObject* parent, Vector2 center, Vector2 size, const std::string& text,
                           float fontSize, Color color) {
        auto* label = Box(parent, center, size)->AddComponent<engine::Label>();
        label->SetText(text);
        label->SetFontSize(fontSize);
        label->SetAlignment(engine::Label::kCenter);
        label->SetColor(color);
        ++elements;
        return label;
    }
    // Does what Caption does with the other text component, so that the screen holds both kinds.
    engine::Text* Legacy(SceneObject* parent, Vector2 center, Vector2 size, const std::string& text,
                         float fontSize, Color color) {
        auto* t = Box(parent, center, size)->AddComponent<engine::Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        t->SetAlignment(engine::Text::Anchor::MiddleCenter);
        t->SetColor(color);
        ++elements;
        return t;
    }

    // Each call makes another canvas. Backings are created before what lies on them: tile before
    // number and stars, badge before its digit.
    void Build() {
        const Color ink{0.18f, 0.23f, 0.35f, 1}, cream{1, 0.97f, 0.93f, 1}, sun{1, 0.79f, 0.30f, 1};
        SceneObject* root = engine::Scene::CreateUIObject("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>();
        SceneObject* screen = Box(root, {0, 0}, {1080, 1920});
        // Half of 1080 x 1920, which puts the area's lower-left corner on the canvas's own; the
        // coordinates below count from there, with y upwards.
        screen->rectTransform()->SetAnchoredPosition({540, 960});
        screen->rectTransform()->SetAnchorMin({0, 0});
        screen->rectTransform()->SetAnchorMax({0, 0});
        Picture(screen, {540, 960}, {1080, 1920}, nullptr, Image::Type::Simple, ink);

        // Header: coins, two round buttons and the title.
        Picture(screen, {540, 1830}, {1040, 150}, "panel_header", Image::Type::Sliced);
        Picture(screen, {110, 1830}, {90, 90}, "icon_coin");
        Caption(screen, {250, 1830}, {180, 80}, "12,480", 48, ink);
        Picture(screen, {820, 1830}, {120, 120}, "button_round", Image::Type::Sliced);
        Picture(screen, {820, 1830}, {70, 70}, "icon_plus");
        Picture(screen, {960, 1830}, {120, 120}, "button_round", Image::Type::Sliced);
        Picture(screen, {960, 1830}, {70, 70}, "icon_settings");
        Caption(screen, {540, 1700}, {900, 100}, "<b>Chapter 7</b> <color=#FFC94D>Meadow</color>", 64, cream);
        // Ribbon and caption share the centre and the angle, so the text stays along the ribbon.
        Turned(Picture(screen, {640, 1800}, {190, 64}, "button_accent", Image::Type::Sliced), 18);
        Turned(Caption(screen, {640, 1800}, {170, 56}, "<b>SALE</b>", 40, cream), 18);

        // A grid of 6 x 7 levels: tile, number and three stars each.
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 6; ++col) {
                // Tiles of 150 x 140 at steps of 174 and 158 leave gaps of 24 and 18; the columns'
                // centres run from 105 to 975, the rows' from 1560 down to 612.
                const Vector2 c{105.0f + col * 174.0f, 1560.0f - row * 158.0f};
                // The first 30 of the 42 levels, which is the top five rows in full.
                const bool done = row * 6 + col < 30;
                Picture(screen, c, {150, 140}, done ? "board_tile_filled" : "board_tile",
                        Image::Type::Sliced);
                Caption(screen, c + Vector2(0, 14), {140, 70}, std::to_string(row * 6 + col + 1), 52,
                        done ? cream : ink);
                // On the first row the outer stars lean out.
                for (int s = 0; s < 3; ++s) {
                    Image* star = Picture(screen, c + Vector2(-40.0f + s * 40.0f, -44), {36, 36}, "icon_star",
                                          Image::Type::Simple, done ? sun : Color{1, 1, 1, 0.35f});
                    // Star 0 gets +15 degrees and star 2 gets -15; the middle one would get 0 and
                    // is left alone.
                    if (row == 0 && s != 1) Turned(star, (1.0f - static_cast<float>(s)) * 15);
                }
            }
        }

        // A masked strip of offers, scrolled so that some are partly or wholly out of view.
        Image* strip = Picture(screen, {540, 305}, {1040, 200}, "panel_inset", Image::Type::Sliced);
        // The offers must be descendants of the strip for this mask to cut them.
        strip->AddComponent<engine::RectMask>();
        // The content's left edge lies at -300 - 1500 = -1800 in the strip, so offer i is centred
        // at -1650 + 250 * i. In the strip's width of 1040, offers 0 to 6 are wholly outside, 7
        // (-15 to 215) and 11 (985 to 1215) are cut by an edge, and 8 to 10 show whole.
        SceneObject* content = Box(strip->sceneObject(), {-300, 100}, {3000, 200});
        for (int i = 0; i < 12; ++i) {
            const Vector2 c{150.0f + i * 250.0f, 100};
            Picture(content, c, {230, 176}, i % 2 ? "button_secondary" : "button_primary",
                    Image::Type::Sliced);
            Picture(content, c + Vector2(0, 30), {80, 80}, i % 3 ? "icon_hint" : "icon_chest");
            Caption(content, c + Vector2(0, -50), {200, 60}, "Offer " + std::to_string(i + 1), 36, cream);
        }

        // Progress bar.
        Picture(screen, {540, 445}, {900, 56}, "progress_track", Image::Type::Sliced);
        Image* fill = Picture(screen, {540, 445}, {900, 56}, "progress_fill", Image::Type::Sliced, sun);
        fill->SetFillMethod(Image::FillMethod::Horizontal);
        // 31 / 50 = 0.62, in step with the caption below; change both together.
        fill->SetFillAmount(0.62f);
        Legacy(screen, {540, 505}, {600, 50}, "31 of 50 levels", 34, cream);

        // Tab bar with badges.
        Picture(screen, {540, 90}, {1080, 180}, "panel", Image::Type::Sliced);
        const char* tabs[5] = {"icon_shop", "icon_calendar", "icon_trophy", "icon_piggy_bank", "icon_chest"};
        const char* names[5] = {"Shop", "Daily", "Ranks", "Piggy", "Chests"};
        for (int i = 0; i < 5; ++i) {
            // Five tabs share the width of 1080, 216 each, so the first centre is at 108 and the
            // last at 972.
            const Vector2 c{108.0f + i * 216.0f, 100};
            Picture(screen, c + Vector2(0, 20), {80, 80}, tabs[i]);
            Legacy(screen, c + Vector2(0, -45), {200, 50}, names[i], 30, ink);
            Picture(screen, c + Vector2(45, 60), {44, 44}, "badge");
            Legacy(screen, c + Vector2(45, 60), {44, 44}, std::to_string(i + 1), 26, cream);
        }
    }
};

}  // namespace bench
