/*
 * Tests CAppSettings against its INI file. A CSettingsStore is loaded from the fixture's path, the
 * settings are saved into or loaded from that store, and store.Save writes the file. The tests pin
 * the exact text and key order of a first-run file, a round trip of every field, and the defaults
 * kept for missing keys. They also cover the repairs made to bad or older values, the rules for
 * export and column lists, and the choice of folder for the settings file. The path tests change
 * XDG_CONFIG_HOME and the application name only for the length of one call.
 */
#include "settings/CAppSettings.h"

#include "core/settings/IniFileTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

class AppSettingsTest : public IniFileTest {
protected:
    QString FileText() const { return QString::fromUtf8(FileBytes()); }
    // Reads the file back in the order the program uses: first the store from disk, then the
    // settings from the store.
    CAppSettings LoadFile()
    {
        CSettingsStore store;
        store.Load(path);
        CAppSettings settings;
        settings.Load(store);
        return settings;
    }
};

QString Numbers(int count)
{
    // Each number is followed by a comma, the last one included: Numbers(3) gives "0,1,2,", the
    // form of the default export lists.
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::number(i) + ',';
    return text;
}

TEST_F(AppSettingsTest, FirstRunWritesEveryKeyWithItsDefault)
{
    CSettingsStore store;
    store.Load(path); // no file yet
    // Saving default settings into an empty store must produce the whole file. The comparison is
    // exact, so section order, key order and the blank line after each section all matter.
    CAppSettings().Save(store);
    ASSERT_TRUE(store.Save());

    const QString home = QDir::homePath();
    // The home folder is filled in at run time. The default export lists name 22 ID3v1 and 24
    // ID3v2 columns in order, every tag box is on, and the copy mask has seven ones.
    const QString expected =
        "[Version 1.2]\nflags=-1\nshowCmd=-1\nx1=-1\ny1=-1\nx2=-1\ny2=-1\n\n"
        "[ID3v1ColOrder]\nColOrder=\n\n"
        "[ID3v1ColWidth]\nColWidth=\n\n"
        "[ID3v2ColOrder]\nColOrder=\n\n"
        "[ID3v2ColWidth]\nColWidth=\n\n"
        "[OpenDlg]\nInitialPath=" + home + "\nRecursesubdir=0\nInitialPicPath=" + home +
        "/\nnFilterIndex=1\n\n"
        "[CurrentTab]\nnTab=0\n\n"
        "[TagBoxes]\n"
        "Title1=1\nArtist1=1\nAlbum1=1\nYear1=1\nComment1=1\nGenre1=1\nTrack1=1\n"
        "Title2=1\nArtist2=1\nAlbum2=1\nYear2=1\nComment2=1\nGenre2=1\nTrack2=1\n\n"
        "[Preferences]\n"
        "ID3v1Export=" + Numbers(22) + "\nID3v1nExport=22\nbpromptID3v1=1\n"
        "ID3v2Export=" + Numbers(24) + "\nID3v2nExport=24\nbpromptID3v2=1\n"
        "bTime=0\nbAutoLoad=0\nbKeepUndo=1\n"
        "casesymbols=()[]{}0123456789.~`!@#$%^&*-_+=|\\:;\"<>,?/\n"
        "prefixwords=Mc,O',N',3D\n"
        "upperwords=DJ,MC,ABBA,MLTR,TLC,LL,II,UB40\n"
        "lowerwords=and,aka,vs,feat\n"
        "crv1FClr=fff5e7\ncrv1FTxtClr=0\ncrv1NoTagClr=e8e8e8\ncrv1NoTagTxtClr=5063af\n"
        "crv2NoTagTxtClr=5063af\ncrv2NoTagClr=e8e8e8\ncrv2FTxtClr=0\ncrv2FClr=fff5e7\n"
        "bpromptcopy=1\narCopyTag=1111111\n\n"
        "[Shell]\nEnqueueCommand=audacious -e\n"
        "LookupBaseAddress=https://www.allmusic.com\nHomePage=\n";
    EXPECT_EQ(FileText(), expected);
}

