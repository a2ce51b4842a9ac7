#include "format/FormatTokens.h"

// A linear search of the eight-entry table by exact, case-sensitive comparison.
int FindTokenNumber(QStringView token)
{
    for (const TokenNumber& entry : tokenNumbers)
        if (token == entry.token)
            return entry.number;
    return -1;
}
