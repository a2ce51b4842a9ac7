#pragma once
// The format text a parsed format stands for, for showing a format in use
// when no stored entry names it. Parsing the text gives the same format
// back; a directory format comes out in its normalised form.

#include "format/CParsedDirFormat.h"
#include "format/CParsedFormat.h"

#include <QString>

// prefix, the tokens with their separators, suffix; a literal level is its
// literal. Empty for a format without tokens.
QString NameFormatText(const CParsedFormat& format);
// The base, then every level followed by "/".
QString DirFormatText(const CParsedDirFormat& format);
