/*
 * Tests for CSettingsStore, an INI-style store that is loaded from one path, read and written in
 * memory by section and key, and written back by Save. They also cover the helpers that pack
 * lists, colours and copy switches into text values. Store tests follow Load, then reads and
 * writes, then Save. A second store that loads the same path then checks what Save wrote.
 */
#include "settings/CSettingsStore.h"

#include "core/settings/IniFileTest.h"

#include <QDir>
#include <QFile>

namespace {

using SettingsStoreTest = IniFileTest;

TEST_F(SettingsStoreTest, MissingFileGivesDefaults)
{
    CSettingsStore store;
    // Loading a missing path is not an error. The store is empty, so each read returns its
    // default, which for ReadString is an empty string.
    store.Load(dir.filePath("absent.ini"));
    EXPECT_EQ(store.ReadInt("OpenDlg", "nFilterIndex", 1), 1);
    EXPECT_EQ(store.ReadString("OpenDlg", "InitialPath", "home"), "home");
    EXPECT_EQ(store.ReadString("OpenDlg", "InitialPath"), "");
    EXPECT_FALSE(store.Contains("OpenDlg", "InitialPath"));
}

TEST_F(SettingsStoreTest, RoundTripIgnoresLetterCaseOfNames)
{
    {
        CSettingsStore store;
        store.Load(path);
        store.WriteInt("Version 1.2", "showCmd", 3);
        store.WriteString("OpenDlg", "InitialPath", "/home/ann/Music, old");
        ASSERT_TRUE(store.Save());
    }
    CSettingsStore store;
    store.Load(path);
    EXPECT_EQ(store.ReadInt("VERSION 1.2", "SHOWCMD", -1), 3);
    EXPECT_EQ(store.ReadString("opendlg", "initialpath"), "/home/ann/Music, old");
    EXPECT_TRUE(store.Contains("openDLG", "INITIALpath"));
    // A write under another spelling replaces the value; the first spelling stays.
    store.WriteInt("version 1.2", "SHOWCMD", 1);
    ASSERT_TRUE(store.Save());
    // Save writes key=value without spaces around the sign and puts one blank line between
    // sections, with none after the last.
    EXPECT_EQ(FileBytes(), "[Version 1.2]\nshowCmd=1\n\n[OpenDlg]\nInitialPath=/home/ann/Music, old\n");
}

TEST_F(SettingsStoreTest, ReadsToleratesCommentsBlanksCrLfAndBom)
{
    // A UTF-8 byte order mark, CRLF line ends, blank lines and lines starting with ';' or '#' are
    // all skipped. Spaces around section names, keys and values are trimmed.
    WriteFile("\xEF\xBB\xBF; written by hand\r\n"
              "[Preferences]\r\n"
              "\r\n"
              "  bTime = 1  \r\n"
              "# another comment\r\n"
              "upperwords =DJ,MC\r\n"
              "lowerwords=\r\n"
              "[ OpenDlg ]\r\n"
              "InitialPath = /music/a b\r\n");
    CSettingsStore store;
    store.Load(path);
    EXPECT_EQ(store.ReadInt("Preferences", "bTime", 0), 1);
    EXPECT_EQ(store.ReadString("Preferences", "upperwords"), "DJ,MC");
    EXPECT_TRUE(store.Contains("Preferences", "lowerwords"));
    EXPECT_EQ(store.ReadString("Preferences", "lowerwords", "x"), "");
    EXPECT_EQ(store.ReadString("OpenDlg", "InitialPath"), "/music/a b");
}

TEST_F(SettingsStoreTest, ReadIntRules)
{
    WriteFile("[S]\nplain=42\nnegative=-5\nword=abc\nmixed=12abc\nempty=\nhuge=99999999999\n");
    CSettingsStore store;
    store.Load(path);
    // Only a non-negative decimal that fits an int reads as itself. Any other present value, -5
    // and 99999999999 included, reads as 0. Only a missing key gives the default -1.
    const struct { const char* key; int expected; } cases[] = {
        {"plain", 42}, {"negative", 0}, {"word", 0}, {"mixed", 0},
        {"empty", 0}, {"huge", 0}, {"missing", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.ReadInt("S", c.key, -1), c.expected) << c.key;
    // A number read as text is just text.
    EXPECT_EQ(store.ReadString("S", "negative"), "-5");
}

TEST_F(SettingsStoreTest, ReadStringKeepsAtMost4095Characters)
{
    CSettingsStore store;
    store.Load(path);
    // ReadString cuts a value to its first 4095 characters, while a value of exactly 4095 comes
    // back whole.
    store.WriteString("S", "long", QString(5000, u'x'));
    store.WriteString("S", "exact", QString(4095, u'y'));
    EXPECT_EQ(store.ReadString("S", "long"), QString(4095, u'x'));
    EXPECT_EQ(store.ReadString("S", "exact"), QString(4095, u'y'));
}

TEST_F(SettingsStoreTest, UnknownKeysAndSectionsSurviveInOrder)
{
    WriteFile("[Extra]\nmine=keep me\n[OpenDlg]\nfuture=7\nInitialPath=/a\n");
    CSettingsStore store;
    store.Load(path);
    // Unknown keys and sections keep their values and their order. A new key goes to the end of
    // its section, and a new section goes to the end of the file.
    store.WriteString("OpenDlg", "InitialPath", "/b");
    store.WriteInt("OpenDlg", "Recursesubdir", 1);
    store.WriteInt("CurrentTab", "nTab", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FileBytes(), "[Extra]\nmine=keep me\n\n"
                           "[OpenDlg]\nfuture=7\nInitialPath=/b\nRecursesubdir=1\n\n"
                           "[CurrentTab]\nnTab=2\n");
}

TEST_F(SettingsStoreTest, DuplicateSectionsMergeAndTheFirstKeyWins)
{
    // [a] is the same section as [A] because case is ignored, so its keys merge into the first. K
    // repeats k and is dropped, while j is new and is appended.
    WriteFile("[A]\nk=1\n[B]\nx=2\n[a]\nK=3\nj=4\n");
    CSettingsStore store;
    store.Load(path);
    EXPECT_EQ(store.ReadInt("A", "k", -1), 1);
    EXPECT_EQ(store.ReadInt("A", "j", -1), 4);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FileBytes(), "[A]\nk=1\nj=4\n\n[B]\nx=2\n");
}

TEST_F(SettingsStoreTest, StaleListEntriesSurviveAShorterList)
{
    CSettingsStore store;
    store.Load(path);
    for (int i = 0; i < 3; ++i)
        store.WriteString("CustomFormat", QString("FF%1").arg(i), QString("f%1").arg(i));
    store.WriteInt("CustomFormat", "FFlistcount", 3);
    ASSERT_TRUE(store.Save());

    CSettingsStore again;
    again.Load(path);
    // Save never removes keys, so lowering FFlistcount from 3 to 1 leaves FF1 and FF2 in the file.
    // Readers must go by the count.
    again.WriteString("CustomFormat", "FF0", "g0");
    again.WriteInt("CustomFormat", "FFlistcount", 1);
    ASSERT_TRUE(again.Save());

    CSettingsStore last;
    last.Load(path);
    EXPECT_EQ(last.ReadInt("CustomFormat", "FFlistcount", -1), 1);
    EXPECT_EQ(last.ReadString("CustomFormat", "FF0"), "g0");
    EXPECT_EQ(last.ReadString("CustomFormat", "FF2"), "f2");
}

TEST_F(SettingsStoreTest, ValueCannotInjectKeysOrSections)
{
    CSettingsStore store;
    store.Load(path);
    // Each CR and each LF in a value becomes a space. The CRLF pair therefore turns into two
    // spaces, and no [Shell] line reaches the file.
    store.WriteString("OpenDlg", "InitialPath", "/music/x\n[Shell]\r\nEnqueueCommand=rm -rf ~");
    ASSERT_TRUE(store.Save());
    CSettingsStore again;
    again.Load(path);
    EXPECT_FALSE(again.Contains("Shell", "EnqueueCommand"));
    EXPECT_EQ(again.ReadString("OpenDlg", "InitialPath"),
              "/music/x [Shell]  EnqueueCommand=rm -rf ~");
}

TEST_F(SettingsStoreTest, SaveIsAtomicUtf8AndLeavesNoTemporaryFiles)
{
    WriteFile("[Old]\nk=1\n");
    CSettingsStore store;
    store.Load(path);
    store.WriteString("OpenDlg", "InitialPath", QString::fromUtf8("/música/Ørsted"));
    ASSERT_TRUE(store.Save());
    const QByteArray bytes = FileBytes();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("InitialPath=/m\xC3\xBAsica/\xC3\x98rsted\n"));
    // The listing includes hidden files, and it shows that no temporary file is left beside
    // zell.ini.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"zell.ini"});
}

