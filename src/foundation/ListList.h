#pragma once

#include <vector>

#include "platform/json/Json.h"

// One list of a ListList.
template <class T>
class SingleList {
public:
    std::vector<T> list;

    TILUNA_JSON_RECORD(SingleList, list)
};

// A saveable list of lists, saved as {"lists":[{"list":[...]},...]}. Callers address it by position
// with ListUtils::GetOrCreate(lists, index), which appends empty lists until the index exists.
template <class T>
class ListList {
public:
    std::vector<SingleList<T>> lists;

    TILUNA_JSON_RECORD(ListList, lists)
};