TEST_F(AppSettingsTest, CustomFormatSectionIsWrittenAfterTheCurrentTab)
{
    CSettingsStore store;
    store.Load(path);
    // The callback writes keys of its own during the save; the expected text shows its section
    // placed between [CurrentTab] and [TagBoxes].
    CAppSettings().Save(store, [](CSettingsStore& s) { s.WriteInt("CustomFormat", "CFChk", 1); });
    ASSERT_TRUE(store.Save());
    const QString text = FileText();
    EXPECT_TRUE(text.contains("[CurrentTab]\nnTab=0\n\n[CustomFormat]\nCFChk=1\n\n[TagBoxes]\n"))
        << text.toStdString();
}

TEST_F(AppSettingsTest, DefaultCaseSymbolsAreTheFortyOneSymbols)
{
    const char16_t codes[] = {0x28, 0x29, 0x5B, 0x5D, 0x7B, 0x7D, 0x30, 0x31, 0x32, 0x33, 0x34,
                              0x35, 0x36, 0x37, 0x38, 0x39, 0x2E, 0x7E, 0x60, 0x21, 0x40, 0x23,
                              0x24, 0x25, 0x5E, 0x26, 0x2A, 0x2D, 0x5F, 0x2B, 0x3D, 0x7C, 0x5C,
                              0x3A, 0x3B, 0x22, 0x3C, 0x3E, 0x2C, 0x3F, 0x2F};
    // Guards the table's length, so the expectation below compares exactly 41 symbols.
    static_assert(std::size(codes) == 41);
    EXPECT_EQ(CAppSettings::DefaultCaseSymbols(), QString::fromUtf16(codes, std::size(codes)));
}

TEST_F(AppSettingsTest, EveryValueSurvivesASaveAndLoad)
{
    CAppSettings changed;
    changed.placement = {0, 3, 10, 20, 910, 720};
    // A non-ASCII path containing a comma must come back unchanged through the UTF-8 file.
    changed.currentDir = QString::fromUtf8("/música/rock, old");
    changed.recurse = true;
    changed.filterIndex = 2;
    changed.picturePath = "/pics/";
    changed.currentTab = 2;
    changed.v1.colOrder = {0, 22, 1, 2};
    changed.v1.colWidth = {120, 0, 45};
    changed.v2.colOrder = {3, 2, 1};
    changed.v2.colWidth = {7};
    changed.v1.exportColumns = {5, 1};
    changed.v2.exportColumns = {23};
    changed.v1.promptExport = false;
    changed.v1.colours = {0x0a0b0c, 0xffffff, 0x123456, 0};
    changed.v2.colours = {1, 2, 3, 4};
    changed.v1.tagBoxes = {0, 1, 0, 1, 0, 1, 0};
    changed.v2.tagBoxes = {1, 1, 1, 0, 0, 0, 0};
    changed.preserveTime = true;
    changed.autoLoad = true;
    changed.caseSymbols = "()";
    changed.prefixWords = "Mac";
    changed.upperWords = "";
    changed.lowerWords = "of,the";
    changed.promptCopy = false;
    changed.copyFieldMask = {true, false, true, false, true, false, true};
    changed.enqueueCommand = "vlc --enqueue";
    changed.lookupBaseAddress = "https://music.example";
    changed.homePage = "https://home.example";
    // Makes sure the round trip is not trivially true: at least one field differs from the
    // defaults.
    ASSERT_FALSE(changed == CAppSettings());

    CSettingsStore store;
    store.Load(path);
    changed.Save(store);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(LoadFile(), changed);
}

TEST_F(AppSettingsTest, MissingKeysKeepTheirDefaults)
{
    WriteFile("[OpenDlg]\nRecursesubdir=1\n[Preferences]\nupperwords=DJ\n");
    // Only the two keys present in the file change; every other value equals that of a default
    // CAppSettings.
    CAppSettings expected;
    expected.recurse = true;
    expected.upperWords = "DJ";
    EXPECT_EQ(LoadFile(), expected);
}

