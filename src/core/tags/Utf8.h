#pragma once
// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.

#include <QtGlobal>

// Reads the code point at `p` into `point` and moves `p` behind it; false,
// leaving `p`, when the bytes from `p` to `end` start with no valid one.
inline bool NextUtf8Point(const char*& p, const char* end, char32_t& point)
{
    const quint8 lead = quint8(*p);
    if (lead < 0x80) {
        point = lead;
        ++p;
        return true;
    }
    int extra = 0;
    char32_t least = 0;
    if ((lead & 0xe0) == 0xc0) {
        extra = 1, point = lead & 0x1f, least = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2, point = lead & 0x0f, least = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3, point = lead & 0x07, least = 0x10000;
    } else {
        return false;
    }
    if (end - p <= extra)
        return false;
    for (int i = 1; i <= extra; ++i) {
        const quint8 next = quint8(p[i]);
        if ((next & 0xc0) != 0x80)
            return false;
        point = point << 6 | (next & 0x3f);
    }
    if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
        return false;
    p += extra + 1;
    return true;
}

inline bool IsValidUtf8(const char* p, const char* end)
{
    char32_t point = 0;
    while (p < end)
        if (!NextUtf8Point(p, end, point))
            return false;
    return true;
}
