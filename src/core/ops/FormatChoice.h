#pragma once
// The main window's choice of custom formats for Write Tags and Rename
// Files: the "Use Filename Format" and "Use Directory Format" check boxes
// and the formats selected in their combo boxes.

#include "format/CParsedDirFormat.h"
#include "format/CParsedFormat.h"

struct FormatChoice {
    bool useNameFormat = false;
    bool useDirFormat = false;
    CParsedFormat nameFormat;
    CParsedDirFormat dirFormat;

    bool InUse() const { return useNameFormat || useDirFormat; }
};
