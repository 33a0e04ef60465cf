/*
 * Holds one set of text properties and mirrors it onto a label, a legacy text or both. Configure
 * only collects the template's values in _given; Awake then imports the components' state, lays
 * those values over it and pushes the result through OnValidate. After that each setter stores its
 * field and calls the matching refresh method, which skips a component that is absent. The font
 * queries at the top read the stored legacy font and size, not the components.
 */
#include "ui/widgets/TextWrapper.h"

#include <algorithm>

#include "foundation/QuickObjectUtils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/TemplateReading.h"
#include "ui/widgets/LegacyTextUtils.h"

ENGINE_REGISTER_COMPONENT(TextWrapper);

TextWrapper* TextWrapper::SetColor(engine::Color colour) {
    _color = colour;
    refreshColor();
    return this;
}

TextWrapper* TextWrapper::SetAlignment(Alignment alignment) {
    _alignment = alignment;
    refreshAlignment();
    return this;
}

TextWrapper* TextWrapper::SetFont(std::shared_ptr<engine::Font> legacyFont) {
    _legacyFont = std::move(legacyFont);
    refreshFont();
    return this;
}

TextWrapper* TextWrapper::SetRaycast(bool raycast) {
    _raycastTarget = raycast;
    refreshRaycastAndMask();
    return this;
}

std::string TextWrapper::FontName() const {
    return _legacyFont ? _legacyFont->name() : std::string();
}

bool TextWrapper::IsNull() const {
    return !_label && !_legacyText;
}

// Also true when a label is present beside the legacy text.
bool TextWrapper::IsLegacy() const {
    return static_cast<bool>(_legacyText);
}

bool TextWrapper::IsArial() const {
    return _legacyFont && _legacyFont->name() == "Arial";
}

std::vector<std::pair<char, float>> TextWrapper::characterEntries() const {
    std::vector<std::pair<char, float>> entries;
    if (!_legacyFont) return entries;
    engine::FontFace& face = _legacyFont->regular();
    // The stored size is 0 until it is imported or given, so it is raised to at least 1 before the
    // face is asked for advances.
    const int size = std::max(1, _fontSize);
    // The range covers the 95 characters from 32 to 126; stopping at '~' also keeps a signed char
    // from overflowing.
    for (char c = ' '; c <= '~'; ++c) {
        if (face.HasGlyph(static_cast<uint32_t>(c)))
            entries.emplace_back(c, face.Advance(static_cast<uint32_t>(c), size));
    }
    return entries;
}

// Advances of 7 and 4 give 4. A font with no glyph in the range gives 999, which stays distinct
// from the -1 for no font.
float TextWrapper::MinAdvances() const {
    if (!_legacyFont) return -1;
    float smallest = 999;
    for (const auto& [c, advance] : characterEntries()) smallest = std::min(smallest, advance);
    return smallest;
}

std::string TextWrapper::CharaterAdvances() const {
    std::string joined;
    for (const auto& [c, advance] : characterEntries()) {
        // The separator goes in before every entry but the first, so none trails at the end.
        if (!joined.empty()) joined += ", ";
        joined += Format::Apply("{0}:{1}", c, advance);
    }
    return joined;
}

void TextWrapper::GetTextComponents() {
    _label = GetComponent<engine::Label>();
    _legacyText = GetComponent<engine::Text>();
    // The flag is only ever raised: a later call that finds nothing clears the references but
    // leaves validation on.
    if (_label || _legacyText) _validating = true;
}

