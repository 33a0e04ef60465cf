#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Template.h"

// Reads a setting that holds an array of records (the changers of a state changer, say): `readOne`
// gets each element as TemplateProps of its own, with the template's references; keys a record never
// read are reported as unknown settings under `key`. False when the setting is absent or not an array
// (the latter reported).
template <class ReadOne>
bool ReadRecords(const engine::TemplateProps& props, std::string_view key, ReadOne&& readOne) {
    const engine::Json* records = props.Raw(key);
    if (!records) return false;
    if (!records->is_array()) {
        props.Error(key, "expected an array of records, got " + records->dump());
        return false;
    }
    for (const engine::Json& record : *records) {
        const engine::TemplateProps nested = props.Nested(record);
        readOne(nested);
        for (const std::string& unread : nested.UnreadKeys())
            props.Error(key, "unknown setting \"" + unread + "\" in a record");
    }
    return true;
}