TEST_F(AppSettingsTest, ReadsAnOlderFileWithLeadingZeroColoursAndBadValues)
{
    WriteFile("[Version 1.2]\r\nflags=0\r\nshowCmd=1\r\nx1=-1200\r\ny1=40\r\nx2=300\r\ny2=700\r\n"
              "[CurrentTab]\r\nnTab=abc\r\n"
              "[OpenDlg]\r\nnFilterIndex=-3\r\n"
              "[Preferences]\r\ncrv1FClr=00ffffff\r\ncrv2NoTagTxtClr=005063AF\r\ncrv2FClr=blue\r\n"
              "bpromptcopy=2\r\narCopyTag=1030101\r\n");
    // Bad values fall back as the checks below show. The unparsable tab and the negative filter
    // index both become 0, although the filter index defaults to 1. An eight-digit colour with
    // leading zeros keeps its low six digits, and the colour "blue" becomes 0. A 2 counts as a
    // true prompt flag, and the 3 in the copy mask counts as on. Every line ends in CR LF.
    const CAppSettings s = LoadFile();
    // A window partly on a monitor left of the primary one comes back at 0.
    EXPECT_EQ(s.placement, (WindowPlacement{0, 1, 0, 40, 300, 700}));
    EXPECT_TRUE(s.placement.IsComplete());
    EXPECT_EQ(s.currentTab, 0);
    EXPECT_EQ(s.filterIndex, 0);
    EXPECT_EQ(s.v1.colours.altBack, 0xffffffu);
    EXPECT_EQ(s.v2.colours.noTagText, 0x5063afu);
    EXPECT_EQ(s.v2.colours.altBack, 0u);
    EXPECT_TRUE(s.promptCopy);
    EXPECT_EQ(s.copyFieldMask, (CopySwitches{true, false, true, false, true, false, true}));
}

TEST_F(AppSettingsTest, PlacementIsCompleteOnlyWithAllSixValues)
{
    // y2 is missing, so only five of the six values are present; the default placement, all -1, is
    // not complete either.
    WriteFile("[Version 1.2]\nflags=0\nshowCmd=1\nx1=10\ny1=40\nx2=300\n");
    EXPECT_FALSE(LoadFile().placement.IsComplete());
    EXPECT_FALSE(CAppSettings().placement.IsComplete());
}

TEST_F(AppSettingsTest, ShortCopySwitchStringMeansAllOn)
{
    // A string shorter than the seven switches gives all seven on, as in the default.
    WriteFile("[Preferences]\narCopyTag=100\n");
    EXPECT_EQ(LoadFile().copyFieldMask, (CopySwitches{true, true, true, true, true, true, true}));
}

TEST_F(AppSettingsTest, ExportListReplacesTheDefaultOnlyWhenComplete)
{
    const QList<int> def = CAppSettings().v1.exportColumns;
    // A list replaces the default only when the count is positive and at least that many
    // non-empty, comma-terminated numbers are present. Numbers past the count are dropped: 3,1,2,7
    // with a count of 3 gives {3, 1, 2}.
    const struct { const char* entries; QList<int> expected; } cases[] = {
        {"ID3v1Export=3,1,2,\nID3v1nExport=3\n", {3, 1, 2}},
        {"ID3v1Export=3,1,2,7,\nID3v1nExport=3\n", {3, 1, 2}},
        {"ID3v1Export=3,1,2,\nID3v1nExport=4\n", def},  // fewer numbers than announced
        {"ID3v1Export=3,1,2\nID3v1nExport=3\n", def},   // the last comma is missing
        {"ID3v1Export=3,,2,\nID3v1nExport=3\n", def},   // an empty piece
        {"ID3v1Export=\nID3v1nExport=3\n", def},
        {"ID3v1Export=3,1,\nID3v1nExport=0\n", def},
        {"ID3v1Export=3,1,\nID3v1nExport=-2\n", def},
        {"ID3v1Export=3,1,\n", def},                   // no count
    };
    for (const auto& c : cases) {
        WriteFile(QByteArray("[Preferences]\n") + c.entries);
        const CAppSettings s = LoadFile();
        EXPECT_EQ(s.v1.exportColumns, c.expected) << c.entries;
        // The ID3v2 list, absent from every case, keeps its default.
        EXPECT_EQ(s.v2.exportColumns, CAppSettings().v2.exportColumns);
    }
}