// Precedence comes from the order of assignment, since the later write wins: a legacy size of 20
// and a label size of 24 leave 24. A property that no present component supplies keeps its earlier
// value. Nothing is pushed to the components here.
void TextWrapper::Import() {
    GetTextComponents();
    engine::Label* label = _label.Get();
    engine::Text* legacy = _legacyText.Get();
    if (legacy) _color = legacy->color();
    if (label) _color = label->color();
    if (legacy) _alignment = TextWrapperExtension::ProperAlignment(legacy->alignment());
    if (label) _alignment = TextWrapperExtension::ProperAlignment(label->alignment());
    if (legacy) _text = legacy->text();
    if (label) _text = label->text();
    if (legacy) _fontSize = legacy->fontSizeInt();
    // The cast drops the fraction, so a label size of 24.8 is held as 24.
    if (label) _fontSize = static_cast<int>(label->fontSize());
    // Wrapping is taken too, so that waking a wrapper never turns off a label's own word wrapping.
    if (legacy) _wrapping = legacy->horizontalOverflow() == engine::Text::HorizontalOverflow::Wrap;
    if (label) _wrapping = label->wordWrapping();
    // Each component's font has a field of its own, so neither replaces the other.
    if (label) _labelFont = label->font();
    if (legacy) _legacyFont = legacy->font();
    // From here the legacy text is read last and therefore wins, the reverse of the properties
    // above.
    if (label) _lineSpacing = label->lineSpacing();
    if (legacy) _lineSpacing = legacy->lineSpacing();
    if (label) {
        _characterSpacing = label->characterSpacing();
        _wordSpacing = label->wordSpacing();
        _raycastTarget = label->raycastTarget();
        _maskable = label->maskable();
    }
    if (legacy) {
        _raycastTarget = legacy->raycastTarget();
        _maskable = legacy->maskable();
    }
}

void TextWrapper::DestroyTexts() {
    // Both pointers are copied out before the wrapper is destroyed, so the later steps do not read
    // its fields.
    engine::Text* legacy = _legacyText.Get();
    engine::Label* label = _label.Get();
    QuickObjectUtils::DestroyComponent(this);
    if (legacy) QuickObjectUtils::DestroyComponent(legacy);
    if (label) QuickObjectUtils::DestroyComponent(label);
}

void TextWrapper::OnValidate() {
    // Stops the push until GetTextComponents has found something; the single setters do not pass
    // through this gate.
    if (!_validating) return;
    refreshColor();
    refreshAlignment();
    refreshText();
    refreshFont();
    refreshFontSize();
    refreshWrapping();
    refreshLineSpacing();
    refreshWordSpacing();
    refreshCharacterSpacing();
    refreshRaycastAndMask();
}

// Comparing first means that setting the same text again costs no layout refresh. The two
// components are compared separately, so one that already shows the text is left alone while the
// other is updated.
void TextWrapper::refreshText() {
    if (engine::Label* label = _label.Get(); label && label->text() != _text) {
        label->SetText(_text);
        if (_fitterToRefresh) _fitterToRefresh->Refresh(true);
    }
    if (engine::Text* legacy = _legacyText.Get(); legacy && legacy->text() != _text) {
        LegacyTextUtils::SetText(legacy, _text);
        if (_fitterToRefresh) _fitterToRefresh->Refresh(true);
    }
}

void TextWrapper::refreshColor() {
    if (_label) _label->SetColor(_color);
    if (_legacyText) _legacyText->SetColor(_color);
}

void TextWrapper::refreshAlignment() {
    // The label's current alignment goes into the conversion along with the stored one; the legacy
    // text's conversion takes the stored value alone.
    if (_label) _label->SetAlignment(TextWrapperExtension::ProperAlignment(_alignment, _label->alignment()));
    if (_legacyText) _legacyText->SetAlignment(TextWrapperExtension::ProperAlignment(_alignment));
}

void TextWrapper::refreshFont() {
    // A null font is skipped, so a component keeps the font it has until one is imported or given.
    if (_label && _labelFont) _label->SetFont(_labelFont);
    if (_legacyText && _legacyFont) LegacyTextUtils::SetFont(_legacyText.Get(), _legacyFont);
}

void TextWrapper::refreshFontSize() {
    if (_label) _label->SetFontSize(static_cast<float>(_fontSize));
    if (_legacyText) _legacyText->SetFontSize(static_cast<float>(_fontSize));
}

void TextWrapper::refreshWrapping() {
    if (_label) _label->SetWordWrapping(_wrapping);
    if (_legacyText)
        _legacyText->SetHorizontalOverflow(_wrapping ? engine::Text::HorizontalOverflow::Wrap
                                                     : engine::Text::HorizontalOverflow::Overflow);
}

