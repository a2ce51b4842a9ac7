#pragma once
// The preferences as the main window opens them: the dialog with its ten
// pages over the window's in-memory settings, opened at a page chosen by
// number. OK stores what the shown pages hold into the settings; Cancel and
// the close box change nothing. The settings reach the file when the
// program exits.

#include "model/Columns.h"

#include <QWidget>

#include <functional>
#include <memory>

class CAppSettings;
class CSAPrefsDialog;

// The start pages by number, in the order of the tree.
enum PrefsPage : int {
    kPrefsV1Tab = 1,
    kPrefsV2Tab,
    kPrefsV1Export,
    kPrefsV2Export,
    kPrefsV1Columns,
    kPrefsV2Columns,
    kPrefsCorrectCase,
    kPrefsColors,
    kPrefsCopyTags,
    kPrefsMisc,
};

// What the dialog needs from the window besides the settings.
struct CPrefsContext {
    QWidget* parent = nullptr;
    // The client widths of the two lists in pixels, the base of the width a
    // column gets when it is shown again; 0 takes the width the lists have
    // in a window of the smallest size.
    int v1ListWidth = 0;
    int v2ListWidth = 0;
    // Opens the help file (F1 on a page that has help); nothing when empty.
    std::function<void()> openHelp;
};

// What OK changed, so that the window can repaint the lists with their new
// colours and apply the new column order and widths (the settings' colOrder
// and colWidth of the list).
struct CPrefsResult {
    bool accepted = false;
    bool coloursChanged = false;
    bool v1ColumnsChanged = false;
    bool v2ColumnsChanged = false;
    bool ColumnsChanged(TagList list) const { return list == TagList::V1 ? v1ColumnsChanged : v2ColumnsChanged; }
};

class CPreferences {
public:
    // Builds the dialog and its pages, opened at `startPage` (a PrefsPage;
    // any other number opens "ID3v1.1 Show/Hide Columns"). Before calling,
    // the settings' colOrder and colWidth of each list must hold the lists'
    // current layout.
    CPreferences(CAppSettings& settings, const CPrefsContext& context, int startPage);
    ~CPreferences();

    CSAPrefsDialog& Dialog() const { return *m_dialog; }
    // Runs the dialog modally.
    CPrefsResult Run();
    // What the dialog changed, once it was closed with `accepted`.
    CPrefsResult Result(bool accepted) const;

private:
    CAppSettings& m_settings;
    std::unique_ptr<const CAppSettings> m_before;
    std::unique_ptr<CSAPrefsDialog> m_dialog;
};

// Builds the preferences at `startPage`, runs them and reports the outcome.
CPrefsResult ShowPreferences(int startPage, CAppSettings& settings, const CPrefsContext& context = {});
