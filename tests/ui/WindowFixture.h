#pragma once
// The real main window, offscreen, on a temporary folder of MP3 files and a
// settings file of its own. Message boxes are recorded and dialogs answered
// from a script, so a test reads like the user task it checks:
//
//     WindowFixture w;
//     w.AddMp3("a.mp3", {.title = "Song"});
//     w.Start();
//     w.Press(Qt::Key_F5);
//     w.SelectRows(TagList::V1, {0});
//     w.Click("Write Tags");
//     EXPECT_EQ(w.Cell(TagList::V1, 0, 1), "Song");

#include "app/CPellucorDlg.h"
#include "app/MainDialogs.h"
#include "fixtures/RecordingNotifier.h"
#include "fixtures/TagFixture.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class CListDlg;

namespace fixture {

// Answers the window's dialogs as a test sets them up, and records what was asked.
class ScriptedDialogs : public MainDialogs {
public:
    std::optional<QString> ChooseFolder(const QString& startFolder, bool& recurse) override;
    std::optional<QString> ChooseExportFile(TagList list, const QString& startFolder) override;
    std::optional<CustomFormats> EditFormats(const CustomFormats& formats, PreviewFile sample,
                                             const QString& startFolder) override;
    PreferencesOutcome EditPreferences(CAppSettings& settings, int startPage, int v1ListWidth,
                                       int v2ListWidth) override;
    void ShowAbout() override { ++aboutShown; }
    // Replace... and Number Tracks...: the preview of the scripted answer is
    // kept in `preview` (also when the answer is Cancel).
    std::optional<ReplaceRequest> AskReplace(TagList list, int fileCount, const ReplaceRequest& initial,
                                             const ReplacePreviewer& preview) override;
    std::optional<NumberingOptions> AskNumbering(TagList list, int fileCount, const NumberingOptions& initial,
                                                 const NumberingPreviewer& preview) override;
    std::optional<QString> ChooseCoverImage(const QString& startFolder) override;
    std::optional<QString> ChooseCoverSaveFile(const QString& suggested) override;

    std::optional<QString> folder;      // the Directory command's answer; nothing = Cancel
    std::optional<bool> recurse;        // its "Recurse Subdirectories" answer; nothing = as shown
    QStringList folderStarts;           // the folder every chooser opened at
    QList<bool> recurseShown;           // the recurse box every chooser showed
    std::optional<QString> exportFile;  // Export Data's file; nothing = Cancel
    std::optional<CustomFormats> formats;
    bool preferencesAccepted = true;
    QList<int> preferencePages;         // the start page of every preferences dialog shown
    int aboutShown = 0;
    std::optional<ReplaceRequest> replace;      // nothing = Cancel
    std::optional<NumberingOptions> numbering;  // nothing = Cancel
    ReplaceRequest replaceShown;                // what the dialog was filled with
    int filesShown = 0;                         // the selected files it was told of
    ChangePreview preview;
    std::optional<QString> coverImage;     // Add/Replace Cover's image; nothing = Cancel
    std::optional<QString> coverSaveFile;  // Extract Cover's file; nothing = Cancel
    QStringList coverDialogStarts;         // the folder or file each cover dialog started with
};

// What an MP3 file of the folder holds besides its audio.
struct Mp3Contents {
    std::optional<Id3v1Fields> v1;
    QByteArray v2;  // a whole ID3v2 tag, or empty for none
};

class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    // --- before Start ---
    QString Folder() const { return m_dir.path(); }
    QString Path(const QString& relative) const;
    // Writes an MP3 file (folders are created); returns its path.
    QString AddMp3(const QString& relative, const Mp3Contents& item = {});
    // An MP3 file with a ID3v1.1 tag of this title.
    QString AddTagged(const QString& relative, const QByteArray& title);
    // The settings file as text; "InitialPath" is the test folder unless
    // the text sets it.
    void WriteSettings(const QString& iniText);
    QString SettingsPath() const { return m_settingsPath; }

    // Before Start: the window shows its own dialogs (notifier still
    // recorded), which a test answers once they are up.
    void UseRealDialogs() { m_realDialogs = true; }
    // Starts the window (the start-up sequence), shown and active.
    void Start(const QString& startPath = {});
    // The same with several paths on the command line.
    void StartWith(const QStringList& startPaths);
    // Refresh List of "InitialPath" (F5).
    void Refresh() { Press(Qt::Key_F5); }

    // --- driving it ---
    CPellucorDlg& Window() const { return *m_window; }
    // Clicks the button with this text.
    void Click(const QString& buttonText);
    // A key on the widget that has the focus (shortcuts included).
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Makes `rows` the selection of a list, the first of them current.
    void SelectRows(TagList list, const QList<int>& rows);
    // The text a list shows in a row and column (a logical column index).
    QString Cell(TagList list, int row, int column) const;
    int RowCount(TagList list) const;
    CListDlg& List(TagList list) const;
    // The row showing the file `relative`; -1 when none.
    int RowOf(TagList list, const QString& relative) const;
    // Closes the window as the close box does; false when it stayed open.
    bool CloseBox();
    // The settings file's text.
    QString SettingsText() const;

    RecordingNotifier notifier;
    ScriptedDialogs dialogs;

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_settingsDir;
    QString m_settingsPath;
    std::unique_ptr<CPellucorDlg> m_window;
    bool m_realDialogs = false;
};

}  // namespace fixture
