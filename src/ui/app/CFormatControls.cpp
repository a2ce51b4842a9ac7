/*
 * Keeps m_formats as the one record of which formats are in use and which list entries are
 * selected; the four widgets only mirror it. A user change reaches one of the four handlers, each
 * of which goes through ApplyToPage: it runs a field rule on the current page's values and on a
 * copy of the choice, writes the page's field states back, then TakeChoice copies the choice into
 * m_formats. FillLists writes m_formats out to the widgets with their signals blocked. Load must
 * run before the controls are used, since it fills the lists.
 */
#include "app/CFormatControls.h"

#include "app/MainDialogs.h"
#include "format/CDirFormatParse.h"
#include "format/CFormatParse.h"
#include "ops/EditorFieldRules.h"
#include "pages/CTagPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

// The three callbacks are stored and called on each use, so they follow the current tab, file and
// folder at that moment.
CFormatControls::CFormatControls(Widgets widgets, Notifier& notifier, MainDialogs& dialogs,
                                 std::function<CTagPage*()> currentPage, std::function<PreviewFile()> sampleFile,
                                 std::function<QString()> startFolder)
    : m_widgets(widgets),
      m_notifier(notifier),
      m_dialogs(dialogs),
      m_currentPage(std::move(currentPage)),
      m_sampleFile(std::move(sampleFile)),
      m_startFolder(std::move(startFolder))
{
    // The boxes act on their state change, however it comes: a click, a key,
    // the menu, or a screen reader's toggle action.
    connect(m_widgets.useNameFormat, &QCheckBox::toggled, this, &CFormatControls::UseNameFormatToggled);
    connect(m_widgets.useDirFormat, &QCheckBox::toggled, this, &CFormatControls::UseDirFormatToggled);
    // In Qt, activated fires only on a user pick, even of the entry already selected; FillLists'
    // setCurrentIndex does not trigger it.
    connect(m_widgets.nameFormats, &QComboBox::activated, this, &CFormatControls::NameFormatPicked);
    connect(m_widgets.dirFormats, &QComboBox::activated, this, &CFormatControls::DirFormatPicked);
}

void CFormatControls::Load(const CSettingsStore& store)
{
    // Read once at start-up; every later change is made in m_formats and returned through
    // Formats().
    m_formats = LoadCustomFormats(store, m_notifier);
    FillLists();
}

FormatChoice CFormatControls::Choice() const
{
    // Built fresh from m_formats on each call, so it always matches the last TakeChoice.
    FormatChoice choice;
    choice.useNameFormat = m_formats.useNameFormat;
    choice.useDirFormat = m_formats.useDirFormat;
    choice.nameFormat = m_formats.currentNameFormat;
    choice.dirFormat = m_formats.currentDirFormat;
    return choice;
}

void CFormatControls::ToggleUseNameFormat()
{
    // toggle() emits toggled, so the menu path runs the same handler that a click on the box runs.
    m_widgets.useNameFormat->toggle();
}

void CFormatControls::ToggleUseDirFormat()
{
    m_widgets.useDirFormat->toggle();
}

void CFormatControls::ShowOptions()
{
    // The sheet works on the held formats; an empty result (cancel) changes nothing.
    const std::optional<CustomFormats> edited = m_dialogs.EditFormats(m_formats, m_sampleFile(), m_startFolder());
    if (!edited)
        return;
    CustomFormats next = *edited;
    // The tick states stay those of the boxes, whatever the sheet returns.
    next.useNameFormat = m_formats.useNameFormat;
    next.useDirFormat = m_formats.useDirFormat;
    // The rule runs while m_formats still holds the formats in use before the sheet; m_formats
    // then takes the sheet's result whole.
    ApplyToPage([&](EditorValues& page, FormatChoice& choice) {
        ChangeFormats(page, choice, next.currentNameFormat, next.currentDirFormat);
    });
    m_formats = next;
    // Refills the lists without calling any handler.
    FillLists();
}

void CFormatControls::LeavePage(CTagPage* page) const
{
    if (!page)
        return;
    // Works on a copy of the page's values; a null page (the Lyrics tab) is skipped.
    EditorValues values = page->Values();
    ::LeavePage(values, Choice());
    page->SetFieldStates(values);
}

