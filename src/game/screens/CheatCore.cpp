#include "game/screens/CheatCore.h"

#include "platform/engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CheatCore);

void CheatCore::Init() {
    _savingManager = std::make_unique<LocalDataSavingManager<CheatData>>("cheat.json", true);
}

MyDate CheatCore::Now() {
    const MyDate now = MyDate::Now();
    // Asked quietly: a build without the panel simply has no offsets.
    const CheatCore* core = Exists() ? Instance() : nullptr;
    const CheatData* data = core ? core->Data() : nullptr;
    if (!data) return now;
    return now.AddDays(data->deltaDay).AddMinutes(data->deltaMins).AddSeconds(data->deltaSecs);
}