TEST_F(SettingsStoreTest, SaveReportsFailure)
{
    CSettingsStore store;
    store.Load(path);
    store.WriteInt("Old", "k", 2);
    // The target's folder does not exist: nothing can be written there.
    EXPECT_FALSE(store.Save(dir.filePath("missing/zell.ini")));
    EXPECT_FALSE(QFile::exists(path));

    CSettingsStore empty;
    EXPECT_FALSE(empty.Save()); // never loaded: no path
}

TEST(CommaListTest, EncodeAndDecode)
{
    EXPECT_EQ(EncodeCommaList({0, 1, 2}), "0,1,2,");
    EXPECT_EQ(EncodeCommaList({}), "");
    EXPECT_EQ(EncodeCommaList({-3, 120}), "-3,120,");

    // DecodeCommaList keeps only elements followed by a comma and stops at the first element that
    // is empty or blank. Spaces around a number are trimmed, and a non-number reads as 0.
    const struct { const char* text; QList<int> expected; } cases[] = {
        {"0,1,2,", {0, 1, 2}},
        {"0,1,2", {0, 1}},       // the last element has no comma
        {"", {}},
        {",1,2,", {}},           // an empty first element ends the list
        {"5,,7,", {5}},          // an empty element ends the list
        {"5, ,7,", {5}},
        {" 12 ,30,", {12, 30}},
        {"x,4,", {0, 4}},        // not a number reads as 0
        {"-1,65636,", {-1, 65636}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeCommaList(c.text), c.expected) << c.text;
}

TEST(ColourTest, EncodeAndDecode)
{
    // Colours are hexadecimal in either letter case, with leading zeros and surrounding spaces
    // optional. Empty or non-hexadecimal text decodes to 0, and encoding writes lower case without
    // padding.
    const struct { const char* text; quint32 colour; } decodes[] = {
        {"005063af", 0x5063af}, {"5063af", 0x5063af}, {"00FFF5E7", 0xfff5e7},
        {"0", 0}, {"", 0}, {"zz", 0}, {" e8e8e8 ", 0xe8e8e8},
    };
    for (const auto& c : decodes)
        EXPECT_EQ(DecodeColour(c.text), c.colour) << c.text;

    const struct { quint32 colour; const char* text; } encodes[] = {
        {0x5063af, "5063af"}, {0, "0"}, {0xfff5e7, "fff5e7"}, {0x0000ff, "ff"},
    };
    for (const auto& c : encodes)
        EXPECT_EQ(EncodeColour(c.colour), c.text);
}

TEST(CopySwitchesTest, EncodeAndDecode)
{
    const CopySwitches allOn{true, true, true, true, true, true, true};
    // Text of exactly seven characters sets one switch per character: an odd digit turns it on and
    // anything else turns it off. Text of any other length, empty included, turns all seven on.
    const struct { const char* text; CopySwitches expected; } cases[] = {
        {"1111111", allOn},
        {"1030101", {true, false, true, false, true, false, true}},
        {"0000000", {}},
        {"2468024", {}},
        {"13579x1", {true, true, true, true, true, false, true}},
        {"101", allOn},       // wrong length
        {"11111110", allOn},
        {"", allOn},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeCopySwitches(c.text), c.expected) << c.text;

    EXPECT_EQ(EncodeCopySwitches({true, false, true, false, true, false, true}), "1010101");
    EXPECT_EQ(EncodeCopySwitches(allOn), "1111111");
}

} // namespace
