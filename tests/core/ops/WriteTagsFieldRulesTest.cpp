// The editor field rules of Write Tags: which check boxes of the current
// editor page a custom format disables and unticks, and what "All" and
// "None" do around them.

#include "core/format/FormatFixtures.h"
#include "ops/EditorFieldRules.h"

#include <gtest/gtest.h>

namespace {

// One letter per field in write order (title, artist, album, year, comment,
// genre, track): "x" enabled and checked, "o" enabled and unchecked, "-"
// disabled (and unchecked).
std::string Checks(const EditorValues& page)
{
    std::string shown;
    for (EditorField field : editorFieldOrder) {
        const EditorFieldValue& f = page[field];
        // A disabled field that is still checked shows as '!', a letter that no expected string
        // here contains, so any such page fails its comparison.
        shown += !f.enabled ? (f.checked ? '!' : '-') : (f.checked ? 'x' : 'o');
    }
    return shown;
}

EditorValues AllChecked()
{
    EditorValues page;
    page.SetAllChecks(true);
    return page;
}



// Only exact tokens of the six named fields disable anything: "<Ignore>", "<Genre>", the
// lower-case "<title>" and the bare "Title" change nothing, and genre stays enabled throughout.
// Enabling "<Album>" again leaves album enabled and checked.
TEST(EditorFieldRulesTest, TokensSupplyTheirFieldsAndGenreNone)
{
    EditorValues page = AllChecked();
    for (const char* token : {"<Ignore>", "<Genre>", "<title>", "Title"})
        page.DisableFieldForFormat(QString::fromLatin1(token));
    EXPECT_EQ(Checks(page), "xxxxxxx");
    for (const char* token : {"<Title>", "<Artist>", "<Album>", "<Year>", "<Comment>", "<Track>"})
        page.DisableFieldForFormat(QString::fromLatin1(token));
    EXPECT_EQ(Checks(page), "-----x-");
    page.EnableFieldForFormat(QStringLiteral("<Album>"));
    EXPECT_EQ(Checks(page), "--x--x-");
}

// The format's fields, title and artist, are disabled, and every other field is unticked but stays
// enabled; turning the format off enables and ticks all seven again.
TEST(EditorFieldRulesTest, TickingAndUntickingTheFilenameFormat)
{
    EditorValues page = AllChecked();
    FormatChoice choice;
    choice.nameFormat = NameFormat(QStringLiteral("<Artist> - <Title>"));

    SetUseNameFormat(page, choice, true);
    EXPECT_TRUE(choice.useNameFormat);
    EXPECT_EQ(Checks(page), "--ooooo");
    page.SetAllChecks(true);  // "All" leaves the format's fields alone
    EXPECT_EQ(Checks(page), "--xxxxx");

    SetUseNameFormat(page, choice, false);
    EXPECT_EQ(Checks(page), "xxxxxxx");
}

// The directory format disables artist, album and year, and the name format disables title and
// track. Turning off the name format enables title and track again but leaves them unticked, while
// the directory format's fields stay disabled until it too is off.
TEST(EditorFieldRulesTest, UntickingOneFormatKeepsTheOtherFormatsFieldsDisabled)
{
    EditorValues page = AllChecked();
    FormatChoice choice;
    choice.nameFormat = NameFormat(QStringLiteral("<Track>. <Title>"));
    choice.dirFormat = DirFormat(QStringLiteral("<Current Folder>/<Artist>/<Album> (<Year>)/"));

    SetUseDirFormat(page, choice, true);
    EXPECT_EQ(Checks(page), "o---ooo");
    SetUseNameFormat(page, choice, true);
    EXPECT_EQ(Checks(page), "----oo-");
    SetUseNameFormat(page, choice, false);
    EXPECT_EQ(Checks(page), "o---ooo");
    SetUseDirFormat(page, choice, false);
    EXPECT_EQ(Checks(page), "xxxxxxx");
}

// With the name format in use, a new format enables the old one's fields unticked and disables its
// own, comment among them, without losing the comment's text.
TEST(EditorFieldRulesTest, ChoosingAnotherFormatMovesTheDisabledFields)
{
    EditorValues page = AllChecked();
    FormatChoice choice;
    choice.nameFormat = NameFormat(QStringLiteral("<Artist> - <Title>"));
    SetUseNameFormat(page, choice, true);
    page.Tick(EditorField::comment, QStringLiteral("kept text"));

    ChangeFormats(page, choice, NameFormat(QStringLiteral("<Album> - <Comment>")), choice.dirFormat);

    EXPECT_EQ(Checks(page), "oo-o-oo");
    EXPECT_EQ(page[EditorField::comment].text, QStringLiteral("kept text"));
    EXPECT_EQ(choice.nameFormat.tokens, QStringList({QStringLiteral("<Album>"), QStringLiteral("<Comment>")}));

    // Without a format in use, a new format changes no check box.
    SetUseNameFormat(page, choice, false);
    page.Tick(EditorField::title, QString());
    page[EditorField::artist].checked = false;
    // The final string shows that turning the format off ticked every field again, and that only
    // the manual untick of artist remains.
    ChangeFormats(page, choice, NameFormat(QStringLiteral("<Title>")), choice.dirFormat);
    EXPECT_EQ(Checks(page), "xoxxxxx");
}

// Leaving a page restores all seven ticks there, and entering the other page applies the formats
// in use to it. With no format in use the pair changes nothing, so the manual untick of year
// survives.
TEST(EditorFieldRulesTest, ChangingTheTabMovesTheRulesToTheNewPage)
{
    EditorValues v1Page = AllChecked();
    EditorValues v2Page = AllChecked();
    FormatChoice choice;
    choice.nameFormat = NameFormat(QStringLiteral("<Artist> - <Title>"));
    SetUseNameFormat(v1Page, choice, true);

    LeavePage(v1Page, choice);
    EnterPage(v2Page, choice);
    EXPECT_EQ(Checks(v1Page), "xxxxxxx");
    EXPECT_EQ(Checks(v2Page), "--ooooo");

    FormatChoice none;
    EditorValues untouched = AllChecked();
    untouched[EditorField::year].checked = false;
    LeavePage(untouched, none);
    EnterPage(untouched, none);
    EXPECT_EQ(Checks(untouched), "xxxoxxx");
}

}  // namespace