void CFormatControls::EnterPage(CTagPage* page) const
{
    if (!page)
        return;
    EditorValues values = page->Values();
    ::EnterPage(values, Choice());
    page->SetFieldStates(values);
}

void CFormatControls::UseNameFormatToggled(bool checked)
{
    ApplyToPage([checked](EditorValues& page, FormatChoice& choice) { SetUseNameFormat(page, choice, checked); });
    // The drop-down list is usable only while its box is ticked.
    m_widgets.nameFormats->setEnabled(checked);
}

void CFormatControls::UseDirFormatToggled(bool checked)
{
    ApplyToPage([checked](EditorValues& page, FormatChoice& choice) { SetUseDirFormat(page, choice, checked); });
    m_widgets.dirFormats->setEnabled(checked);
}

void CFormatControls::NameFormatPicked(int index)
{
    // The picked text is used whether or not it parses (the stored lists
    // hold valid formats only).
    CFormatParse parse(m_widgets.nameFormats->itemText(index), m_notifier);
    // parse.format goes to the rule whatever Parse reports.
    parse.Parse();
    // Copied before the rule runs, so only the filename format changes here.
    const CParsedDirFormat dirFormat = m_formats.currentDirFormat;
    ApplyToPage([&](EditorValues& page, FormatChoice& choice) {
        ChangeFormats(page, choice, parse.format, dirFormat);
    });
    // The index is recorded after the rule, so it is saved with the settings.
    m_formats.selectedNameFormat = index;
}

void CFormatControls::DirFormatPicked(int index)
{
    CDirFormatParse parse(m_widgets.dirFormats->itemText(index), m_notifier);
    parse.Parse();
    // Copied before the rule runs, so only the directory format changes here.
    const CParsedFormat nameFormat = m_formats.currentNameFormat;
    ApplyToPage([&](EditorValues& page, FormatChoice& choice) {
        ChangeFormats(page, choice, nameFormat, parse.format);
    });
    m_formats.selectedDirFormat = index;
}

void CFormatControls::ApplyToPage(const std::function<void(EditorValues&, FormatChoice&)>& rule)
{
    // Called on each change, so the rule acts on whichever tab is current now.
    CTagPage* page = m_currentPage();
    // On the Lyrics tab the rules change no page, but the choice still moves.
    EditorValues values = page ? page->Values() : EditorValues{};
    FormatChoice choice = Choice();
    rule(values, choice);
    if (page)
        page->SetFieldStates(values);
    // Runs on every path, so m_formats takes the rule's choice even when no page was changed.
    TakeChoice(choice);
}

void CFormatControls::TakeChoice(const FormatChoice& choice)
{
    m_formats.useNameFormat = choice.useNameFormat;
    m_formats.useDirFormat = choice.useDirFormat;
    m_formats.currentNameFormat = choice.nameFormat;
    m_formats.currentDirFormat = choice.dirFormat;
}

void CFormatControls::FillLists()
{
    // Showing the formats held is no user's choice: no handler runs.
    const QSignalBlocker blockName(m_widgets.nameFormats);
    const QSignalBlocker blockDir(m_widgets.dirFormats);
    const QSignalBlocker blockUseName(m_widgets.useNameFormat);
    const QSignalBlocker blockUseDir(m_widgets.useDirFormat);
    m_widgets.nameFormats->clear();
    m_widgets.nameFormats->addItems(m_formats.nameFormats);
    m_widgets.nameFormats->setCurrentIndex(m_formats.selectedNameFormat);
    m_widgets.useNameFormat->setChecked(m_formats.useNameFormat);
    m_widgets.nameFormats->setEnabled(m_formats.useNameFormat);
    m_widgets.dirFormats->clear();
    m_widgets.dirFormats->addItems(m_formats.dirFormats);
    m_widgets.dirFormats->setCurrentIndex(m_formats.selectedDirFormat);
    m_widgets.useDirFormat->setChecked(m_formats.useDirFormat);
    m_widgets.dirFormats->setEnabled(m_formats.useDirFormat);
}
