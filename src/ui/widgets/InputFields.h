#pragma once

#include <cstdint>
#include <string>

#include "foundation/StringUtils.h"
#include "ui/widgets/BaseInputField.h"

// A field bound to a 32-bit integer (the developer panel's numbers).
class IntInputField : public TypedInputField<int32_t> {
    ENGINE_TYPE_NAME(IntInputField)

public:
    int32_t Value = 0;
    void Configure(const engine::TemplateProps& props) override;

protected:
    int32_t& valueRef() override { return Value; }
    bool parse(const std::string& text, int32_t& out) const override {
        return StringUtils::TryParseInt(text, out);
    }
};

// A field bound to a float, shown in its shortest round-trip form.
class FloatInputField : public TypedInputField<float> {
    ENGINE_TYPE_NAME(FloatInputField)

public:
    float ValueFloat = 0;
    void Configure(const engine::TemplateProps& props) override;

protected:
    float& valueRef() override { return ValueFloat; }
    bool parse(const std::string& text, float& out) const override {
        return StringUtils::TryParseFloat(text, out);
    }
};

// A field bound to a text (the player's name); every edit that ends is taken as it is.
class StringInputField : public TypedInputField<std::string> {
    ENGINE_TYPE_NAME(StringInputField)

public:
    std::string Value;
    void Configure(const engine::TemplateProps& props) override;

protected:
    std::string& valueRef() override { return Value; }
    bool parse(const std::string& text, std::string& out) const override {
        out = text;
        return true;
    }
};
