#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "ui/widgets/FillTargets.h"
#include "ui/widgets/RoundedImageFiller.h"

// The rounded progress bar as screens hold it: keeps the last value set (unclamped) and passes it to
// the rounded filler (which clamps) and to the editor's preview image. The preview image is destroyed
// when the bar starts, outside the editor, so only the filler is drawn.
//
// Template settings: "roundedImageFiller", "editorImage", "fillAmount".
class RoundedBarValueController : public engine::Component, public RoundedBarTarget {
    ENGINE_TYPE_NAME(RoundedBarValueController)

public:
    float fillAmount() const { return _fillAmount; }
    void SetfillAmount(float percent) { setPercent(percent); }
    void setPercent(float percent) override;

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Start() override;

private:
    engine::Ref<RoundedImageFiller> _roundedImageFiller;
    engine::Ref<engine::Image> _editorImage;
    float _fillAmount = 0;
};
