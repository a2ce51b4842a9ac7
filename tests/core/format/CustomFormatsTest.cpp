/*
 * Tests how the custom name and directory formats are loaded from a settings store and saved back
 * to it. The fixture writes the given INI text to a file in a temporary folder, loads the store
 * from that file, and runs LoadCustomFormats with a notifier that records messages. Each test can
 * then check both the resulting struct and every message raised while loading. The save tests edit
 * the loaded struct and call SaveCustomFormats. They then read the values back, either from the
 * same store or from a fresh store loaded after Save has written the file.
 */
#include "FormatFixtures.h"
#include "fixtures/FixtureFiles.h"
#include "format/CustomFormats.h"
#include "format/FormatTokens.h"
#include "settings/CSettingsStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Message the tests expect for each stored format that is rejected.
const QString kInvalid = QStringLiteral("Invalid Format");

class CustomFormatsTest : public testing::Test {
protected:
    // Loads the formats from a settings file holding `ini`.
    CustomFormats Load(const QByteArray& ini)
    {
        // The file has to exist before store.Load runs, because Load reads whatever is at Path()
        // at that moment.
        fixture::WriteFile(Path(), ini);
        store.Load(Path());
        return LoadCustomFormats(store, notifier);
    }
    // The file lives inside the temporary folder, so each test starts from its own file and the
    // file goes away with the folder.
    QString Path() const { return dir.filePath(QStringLiteral("zell.ini")); }

    QTemporaryDir dir;
    CSettingsStore store;
    // One notifier serves the whole test, so a second LoadCustomFormats call adds its messages
    // after those of the first load.
    RecordingNotifier notifier;
};

