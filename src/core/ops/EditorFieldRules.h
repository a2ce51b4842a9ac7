#pragma once
// While a custom format is in use, the editor fields it supplies are not
// mass-written: their check boxes on the current editor page are disabled
// and unticked. These are the rules the main controller applies to the page
// of the current tab (ID3v1.1 or ID3v2.x; none on the Lyrics tab) when the
// format choice or the tab changes.

#include "ops/EditorValues.h"
#include "ops/FormatChoice.h"

// Ticking or unticking "Use Filename Format" / "Use Directory Format".
// Ticking disables the fields of every format in use and runs "None".
// Unticking enables the fields of that box's format and runs "All"; when
// the other box stays ticked, its fields are disabled again and "None" runs.
void SetUseNameFormat(EditorValues& page, FormatChoice& choice, bool use);
void SetUseDirFormat(EditorValues& page, FormatChoice& choice, bool use);

// Another format picked in a combo box, or new formats from the option
// sheet: the fields of the old formats in use are enabled, the new formats
// become current, the fields of those in use are disabled and, when any is
// in use, "None" runs.
void ChangeFormats(EditorValues& page, FormatChoice& choice, const CParsedFormat& nameFormat,
                   const CParsedDirFormat& dirFormat);

// Changing the tab while a format is in use: the page left gets the fields
// of the formats in use back and "All" runs there; the page shown gets them
// disabled and "None" runs there. Both do nothing while no format is in use.
void LeavePage(EditorValues& page, const FormatChoice& choice);
void EnterPage(EditorValues& page, const FormatChoice& choice);
