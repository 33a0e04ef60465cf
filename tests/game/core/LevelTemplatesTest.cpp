/*
 * Loads ten gameplay and view templates by resource path and requires each one to validate without
 * a complaint.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "support/EngineTest.h"

namespace {

class LevelTemplatesTest : public EngineTest {};

// Every setting of the level's templates names a known component, setting and object.
TEST_F(LevelTemplatesTest, BuildWithoutAnError) {
    for (const char* path : {"Gameplay/Gameplay", "Gameplay/LetterBlock", "Gameplay/SwipeLine",
                             "Gameplay/Board", "Gameplay/BlocksWord", "Gameplay/Block", "Gameplay/DCLine",
                             "Gameplay/TyperPanel", "PlayView", "SubViews/MiniboardView"}) {
        const auto templ = engine::Resources::Load<engine::Template>(path);
        // Stops the test on a failed load, since the next line dereferences the template.
        ASSERT_NE(templ, nullptr) << path;
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // messages themselves.
        EXPECT_EQ(templ->Validate(), std::vector<std::string>{}) << path;
    }
}

}  // namespace
