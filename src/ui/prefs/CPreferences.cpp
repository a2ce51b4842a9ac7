/*
 * Builds the preferences dialog from ten pages that share the settings, and reports what OK
 * changed by comparing the settings with a copy taken at construction. The pages are added in the
 * order of PrefsPage, which the start-page lookup relies on. Run shows the dialog modally, and
 * Result turns its outcome into change flags for the window.
 */
#include "prefs/CPreferences.h"

#include "prefs/CPrefsColorPage.h"
#include "prefs/CPrefsCopyTagsPage.h"
#include "prefs/CPrefsCorrectCasePage.h"
#include "prefs/CPrefsExportPage.h"
#include "prefs/CPrefsGroupPage.h"
#include "prefs/CPrefsHidePage.h"
#include "prefs/CPrefsMiscPage.h"
#include "prefs/CSAPrefsDialog.h"
#include "settings/CAppSettings.h"

namespace {

// The list's client width in a window of the smallest size (767 pixels).
constexpr int kSmallestListWidth = 740;

// Any width of zero or below falls back to kSmallestListWidth: 300 stays 300, and 0 becomes 740.
int ListWidth(int width)
{
    return width > 0 ? width : kSmallestListWidth;
}

} // namespace

// m_before is copied before any page exists, so Result compares against the settings as they were
// when the dialog opened.
CPreferences::CPreferences(CAppSettings& settings, const CPrefsContext& context, int startPage)
    : m_settings(settings),
      m_before(std::make_unique<const CAppSettings>(settings)),
      m_dialog(std::make_unique<CSAPrefsDialog>(context.parent))
{
    auto* v1Tab = new CPrefsGroupPage(130);
    auto* v2Tab = new CPrefsGroupPage(154);
    const struct {
        CSAPrefsSubDlg* page;
        const char* caption;
        CSAPrefsSubDlg* parent;
    } pages[] = {
        {v1Tab, "ID3v1.1 Tab", nullptr},
        {v2Tab, "ID3v2.x Tab", nullptr},
        {new CPrefsExportPage(TagList::V1, settings), "ID3v1.1 Export Tags", v1Tab},
        {new CPrefsExportPage(TagList::V2, settings), "ID3v2.x Export Tags", v2Tab},
        {new CPrefsHidePage(TagList::V1, settings, ListWidth(context.v1ListWidth)), "ID3v1.1 Show/Hide Columns",
         v1Tab},
        {new CPrefsHidePage(TagList::V2, settings, ListWidth(context.v2ListWidth)), "ID3v2.x Show/Hide Columns",
         v2Tab},
        {new CPrefsCorrectCasePage(settings), "Correct Case", nullptr},
        {new CPrefsColorPage(settings), "Colors", nullptr},
        {new CPrefsCopyTagsPage(settings), "Copy Tags", nullptr},
        {new CPrefsMiscPage(settings), "Miscellaneous", nullptr},
    };
    for (const auto& p : pages)
        m_dialog->AddPage(p.page, QString::fromLatin1(p.caption), p.parent);

    // Page numbers start at 1 and follow the array's order: 3 takes pages[2], ID3v1.1 Export Tags,
    // while 0 or 11 falls back to kPrefsV1Columns, which is pages[4].
    const bool known = startPage >= kPrefsV1Tab && startPage <= kPrefsMisc;
    m_dialog->SetStartPage(pages[(known ? startPage : int(kPrefsV1Columns)) - 1].page);
    m_dialog->SetTitle(QStringLiteral("Preferences"));
    m_dialog->SetConstantText(QStringLiteral("Quorvel"));
    m_dialog->SetHelpHandler(context.openHelp);
}

CPreferences::~CPreferences() = default;

CPrefsResult CPreferences::Run()
{
    return Result(m_dialog->DoModal());
}

CPrefsResult CPreferences::Result(bool accepted) const
{
    CPrefsResult result;
    result.accepted = accepted;
    // A cancelled dialog reports only accepted as false and leaves every change flag false.
    if (!accepted)
        return result;
    const CAppSettings& before = *m_before;
    // One flag covers the colours of both lists.
    result.coloursChanged = before.v1.colours != m_settings.v1.colours || before.v2.colours != m_settings.v2.colours;
    result.v1ColumnsChanged =
        before.v1.colOrder != m_settings.v1.colOrder || before.v1.colWidth != m_settings.v1.colWidth;
    result.v2ColumnsChanged =
        before.v2.colOrder != m_settings.v2.colOrder || before.v2.colWidth != m_settings.v2.colWidth;
    return result;
}

CPrefsResult ShowPreferences(int startPage, CAppSettings& settings, const CPrefsContext& context)
{
    return CPreferences(settings, context, startPage).Run();
}