void TextWrapper::refreshLineSpacing() {
    if (_label) _label->SetLineSpacing(_lineSpacing);
    if (_legacyText) _legacyText->SetLineSpacing(_lineSpacing);
}

void TextWrapper::refreshWordSpacing() {
    if (_label) _label->SetWordSpacing(_wordSpacing);
}

void TextWrapper::refreshCharacterSpacing() {
    if (_label) _label->SetCharacterSpacing(_characterSpacing);
}

void TextWrapper::refreshRaycastAndMask() {
    // Both components are handled through their common Graphic base, and a null entry stands for
    // an absent one. SetRaycast comes through here too, so it applies the stored maskable flag
    // again.
    for (engine::Graphic* graphic :
         {static_cast<engine::Graphic*>(_label.Get()), static_cast<engine::Graphic*>(_legacyText.Get())}) {
        if (!graphic) continue;
        graphic->SetRaycastTarget(_raycastTarget);
        graphic->SetMaskable(_maskable);
    }
}

void TextWrapper::Configure(const engine::TemplateProps& props) {
    // Reads into a local and fills the optional only when the read succeeds. A key that is absent
    // thus stays empty, which lets Awake tell "not given" from a given zero, false or empty text.
    const auto optional = [&props](std::string_view key, auto& out) {
        std::remove_reference_t<decltype(*out)> value{};
        if (props.Read(key, value)) out = value;
    };
    optional("text", _given.text);
    optional("color", _given.color);
    // Read apart from the others because an enum needs its table of names; it still fills the
    // optional only on success.
    Alignment alignment{};
    if (props.ReadEnum("alignment", alignment,
                       {{"UpperLeft", Alignment::UpperLeft},
                        {"UpperCenter", Alignment::UpperCenter},
                        {"UpperRight", Alignment::UpperRight},
                        {"MiddleLeft", Alignment::MiddleLeft},
                        {"MiddleCenter", Alignment::MiddleCenter},
                        {"MiddleRight", Alignment::MiddleRight},
                        {"LowerLeft", Alignment::LowerLeft},
                        {"LowerCenter", Alignment::LowerCenter},
                        {"LowerRight", Alignment::LowerRight},
                        {"OtherLabelAlignments", Alignment::OtherLabelAlignments}}))
        _given.alignment = alignment;
    optional("fontSize", _given.fontSize);
    optional("wrapping", _given.wrapping);
    optional("lineSpacing", _given.lineSpacing);
    // Fonts need no optional, as a null pointer already means that none was given.
    engine::ReadAsset(props, "legacyFont", "fonts", _given.legacyFont);
    engine::ReadAsset(props, "labelFont", "fonts", _given.labelFont);
    optional("wordSpacing", _given.wordSpacing);
    optional("characterSpacing", _given.characterSpacing);
    optional("raycastTarget", _given.raycastTarget);
    optional("maskable", _given.maskable);
    // Goes straight into the live field, since Import never writes it and there is nothing to
    // overlay later.
    props.ReadRef("fitterToRefresh", _fitterToRefresh);
}

// The order matters: Import overwrites the fields from the components, so the template's values
// must come after it and the push last. With a label of size 24 and a template "fontSize" of 30,
// the label ends at 30 and keeps its own colour if none was given. Text passed to SetText before
// this point is replaced when a component is found.
void TextWrapper::Awake() {
    Import();
    // An empty optional leaves the imported value in place.
    const auto apply = [](auto& field, const auto& given) {
        if (given) field = *given;
    };
    apply(_text, _given.text);
    apply(_color, _given.color);
    apply(_alignment, _given.alignment);
    apply(_fontSize, _given.fontSize);
    apply(_wrapping, _given.wrapping);
    apply(_lineSpacing, _given.lineSpacing);
    if (_given.legacyFont) _legacyFont = _given.legacyFont;
    if (_given.labelFont) _labelFont = _given.labelFont;
    apply(_wordSpacing, _given.wordSpacing);
    apply(_characterSpacing, _given.characterSpacing);
    apply(_raycastTarget, _given.raycastTarget);
    apply(_maskable, _given.maskable);
    // With neither component found this does nothing, and the values stay stored in the wrapper.
    OnValidate();
}
