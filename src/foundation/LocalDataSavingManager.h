#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/LocalDataSaver.h"

// The owner of one saved record and its JSON file in the persistent data folder, for the life of the
// run: the player record ("playerData.json") and the cheat record ("cheat.json"). Every save writes the
// whole record, unless its text is the one last read or written; there is no flush step, a write is
// complete when Save returns. Main thread only.
template <class TData>
class LocalDataSavingManager {
public:
    // The record in memory. Every part of the game reads and changes it in place; the manager never
    // copies it, and Load and Clear assign to it (references to it stay valid).
    TData Data;

    // Makes the saver for the persistent data folder + "/" + persistentFilePath and, with loadData,
    // loads at once.
    explicit LocalDataSavingManager(std::string_view persistentFilePath, bool loadData = true,
                                    int32_t deep = 0)
        : _localDataSaver(persistentFilePath) {
        if (loadData) Load(deep + 1);
    }

    void Load(int32_t deep = 0) { _localDataSaver.Load(Data, deep + 1); }
    // `savingPurpose` only goes into the log line. A failed write throws and is tried again next time.
    void Save(std::string_view savingPurpose = {}, int32_t deep = 0) {
        _localDataSaver.Save(Data, savingPurpose, deep + 1);
    }
    // Logs the record's current text.
    void Print(int32_t deep = 0) const { _localDataSaver.Print(Data, deep + 1); }
    // Replaces the record with a new default one and writes it.
    void Clear(int32_t deep = 0) { _localDataSaver.Clear(Data, deep + 1); }

    const LocalDataSaver<TData>& saver() const { return _localDataSaver; }

private:
    LocalDataSaver<TData> _localDataSaver;
};
