#pragma once
// Sorting a list's row array by a column. The order is exactly the one
// std::stable_sort gives with CompareRows; it is found from compact per-row
// keys held side by side, so a sort of many rows does not follow each row
// pointer to its record and texts again for every comparison.

#include "model/Records.h"

#include <vector>

// Sorts `rows` (no null pointers) by the rule of `column`, descending when
// `ascending` is false; rows that compare equal keep their order. A column
// out of range leaves the order as it is.
void SortRowArray(std::vector<structID3v11*>& rows, int column, bool ascending);
void SortRowArray(std::vector<structID3v2x*>& rows, int column, bool ascending);