TEST_F(AppSettingsTest, ColumnListsAreKeptAsStored)
{
    // Column lists stop at the first empty piece, so 100,70000,,5, gives {100, 70000}, with 70000
    // kept as written. The lower-case section and key still reach the ID3v2 order, where the 3
    // without a closing comma is dropped.
    WriteFile("[ID3v1ColOrder]\nColOrder=0,22,1,\n[ID3v1ColWidth]\nColWidth=100,70000,,5,\n"
              "[ID3v2colorder]\ncolorder=4,3\n");
    const CAppSettings s = LoadFile();
    EXPECT_EQ(s.v1.colOrder, (QList<int>{0, 22, 1}));
    EXPECT_EQ(s.v1.colWidth, (QList<int>{100, 70000}));
    EXPECT_EQ(s.v2.colOrder, (QList<int>{4}));
    EXPECT_TRUE(s.v2.colWidth.isEmpty());
}

// Where the settings file of the program "Quorvel" in `programDir` goes,
// with the user's configuration folder at `configHome`.
QString SettingsPathWithConfigIn(const QString& programDir, const QString& configHome)
{
    // The variable and the application name are restored after the call. A null value from qgetenv
    // means the variable was unset, so it is unset again rather than set to an empty string.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QString oldName = QCoreApplication::applicationName();
    qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    const QString file = SettingsFilePath(programDir);
    QCoreApplication::setApplicationName(oldName);
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    return file;
}

TEST_F(AppSettingsTest, SettingsFileBesideAWritableProgram)
{
    // A build tree: the program beside the CMake cache.
    ASSERT_TRUE(QDir(dir.path()).mkpath("build"));
    // A writable folder holding CMakeCache.txt counts as a build tree, so zell.ini goes beside the
    // program.
    fixture::WriteFile(dir.filePath("build/CMakeCache.txt"), "# cache\n");
    EXPECT_EQ(SettingsPathWithConfigIn(dir.filePath("build"), dir.filePath("config")), dir.filePath("build/zell.ini"));
}

TEST_F(AppSettingsTest, SettingsFileBesideAPortableCopy)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("portable"));
    // An existing zell.ini beside the program keeps the settings there.
    fixture::WriteFile(dir.filePath("portable/zell.ini"), "[Preferences]\nbTime=1\n");
    EXPECT_EQ(SettingsPathWithConfigIn(dir.filePath("portable"), dir.filePath("config")), dir.filePath("portable/zell.ini"));
}

TEST_F(AppSettingsTest, SettingsFileOfAnInstalledProgramInTheConfigFolder)
{
    // ~/.local/bin: writable, but neither a build tree nor a portable copy.
    ASSERT_TRUE(QDir(dir.path()).mkpath("bin"));
    // The file goes to the configuration folder under the application name, and nothing is created
    // beside the program.
    EXPECT_EQ(SettingsPathWithConfigIn(dir.filePath("bin"), dir.filePath("config")),
              dir.filePath("config/Quorvel/zell.ini"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("bin/zell.ini")));
}

TEST_F(AppSettingsTest, SettingsFileInTheConfigFolderOtherwise)
{
    // A program folder that does not exist also sends the file to the configuration folder, and
    // the check below expects that folder to exist afterwards.
    const QString file = SettingsPathWithConfigIn(dir.filePath("no such folder"), dir.filePath("config"));
    EXPECT_EQ(file, dir.filePath("config/Quorvel/zell.ini"));
    EXPECT_TRUE(QFileInfo(file).dir().exists());
}

} // namespace
