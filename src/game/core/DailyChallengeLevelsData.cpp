/*
 * Resolves a daily slot and a date to stored level data: the slot number picks one of five lists,
 * and the newer form then picks an element by the day of the month. Both data forms share one
 * template, so they accept the same slots and throw the same error.
 */
#include "game/core/DailyChallengeLevelsData.h"

#include "foundation/GeneralException.h"
#include "foundation/ListUtils.h"

namespace {

template <class Data>
const auto& slotList(const Data& data, int32_t iLevel) {
    switch (iLevel) {
        case 0:
            return data.level1;
        case 1:
            return data.level2;
        case 2:
            return data.level3;
        case 3:
            return data.level4;
        case 4:
            return data.level5;
        default:
            throw GeneralException("GetList of daily challenge: invalid iLevel: " + std::to_string(iLevel));
    }
}

}  // namespace

const std::vector<DailyLevel2>& DailyChallengeLevelsData2::GetList(int32_t iLevel) const {
    return slotList(*this, iLevel);
}

const DailyLevel2& DailyChallengeLevelsData2::GetDailyLevel(int32_t iLevel, const MyDate& date) const {
    const auto& list = GetList(iLevel);
    const int32_t day = date.Day();
    const int32_t count = static_cast<int32_t>(list.size());
    // With 32 elements, day 31 reads element 31; with 10, day 25 reads element 25 % 10 = 5. The
    // count check avoids a modulo by zero on an empty list.
    return ListUtils::Get(list, count > 0 && day >= count ? day % count : day);
}

std::vector<std::string> DailyChallengeLevelsData::GetList(int32_t iLevel) const {
    return slotList(*this, iLevel);
}
