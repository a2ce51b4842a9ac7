/*
 * Drives the ID3v1.1 and ID3v2.x tag pages directly on a PageTestHost, with no main window: each
 * page takes its starting check boxes from the host's settings, sends messages to the recording
 * notifier and appends the commands it asks for. The helpers find controls through the page's
 * FieldCheck and FieldControl, and FieldState packs one field's check box and control into a
 * single comparable value with a gtest printer. The tests cover the All, None, Invert, Empty and
 * Case buttons, the ID3v1 limits, genre handling, the one-shot ComputeDirty marks, Enter running
 * WriteTags, accessible names and focus.
 */
#include "pages/CID3V1Page.h"
#include "pages/CID3V2Page.h"
#include "pages/GenreCombo.h"
#include "tags/Genres.h"
#include "ui/pages/PageTestHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Returns nullptr when the field's control is not a QLineEdit, so it serves only single-line
// fields; the ID3v2 comment is reached through FieldControl instead.
QLineEdit* Line(const CTagPage& page, EditorField field) { return qobject_cast<QLineEdit*>(page.FieldControl(field)); }

// Compares the visible text exactly, so a label with an & mnemonic must be given with it; returns
// the first match or nullptr.
QPushButton* Button(const CTagPage& page, const QString& text)
{
    for (QPushButton* button : page.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// ASSERT_NE in a void helper returns from this helper only, so the calling test carries on after a
// missing button with the failure recorded.
void ClickButton(const CTagPage& page, const QString& text)
{
    QPushButton* button = Button(page, text);
    ASSERT_NE(button, nullptr) << text.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Builds PageTexts in the order title, artist, album, year, comment, genre, track, the order the
// aggregate takes.
PageTexts Texts(const QString& title, const QString& artist, const QString& album, const QString& year,
                const QString& comment, const QString& genre, const QString& track)
{
    return {title, artist, album, year, comment, genre, track};
}

// The state of one field: its check box enabled and checked, its control enabled.
struct FieldState {
    bool checkEnabled;
    bool checked;
    bool fieldEnabled;
    // The defaulted == lets EXPECT_EQ compare all three flags at once, and PrintTo below names
    // them when a comparison fails.
    bool operator==(const FieldState&) const = default;
};

FieldState StateOf(const CTagPage& page, EditorField field)
{
    return {page.FieldCheck(field)->isEnabled(), page.FieldCheck(field)->isChecked(),
            page.FieldControl(field)->isEnabled()};
}

// gtest finds this printer through argument-dependent lookup, because it sits in the same
// namespace as FieldState.
void PrintTo(const FieldState& s, std::ostream* os)
{
    *os << "{checkEnabled " << s.checkEnabled << ", checked " << s.checked << ", field " << s.fieldEnabled << "}";
}

class TagPageTest : public ::testing::Test {
protected:
    PageTestHost host;
};

}  // namespace

// Each name must sort strictly after the one before it, ignoring case, so a duplicate also fails;
// a new box starts on index 93, "Oldies".
TEST(GenreCombo, HoldsEveryNameSortedAndSelectsOldiesAtPosition93)
{
    QComboBox box;
    FillGenreCombo(box);
    ASSERT_EQ(box.count(), genreCount);
    for (int i = 1; i < box.count(); ++i)
        EXPECT_LT(QString::compare(box.itemText(i - 1), box.itemText(i), Qt::CaseInsensitive), 0) << i;
    EXPECT_EQ(box.currentIndex(), 93);
    EXPECT_EQ(box.currentText(), QStringLiteral("Oldies"));
}

TEST_F(TagPageTest, ChecksStartFromTheSavedTagBoxesAndAllStartCheckedWithoutThem)
{
    CID3V1Page fresh(host);
    // With no saved tagBoxes, every field's check box starts enabled and ticked, and its control
    // starts enabled.
    for (EditorField field : editorFieldOrder)
        EXPECT_EQ(StateOf(fresh, field), (FieldState{true, true, true}));

    // Seven flags in field order; the zeros at index 1 and 5 untick Artist and Genre. An unticked
    // field's control is disabled, but its check box stays enabled, and TagBoxes reads back the
    // same array.
    host.settings.v2.tagBoxes = {1, 0, 1, 1, 1, 0, 1};  // Artist and Genre off
    CID3V2Page saved(host);
    EXPECT_EQ(StateOf(saved, EditorField::artist), (FieldState{true, false, false}));
    EXPECT_EQ(StateOf(saved, EditorField::genre), (FieldState{true, false, false}));
    EXPECT_EQ(StateOf(saved, EditorField::title), (FieldState{true, true, true}));
    EXPECT_EQ(saved.TagBoxes(), host.settings.v2.tagBoxes);
    EXPECT_TRUE(saved.freshlyLoaded());
}

TEST_F(TagPageTest, CheckBoxClickTogglesItsFieldAndAllLeavesFormatFieldsAlone)
{
    CID3V1Page page(host);
    page.show();
    QTest::mouseClick(page.FieldCheck(EditorField::artist), Qt::LeftButton);
    EXPECT_EQ(StateOf(page, EditorField::artist), (FieldState{true, false, false}));

    // A custom format supplies the title: its check box is disabled and unticked.
    EditorValues states = page.Values();
    // Marking the title as supplied by the "<Title>" format makes SetFieldStates disable and
    // untick its check box.
    states.DisableFieldForFormat(u"<Title>");
    page.SetFieldStates(states);
    EXPECT_EQ(StateOf(page, EditorField::title), (FieldState{false, false, false}));

    // All ticks only the enabled check boxes, so the format-supplied title stays off; None then
    // unticks the rest, and the title does not take part.
    ClickButton(page, QStringLiteral("All"));
    EXPECT_EQ(StateOf(page, EditorField::artist), (FieldState{true, true, true}));
    EXPECT_EQ(StateOf(page, EditorField::title), (FieldState{false, false, false}));

    ClickButton(page, QStringLiteral("None"));
    for (EditorField field : {EditorField::artist, EditorField::album, EditorField::genre, EditorField::track})
        EXPECT_EQ(StateOf(page, field), (FieldState{true, false, false}));
    EXPECT_FALSE(page.Values()[EditorField::title].TakesPart());
}

TEST_F(TagPageTest, InvertFlipsEveryEnabledCheckBox)
{
    CID3V2Page page(host);
    page.show();
    QTest::mouseClick(page.FieldCheck(EditorField::artist), Qt::LeftButton);
    ClickButton(page, QStringLiteral("Invert"));
    EXPECT_EQ(StateOf(page, EditorField::title), (FieldState{true, false, false}));
    EXPECT_EQ(StateOf(page, EditorField::artist), (FieldState{true, true, true}));
    // Artist is unticked first and Invert then flips every enabled box, so artist is the only
    // field left on: {0, 1, 0, 0, 0, 0, 0}.
    EXPECT_EQ(page.TagBoxes(), (std::array<int, 7>{0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(TagPageTest, EmptyOnTheId3v1PageShowsTrackZeroAndOtherAndCountsAsChanged)
{
    CID3V1Page page(host);
    page.ShowFile(Texts("T", "A", "Al", "1999", "C", "Rock", "7"));
    // "Rock" maps to genre number 17 on the ID3v1 page.
    EXPECT_EQ(page.genreNumber(), 17);
    EXPECT_FALSE(page.ComputeDirty());  // the first one after creation: freshly loaded

    ClickButton(page, QStringLiteral("Empty"));
    const EditorValues values = page.Values();
    for (EditorField field : {EditorField::title, EditorField::artist, EditorField::album, EditorField::year,
                              EditorField::comment})
        EXPECT_EQ(values[field].text, QString());
    EXPECT_EQ(values[EditorField::track].text, QStringLiteral("0"));
    EXPECT_EQ(values[EditorField::genre].text, QStringLiteral("Other"));
    EXPECT_EQ(page.genreNumber(), genreOther);
    // ComputeDirty reports a change once and then clears its marks, while dirty() still returns
    // true.
    EXPECT_TRUE(page.ComputeDirty());
    EXPECT_TRUE(page.dirty());
    EXPECT_FALSE(page.ComputeDirty());  // the marks were cleared

    // Right after Refresh List the window sets freshlyLoaded: not changed.
    ClickButton(page, QStringLiteral("Empty"));
    // Setting freshlyLoaded after Empty makes ComputeDirty false even though the fields changed.
    page.setFreshlyLoaded(true);
    EXPECT_FALSE(page.ComputeDirty());
}

TEST_F(TagPageTest, EmptyOnTheId3v2PageEmptiesTrackToo)
{
    CID3V2Page page(host);
    page.ShowFile(Texts("T", "A", "Al", "1999", "C\nD", "Rock", "7/12"));
    ClickButton(page, QStringLiteral("Empty"));
    EXPECT_EQ(page.Values()[EditorField::track].text, QString());
    EXPECT_EQ(page.Values()[EditorField::comment].text, QString());
    EXPECT_EQ(page.Values()[EditorField::genre].text, QStringLiteral("Other"));
}

TEST_F(TagPageTest, CaseCorrectsTitleArtistAlbumAndCommentOnly)
{
    CID3V2Page page(host);
    // Only title, artist, album and comment are corrected: "mc" and "dj" become upper case,
    // "feat." stays lower case, and the lower-case genre and track are left as they are.
    page.ShowFile(Texts("the end", "mc hammer feat. dj jazzy jeff", "an album", "1999", "a comment", "rock music",
                        "seven"));
    // Cleared so that the Case change counts as an edit instead of being hidden by the fresh load.
    page.setFreshlyLoaded(false);
    ClickButton(page, QStringLiteral("Case"));
    const EditorValues values = page.Values();
    EXPECT_EQ(values[EditorField::title].text, QStringLiteral("The End"));
    EXPECT_EQ(values[EditorField::artist].text, QStringLiteral("MC Hammer feat. DJ Jazzy Jeff"));
    EXPECT_EQ(values[EditorField::album].text, QStringLiteral("An Album"));
    EXPECT_EQ(values[EditorField::comment].text, QStringLiteral("A Comment"));
    EXPECT_EQ(values[EditorField::year].text, QStringLiteral("1999"));
    EXPECT_EQ(values[EditorField::genre].text, QStringLiteral("rock music"));
    EXPECT_EQ(values[EditorField::track].text, QStringLiteral("seven"));
    EXPECT_TRUE(page.ComputeDirty());
}

TEST_F(TagPageTest, Id3v1LimitsRefuseLongTextAndTracksAbove255)
{
    CID3V1Page page(host);
    QLineEdit* title = Line(page, EditorField::title);
    // 31 characters are typed and 30 kept. The year field drops the letter and stops at four
    // digits, so "19a991" gives "1999", and the comment keeps 28 characters.
    QTest::keyClicks(title, QString(31, QLatin1Char('x')));
    EXPECT_EQ(title->text().size(), 30);
    QLineEdit* year = Line(page, EditorField::year);
    QTest::keyClicks(year, QStringLiteral("19a991"));
    EXPECT_EQ(year->text(), QStringLiteral("1999"));
    QLineEdit* comment = Line(page, EditorField::comment);
    QTest::keyClicks(comment, QString(40, QLatin1Char('c')));
    EXPECT_EQ(comment->text().size(), 28);

    QLineEdit* track = Line(page, EditorField::track);
    track->clear();
    // "300" fits in the line, but ReadValues refuses it with a notifier message and returns
    // nullopt; 255 is accepted.
    QTest::keyClicks(track, QStringLiteral("300"));
    EXPECT_FALSE(page.ReadValues().has_value());
    EXPECT_EQ(host.notifier.messages, QStringList{QStringLiteral("Please enter an integer between 0 and 255.")});

    track->clear();
    QTest::keyClicks(track, QStringLiteral("255"));
    const std::optional<EditorValues> values = page.ReadValues();
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ((*values)[EditorField::track].text, QStringLiteral("255"));
    EXPECT_EQ((*values)[EditorField::title].text, QString(30, QLatin1Char('x')));
}

TEST_F(TagPageTest, Id3v1PageShowsAGenreItDoesNotHoldAsOther)
{
    CID3V1Page page(host);
    // An unknown genre is shown as Other, and a stored track of 300 is shown as 255.
    page.ShowFile(Texts("", "", "", "", "", "Not A Genre", "300"));
    EXPECT_EQ(page.GenreBox()->currentText(), QStringLiteral("Other"));
    EXPECT_EQ(page.genreNumber(), genreOther);
    EXPECT_EQ(page.Values()[EditorField::track].text, QStringLiteral("255"));
}

TEST_F(TagPageTest, PickingAGenreMakesThePageDirtyTypingOneDoesNot)
{
    CID3V2Page page(host);
    page.ShowFile(Texts("", "", "", "", "", "Rock", ""));
    page.setFreshlyLoaded(false);
    QComboBox* genre = page.GenreBox();
    genre->lineEdit()->selectAll();
    // Typing your own genre into the editable box changes the value but does not make the page
    // dirty.
    QTest::keyClicks(genre->lineEdit(), QStringLiteral("My Own"));
    EXPECT_EQ(page.Values()[EditorField::genre].text, QStringLiteral("My Own"));
    EXPECT_FALSE(page.ComputeDirty());

    // Key_Down picks a genre from the list, which sets genreChanged and makes ComputeDirty true.
    QTest::keyClick(genre, Qt::Key_Down);
    EXPECT_TRUE(page.genreChanged());
    EXPECT_TRUE(page.ComputeDirty());
}

TEST_F(TagPageTest, PickingAGenreOnTheId3v1PageSetsItsNumber)
{
    CID3V1Page page(host);
    page.ShowFile(Texts("", "", "", "", "", "Rock", "0"));
    page.setFreshlyLoaded(false);
    QTest::keyClick(page.GenreBox(), Qt::Key_Down);
    // After the pick, the number follows the new name through GenreIndexFromName and is no longer
    // 17.
    EXPECT_EQ(page.genreNumber(), GenreIndexFromName(page.GenreBox()->currentText()));
    EXPECT_NE(page.genreNumber(), 17);
    EXPECT_TRUE(page.ComputeDirty());
}

TEST_F(TagPageTest, Id3v2GenreShowsAGenreNameAsTheBoxWritesItAndAnyOtherTextAsItIs)
{
    CID3V2Page page(host);
    // A known name in any case is shown as the box spells it, for example "rock" as "Rock";
    // partial names, "(17)", empty text and other names are shown unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"rock", "Rock"}, {"Ro", "Ro"}, {"(17)", "(17)"}, {"", ""}, {"Synthpop", "Synthpop"}};
    for (const auto& [stored, shown] : cases) {
        page.ShowFile(Texts("", "", "", "", "", QString::fromLatin1(stored), ""));
        EXPECT_EQ(page.Values()[EditorField::genre].text, QString::fromLatin1(shown)) << stored;
    }
}

TEST_F(TagPageTest, TypingMarksThePageChangedOnce)
{
    CID3V2Page page(host);
    page.ShowFile(Texts("T", "", "", "", "", "", ""));
    page.setFreshlyLoaded(false);
    EXPECT_FALSE(page.ComputeDirty());
    QTest::keyClicks(page.FieldControl(EditorField::comment), QStringLiteral("line"));
    // The first ComputeDirty after typing is true and the second is false; a later ShowFile also
    // drops any edit not yet collected.
    EXPECT_TRUE(page.ComputeDirty());
    EXPECT_FALSE(page.ComputeDirty());
    QTest::keyClicks(Line(page, EditorField::album), QStringLiteral("x"));
    page.ShowFile(Texts("U", "", "", "", "", "", ""));  // showing a file forgets the edit
    EXPECT_FALSE(page.ComputeDirty());
}

TEST_F(TagPageTest, EnterInAFieldRunsWriteTags)
{
    CID3V1Page page(host);
    // Return in a line edit and Enter on a check box each append WriteTags to the host's commands.
    QTest::keyClick(Line(page, EditorField::artist), Qt::Key_Return);
    QTest::keyClick(page.FieldCheck(EditorField::year), Qt::Key_Enter);
    EXPECT_EQ(host.commands, (QList<CommandId>{CommandId::WriteTags, CommandId::WriteTags}));
}

TEST_F(TagPageTest, EveryControlHasAnAccessibleName)
{
    CID3V2Page page(host);
    for (QWidget* w : page.findChildren<QWidget*>()) {
        // The genre combo box's own line edit is skipped; the combo box itself is still checked.
        if (qobject_cast<QLineEdit*>(w) && w->parentWidget() && qobject_cast<QComboBox*>(w->parentWidget()))
            continue;  // the genre box's own line
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QComboBox*>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
        }
    }
}

TEST_F(TagPageTest, FocusOnThePageGoesToItsFirstEnabledField)
{
    CID3V1Page page(host);
    page.show();
    page.activateWindow();
    // Focus is tracked only in an active window, so the test waits for activation. Unticking the
    // title disables its control, so focus moves on to artist.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QTest::mouseClick(page.FieldCheck(EditorField::title), Qt::LeftButton);
    page.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), page.FieldControl(EditorField::artist));
}
