/*
 * Puts the purchase sheet's template on the screen, fills in its texts and hands the reply
 * callback to a PurchaseSheetControls on the root. The buttons, the back key and the destruction
 * of the root all compete for that one callback: whichever takes it out of answer_ first sends the
 * reply, and the others find it empty. A button or the back key replies within its own call, while
 * a missing template or a destroyed sheet replies through the main-thread queue.
 */
#include "platform/sdk/ScreenPurchaseSheet.h"

#include <utility>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/sdk/TemplateText.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"

namespace engine::sdk {

ENGINE_REGISTER_COMPONENT(PurchaseSheetControls);

void ScreenPurchaseSheet::Show(const PurchaseSheetRequest& request,
                               std::function<void(PurchaseSheetAnswer)> answer) {
    const auto templ = Resources::Load<Template>(kTemplate);
    if (!templ) {
        Log::Error(std::string("[Store] The template ") + kTemplate +
                   " is missing; the purchase is cancelled");
        // Posted rather than called, so that the caller does not get its answer from inside Show.
        MainThread::Post([answer = std::move(answer)] { answer(PurchaseSheetAnswer::Cancel); });
        return;
    }
    SceneObject* root = Scene::Instantiate(*templ, nullptr);
    SetTextAt(root, "Sheet/Title", request.title);
    SetTextAt(root, "Sheet/Price", request.priceString);
    if (request.type == ProductType::NonConsumable) {
        SetTextAt(root, "Sheet/Note", "Bought once, yours for good. Test purchase: nothing is charged.");
    }
    PurchaseSheetControls* controls = root->AddComponent<PurchaseSheetControls>();
    controls->Begin(std::move(answer));
    // Scales the sheet at once instead of leaving it to the first Update.
    controls->fitScreen();
    // The click handlers keep a Ref and test it, so a click that arrives after the component is
    // gone does nothing.
    const Ref<PurchaseSheetControls> ref = controls;
    const auto bind = [&](std::string_view path, PurchaseSheetAnswer choice) {
        SceneObject* control = root->Find(path);
        Button* button = control != nullptr ? control->GetComponent<Button>() : nullptr;
        // A template without this control only loses that choice; the back key still cancels.
        if (button == nullptr) return;
        button->onClick().Subscribe([ref, choice] {
            if (ref) ref->Answer(choice);
        });
    };
    bind("Sheet/Buy", PurchaseSheetAnswer::Buy);
    bind("Sheet/Cancel", PurchaseSheetAnswer::Cancel);
}

void PurchaseSheetControls::Answer(PurchaseSheetAnswer choice) {
    // Emptying answer_ first makes the first choice final: a second click returns below, and the
    // OnDestroy that follows Scene::Destroy finds nothing to cancel after a Buy.
    const auto reply = std::exchange(answer_, nullptr);
    if (!reply) return;
    Scene::Destroy(sceneObject());
    reply(choice);
}

void PurchaseSheetControls::Update() {
    fitScreen();
    // Once the sheet is answered, the key is left to others.
    if (!answer_ || !Input::BackKeyDown()) return;
    Input::UseKey(Key::Escape);
    Answer(PurchaseSheetAnswer::Cancel);
}

void PurchaseSheetControls::fitScreen() {
    // The game's rule: on screens longer than 16:9 the width is matched, else the height, so that the
    // sheet keeps its controls apart on a narrow screen and its height on a wide one.
    CanvasScaler* scaler = sceneObject()->GetComponent<CanvasScaler>();
    // Cross-multiplied to avoid a division: 1080x2400 gives 21600 > 17280, so the width is
    // matched; 1080x1920 gives 17280 on both sides and counts as not longer, so the height is.
    const bool longScreen = Screen::height() * 9 > Screen::width() * 16;
    if (scaler) scaler->SetMatchWidthOrHeight(longScreen ? 0 : 1);
}

void PurchaseSheetControls::OnDestroy() {
    // Answered on a later frame, as every answer of the store is.
    if (auto reply = std::exchange(answer_, nullptr))
        MainThread::Post([reply = std::move(reply)] { reply(PurchaseSheetAnswer::Cancel); });
}

}  // namespace engine::sdk