TEST_F(CustomFormatsTest, MissingSettingsGiveTheDefaults)
{
    // An empty file has no [CustomFormat] section. Each list then holds only its default, at index
    // 0, and no message is raised.
    const CustomFormats f = Load({});
    EXPECT_FALSE(f.useNameFormat);
    EXPECT_EQ(f.nameFormats, QStringList{kDefaultNameFormat});
    EXPECT_EQ(f.selectedNameFormat, 0);
    EXPECT_EQ(f.currentNameFormat, NameFormat(kDefaultNameFormat));
    EXPECT_FALSE(f.useDirFormat);
    EXPECT_EQ(f.dirFormats, QStringList{kDefaultDirFormat});
    EXPECT_EQ(f.selectedDirFormat, 0);
    EXPECT_EQ(f.currentDirFormat, DirFormat(kDefaultDirFormat));
    EXPECT_EQ(f.renameOptions, RenameOptions{});
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(CustomFormatsTest, InvalidStoredEntriesAreLeftOutAndTheSelectionFoundIgnoringCase)
{
    // FF1 is dropped with kInvalid, and DF1 is dropped because of its '?'. The lists shrink to two
    // entries each. "LIVE" matches the stored "live" without regard to case, so index 1 is
    // selected, while the current format keeps the stored spelling.
    const CustomFormats f = Load(
        "[CustomFormat]\n"
        "CFChk=1\n"
        "FilenameFormat=<Artist> - <Title> LIVE\n"
        "FFlistcount=3\n"
        "FF0=<Track>. <Title>\n"
        "FF1=<artist> - <title>\n"
        "FF2=<Artist> - <Title> live\n"
        "bUseLZero=1\nleadzero1=00\nleadzero2=\nbappendbit=1\nbappendmode=0\n"
        "DFChk=1\n"
        "DirFormat=/music/<Genre>/<Artist>\n"
        "DFlistcount=3\n"
        "DF0=\n"
        "DF1=/music/So?ngs/<Artist>/\n"
        "DF2=/music/<Genre>/<Artist>\n");
    EXPECT_TRUE(f.useNameFormat);
    EXPECT_EQ(f.nameFormats, (QStringList{"<Track>. <Title>", "<Artist> - <Title> live"}));
    EXPECT_EQ(f.selectedNameFormat, 1);
    EXPECT_EQ(f.currentNameFormat, NameFormat(QStringLiteral("<Artist> - <Title> LIVE")));
    EXPECT_TRUE(f.renameOptions.useLeadZeros);
    EXPECT_EQ(f.renameOptions.leadZeros1, u"00");
    EXPECT_EQ(f.renameOptions.leadZeros2, u"");
    EXPECT_TRUE(f.renameOptions.appendBitrate);
    EXPECT_FALSE(f.renameOptions.appendMode);
    EXPECT_TRUE(f.useDirFormat);
    // An empty directory format is a valid entry.
    EXPECT_EQ(f.dirFormats, (QStringList{"", "/music/<Genre>/<Artist>"}));
    EXPECT_EQ(f.selectedDirFormat, 1);
    // The stored text has no trailing slash, yet it parses to the same format as the slash-ended
    // text.
    EXPECT_EQ(f.currentDirFormat, DirFormat(QStringLiteral("/music/<Genre>/<Artist>/")));
    EXPECT_EQ(notifier.messages,
              (QStringList{kInvalid, "a file or folder name can't contain any of the following \\:*?<>|\""}));
}

TEST_F(CustomFormatsTest, InvalidCurrentFormatFallsBackToTheDefault)
{
    // "<Artist><Title>" has no separator, and "<Nope>" is not a token. Both current formats fall
    // back to their defaults, and three messages are raised in the order shown below.
    const CustomFormats f = Load(
        "[CustomFormat]\n"
        "FilenameFormat=<Artist><Title>\n"
        "FFlistcount=1\nFF0=<Title>\n"
        "DirFormat=<Artist>/<Nope>/\n");
    EXPECT_EQ(f.currentNameFormat, NameFormat(kDefaultNameFormat));
    EXPECT_EQ(f.nameFormats, QStringList{"<Title>"});
    // The default name text is not in the stored list, so nothing is selected. The directory list
    // is not stored, so it is the default list, and the default is found at index 0.
    EXPECT_EQ(f.selectedNameFormat, -1);
    EXPECT_EQ(f.currentDirFormat, DirFormat(kDefaultDirFormat));
    EXPECT_EQ(f.selectedDirFormat, 0);
    EXPECT_EQ(notifier.messages,
              (QStringList{"A Null(empty) Separator has been used", kInvalid, kInvalid}));
}

TEST_F(CustomFormatsTest, ZeroCountGivesAnEmptyList)
{
    // A count of zero ends the list at once, even though FF0 is stored. The current format is
    // still read from FilenameFormat.
    const CustomFormats f = Load("[CustomFormat]\nFilenameFormat=<Title>\nFFlistcount=0\nFF0=<Title>\n");
    EXPECT_TRUE(f.nameFormats.isEmpty());
    EXPECT_EQ(f.selectedNameFormat, -1);
    EXPECT_EQ(f.currentNameFormat, NameFormat(QStringLiteral("<Title>")));
}

TEST_F(CustomFormatsTest, ListEndsAtTheFirstEntryNeverStored)
{
    // The count asks for two billion entries, but reading stops at FF2, which is not stored. No
    // message is raised.
    const CustomFormats f = Load("[CustomFormat]\nFFlistcount=2000000000\nFF0=<Title>\nFF1=<Album>\n");
    EXPECT_EQ(f.nameFormats, (QStringList{"<Title>", "<Album>"}));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(CustomFormatsTest, SaveWritesTheSelectedTextsAndLoadReadsThemBack)
{
    CustomFormats f = Load({});
    f.useNameFormat = true;
    f.nameFormats = QStringList{"<Title>", "[<Year>] <Album>"};
    f.selectedNameFormat = 1;
    f.currentNameFormat = NameFormat(QStringLiteral("[<Year>] <Album>"));
    f.useDirFormat = true;
    f.dirFormats = QStringList{"/music/<Artist>/", kDefaultDirFormat};
    f.selectedDirFormat = 0;
    f.currentDirFormat = DirFormat(QStringLiteral("/music/<Artist>/"));
    // The aggregate sets the five rename options in declaration order.
    f.renameOptions = RenameOptions{true, "#", "", true, true};
    SaveCustomFormats(store, f);
    // The store was loaded from Path(), so Save writes back to that same file.
    ASSERT_TRUE(store.Save());

    // A fresh store reads only what reached the file, with no values held over in memory.
    CSettingsStore reread;
    reread.Load(Path());
    const CustomFormats back = LoadCustomFormats(reread, notifier);
    EXPECT_EQ(back.useNameFormat, f.useNameFormat);
    EXPECT_EQ(back.nameFormats, f.nameFormats);
    EXPECT_EQ(back.selectedNameFormat, f.selectedNameFormat);
    EXPECT_EQ(back.currentNameFormat, f.currentNameFormat);
    EXPECT_EQ(back.useDirFormat, f.useDirFormat);
    EXPECT_EQ(back.dirFormats, f.dirFormats);
    EXPECT_EQ(back.selectedDirFormat, f.selectedDirFormat);
    EXPECT_EQ(back.currentDirFormat, f.currentDirFormat);
    EXPECT_EQ(back.renameOptions, f.renameOptions);
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(CustomFormatsTest, SaveWithoutSelectionAndShorterListKeepsStaleKeysUnread)
{
    // With no selection, Save writes an empty FilenameFormat and a count of 1. FF1 and FF2 are not
    // removed.
    CustomFormats f = Load("[CustomFormat]\nFFlistcount=3\nFF0=<Title>\nFF1=<Album>\nFF2=<Year>\n");
    f.nameFormats = QStringList{"<Artist>"};
    f.selectedNameFormat = -1;
    SaveCustomFormats(store, f);
    EXPECT_EQ(store.ReadString("CustomFormat", "FilenameFormat", "unset"), u"");
    EXPECT_EQ(store.ReadInt("CustomFormat", "FFlistcount", -1), 1);
    EXPECT_EQ(store.ReadString("CustomFormat", "FF0"), u"<Artist>");
    EXPECT_EQ(store.ReadString("CustomFormat", "FF2"), u"<Year>");

    // The count of 1 stops reading before the stale FF2, and the empty current text falls back to
    // the default format.
    const CustomFormats back = LoadCustomFormats(store, notifier);
    EXPECT_EQ(back.nameFormats, QStringList{"<Artist>"});
    EXPECT_EQ(back.currentNameFormat, NameFormat(kDefaultNameFormat));
}

TEST_F(CustomFormatsTest, SaveTouchesOnlyItsSection)
{
    // The file starts with an unrelated [Preferences] section that Save must leave alone.
    Load("[Preferences]\nbTime=1\n");
    SaveCustomFormats(store, CustomFormats{});
    ASSERT_TRUE(store.Save());
    const QByteArray text = fixture::ReadFile(Path());
    EXPECT_TRUE(text.startsWith("[Preferences]\nbTime=1\n")) << text.toStdString();
    // Two brackets means the [Preferences] header plus the one section header written by Save.
    EXPECT_EQ(text.count('['), 2) << text.toStdString();
}

} // namespace
