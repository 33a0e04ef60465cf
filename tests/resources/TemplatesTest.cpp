#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "support/EngineTest.h"

namespace {

class TemplatesTest : public EngineTest {};

// Every template the game can load builds without a single error: unknown component types, unknown
// or mistyped settings and keys, unresolved references and missing nested templates all show here.
TEST_F(TemplatesTest, EveryTemplateUnderResourcesLoadsAndValidates) {
    const std::vector<std::string> paths = engine::Resources::TemplatePaths();
    // The walk reaches every folder, those only the SDK stand-ins use included.
    for (const char* known :
         {"Demo/Showcase", "Demo/FrameworkDemo", "SDK/PurchaseSheet", "SDK/TestAd", "SDK/TestBanner"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), known), paths.end()) << known;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const auto templ = engine::Resources::Load<engine::Template>(path);
        ASSERT_TRUE(templ) << "cannot be read";
        EXPECT_EQ(templ->Validate(), std::vector<std::string>{});
    }
    EXPECT_EQ(LogTexts(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
