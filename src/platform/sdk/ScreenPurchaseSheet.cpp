#include "platform/sdk/ScreenPurchaseSheet.h"

#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/sdk/TemplateText.h"
#include "platform/ui/Button.h"

namespace engine::sdk {

void ScreenPurchaseSheet::Show(const PurchaseSheetRequest& request,
                               std::function<void(PurchaseSheetAnswer)> answer) {
    const auto templ = Resources::Load<Template>(kTemplate);
    if (!templ) {
        Log::Error(std::string("[Store] The template ") + kTemplate +
                   " is missing; the purchase is cancelled");
        MainThread::Post([answer = std::move(answer)] { answer(PurchaseSheetAnswer::Cancel); });
        return;
    }
    SceneObject* root = Scene::Instantiate(*templ, nullptr);
    SetTextAt(root, "Sheet/Title", request.title);
    SetTextAt(root, "Sheet/Price", request.priceString);
    if (request.type == ProductType::NonConsumable) {
        SetTextAt(root, "Sheet/Note", "Bought once, yours for good. Test purchase: nothing is charged.");
    }
    // Both controls share one answer: whichever is tapped first closes the sheet.
    auto pending = std::make_shared<std::function<void(PurchaseSheetAnswer)>>(std::move(answer));
    Ref<SceneObject> sheet = root;
    const auto bind = [&](std::string_view path, PurchaseSheetAnswer choice) {
        SceneObject* control = root->Find(path);
        Button* button = control != nullptr ? control->GetComponent<Button>() : nullptr;
        if (button == nullptr) return;
        button->onClick().Subscribe([pending, sheet, choice] {
            if (!*pending) return;
            const auto reply = std::exchange(*pending, nullptr);
            if (sheet) Scene::Destroy(sheet.Get());
            reply(choice);
        });
    };
    bind("Sheet/Buy", PurchaseSheetAnswer::Buy);
    bind("Sheet/Cancel", PurchaseSheetAnswer::Cancel);
}

}  // namespace engine::sdk
