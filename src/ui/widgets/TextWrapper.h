#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Format.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "ui/widgets/ChangableRectContent.h"
#include "ui/widgets/TextWrapperExtension.h"

// One set of text properties pushed to whichever text components sit on the wrapper's object: the
// rich-text label, the legacy text, or both. Each setter stores its property and pushes it to every
// component present; a text that changes a component's text also refreshes the linked layout
// component (once per component changed).
//
// When it wakes the wrapper finds its components (GetTextComponents) and takes their state (Import);
// then the properties its template gives are applied on top and, when a component was found, pushed
// to the components, as the scene editor's validation hook would.
//
// Template settings: "text", "color", "alignment" (an Alignment name), "fontSize", "wrapping",
// "lineSpacing", "legacyFont", "labelFont", "wordSpacing", "characterSpacing", "raycastTarget",
// "maskable", "fitterToRefresh" (a layout component).
class TextWrapper : public engine::Component {
    ENGINE_TYPE_NAME(TextWrapper)

public:
    // The value's text form; a null value (a null text pointer, nullptr, an empty optional) gives "".
    template <class T>
    TextWrapper* SetText(const T& value) {
        _text = Format::ToText(value);
        refreshText();
        return this;
    }
    TextWrapper* SetColor(engine::Color colour);
    TextWrapper* SetAlignment(Alignment alignment);
    // The legacy font (null keeps the legacy text's font); the label font is applied again too.
    TextWrapper* SetFont(std::shared_ptr<engine::Font> legacyFont);
    TextWrapper* SetRaycast(bool raycast);

    const std::string& text() const { return _text; }
    engine::Color color() const { return _color; }
    Alignment alignment() const { return _alignment; }
    int fontSize() const { return _fontSize; }

    // The legacy font's name; "" without one.
    std::string FontName() const;
    // Neither component is present.
    bool IsNull() const;
    bool IsLegacy() const;
    bool IsArial() const;
    // The smallest advance among the legacy font's character entries (the printable ASCII characters
    // it has glyphs for, at the wrapper's font size), starting from 999; -1 without a legacy font.
    float MinAdvances() const;
    // Every character entry as "c:advance", joined with ", "; "" without a legacy font.
    std::string CharaterAdvances() const;

    // Finds the label and the legacy text on the wrapper's own object; validating from then on when
    // either exists.
    void GetTextComponents();
    // GetTextComponents, then copies the components' state into the properties (wrapping included),
    // the label's winning where both have one (the legacy text's for line spacing, raycast and mask).
    void Import();
    // Destroys the wrapper, the legacy text and the label (each when present).
    void DestroyTexts();
    // Pushes every property, when validating: colour, alignment, text, font, font size, wrapping, line
    // spacing, word spacing, character spacing, raycast and mask.
    void OnValidate();

    void Configure(const engine::TemplateProps& props) override;

protected:
    void Awake() override;

private:
    void refreshText();
    void refreshColor();
    void refreshAlignment();
    void refreshFont();
    void refreshFontSize();
    void refreshWrapping();
    void refreshLineSpacing();
    void refreshWordSpacing();
    void refreshCharacterSpacing();
    void refreshRaycastAndMask();
    std::vector<std::pair<char, float>> characterEntries() const;

    bool _validating = false;
    engine::Ref<engine::Label> _label;
    engine::Ref<engine::Text> _legacyText;
    std::string _text;
    engine::Color _color = engine::Color::white();
    Alignment _alignment = Alignment::MiddleCenter;
    int _fontSize = 0;
    bool _wrapping = false;
    float _lineSpacing = 0;
    std::shared_ptr<engine::Font> _legacyFont;
    std::shared_ptr<engine::Font> _labelFont;
    float _wordSpacing = 0;       // label only
    float _characterSpacing = 0;  // label only
    bool _raycastTarget = false;
    bool _maskable = true;
    engine::Ref<ChangableRectContent> _fitterToRefresh;

    // What the template set, applied over the imported state when the wrapper wakes.
    struct Given {
        std::optional<std::string> text;
        std::optional<engine::Color> color;
        std::optional<Alignment> alignment;
        std::optional<int> fontSize;
        std::optional<bool> wrapping;
        std::optional<float> lineSpacing;
        std::shared_ptr<engine::Font> legacyFont;
        std::shared_ptr<engine::Font> labelFont;
        std::optional<float> wordSpacing;
        std::optional<float> characterSpacing;
        std::optional<bool> raycastTarget;
        std::optional<bool> maskable;
    } _given;
};
