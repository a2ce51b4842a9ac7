/*
 * Sets up and drives the main window for the UI tests. ScriptedDialogs answers each dialog from
 * its public fields and appends what the window asked into its lists. WindowFixture owns two
 * temporary folders, one for the MP3 files and one for the settings file. It writes both before
 * Start, then builds CPellucorDlg on that settings file with the recording notifier and, unless
 * UseRealDialogs was called, the scripted dialogs. AddMp3 and WriteSettings belong before Start.
 * Every driving method dereferences the window, so it needs Start first.
 */
#include "WindowFixture.h"

#include "fixtures/FixtureFiles.h"
#include "fixtures/MpegFixture.h"
#include "lists/CListDlg.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace fixture {

// The start folder and the recurse box's shown state are recorded before answering. The scripted
// recurse answer changes the box only when a folder is scripted, so on Cancel the box keeps what
// was shown.
std::optional<QString> ScriptedDialogs::ChooseFolder(const QString& startFolder, bool& recurseBox)
{
    folderStarts.append(startFolder);
    recurseShown.append(recurseBox);
    if (folder && recurse)
        recurseBox = *recurse;
    return folder;
}

std::optional<QString> ScriptedDialogs::ChooseExportFile(TagList, const QString&)
{
    return exportFile;
}

std::optional<CustomFormats> ScriptedDialogs::EditFormats(const CustomFormats&, PreviewFile, const QString&)
{
    return formats;
}

PreferencesOutcome ScriptedDialogs::EditPreferences(CAppSettings&, int startPage, int, int)
{
    preferencePages.append(startPage);
    PreferencesOutcome outcome;
    outcome.accepted = preferencesAccepted;
    return outcome;
}

// The preview is built from the scripted request, or from `initial` when the answer is Cancel, so
// `preview` is filled either way.
std::optional<ReplaceRequest> ScriptedDialogs::AskReplace(TagList, int fileCount, const ReplaceRequest& initial,
                                                          const ReplacePreviewer& show)
{
    replaceShown = initial;
    filesShown = fileCount;
    preview = show(replace.value_or(initial));
    return replace;
}

std::optional<NumberingOptions> ScriptedDialogs::AskNumbering(TagList, int fileCount, const NumberingOptions& initial,
                                                              const NumberingPreviewer& show)
{
    filesShown = fileCount;
    preview = show(numbering.value_or(initial));
    return numbering;
}

std::optional<QString> ScriptedDialogs::ChooseCoverImage(const QString& startFolder)
{
    coverDialogStarts.append(startFolder);
    return coverImage;
}

std::optional<QString> ScriptedDialogs::ChooseCoverSaveFile(const QString& suggested)
{
    coverDialogStarts.append(suggested);
    return coverSaveFile;
}

// m_settingsPath can be built from m_settingsDir because m_settingsDir is declared first. Writing
// empty text still creates the file with InitialPath set to the test folder.
WindowFixture::WindowFixture() : m_settingsPath(m_settingsDir.filePath(QStringLiteral("zell.ini")))
{
    EXPECT_TRUE(m_dir.isValid());
    WriteSettings(QString());
}

WindowFixture::~WindowFixture()
{
    // The window is destroyed before the temporary folders it points at. When Start never ran
    // there is nothing to close.
    if (m_window) {
        m_window->hide();
        m_window.reset();
    }
}

QString WindowFixture::Path(const QString& relative) const
{
    return m_dir.filePath(relative);
}

QString WindowFixture::AddMp3(const QString& relative, const Mp3Contents& item)
{
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The ID3v2 bytes come first, then eight MPEG frames of audio, then the optional ID3v1 tag at
    // the file's end.
    QByteArray bytes = item.v2 + MpegFrames(FrameSpec{}, 8);
    if (item.v1)
        bytes += Id3v1Tag(*item.v1);
    WriteFile(path, bytes);
    return path;
}

QString WindowFixture::AddTagged(const QString& relative, const QByteArray& title)
{
    Id3v1Fields fields;
    fields.title = title;
    fields.track = 0;
    return AddMp3(relative, {fields, {}});
}

void WindowFixture::WriteSettings(const QString& iniText)
{
    QString text = iniText;
    // The check ignores case. For example, "[Misc]\nX=1\n" is written as
    // "[OpenDlg]\nInitialPath=<test folder>\n[Misc]\nX=1\n".
    if (!text.contains(QLatin1String("InitialPath"), Qt::CaseInsensitive))
        text = QStringLiteral("[OpenDlg]\nInitialPath=%1\n").arg(Folder()) + text;
    WriteFile(m_settingsPath, text.toUtf8());
}

void WindowFixture::Start(const QString& startPath)
{
    StartWith(startPath.isEmpty() ? QStringList() : QStringList{startPath});
}

void WindowFixture::StartWith(const QStringList& startPaths)
{
    MainWindowOptions options;
    options.settingsFile = m_settingsPath;
    options.notifier = &notifier;
    // A null pointer lets the window use its own dialogs.
    options.dialogs = m_realDialogs ? nullptr : &dialogs;
    m_window = std::make_unique<CPellucorDlg>(options);
    m_window->Start(startPaths);
    m_window->activateWindow();
    // The window is made active and waited for so that Press reaches its focus widget. A timeout
    // records a failure without ending the test.
    QApplication::setActiveWindow(m_window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

void WindowFixture::Click(const QString& buttonText)
{
    // Only the first visible button with exactly this text is clicked, so a hidden button with the
    // same text is passed over.
    for (QPushButton* button : m_window->findChildren<QPushButton*>()) {
        if (button->text() == buttonText && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << buttonText.toStdString();
}

void WindowFixture::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // With no focus widget, the key goes to the window itself.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : m_window.get(), key, modifiers);
}

CListDlg& WindowFixture::List(TagList list) const
{
    return m_window->List(list);
}

void WindowFixture::SelectRows(TagList list, const QList<int>& rows)
{
    QTableView* view = List(list).View();
    QItemSelectionModel* selection = view->selectionModel();
    // The first row is made current through the view, and the others are added as whole rows. An
    // empty `rows` leaves nothing selected.
    selection->clearSelection();
    bool first = true;
    for (int row : rows) {
        const QModelIndex index = view->model()->index(row, 0);
        if (first)
            view->setCurrentIndex(index);
        else
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        first = false;
    }
}

QString WindowFixture::Cell(TagList list, int row, int column) const
{
    const QAbstractItemModel* model = List(list).View()->model();
    // `column` indexes the model, whatever order the header shows the columns in.
    return model->index(row, column).data().toString();
}

int WindowFixture::RowCount(TagList list) const
{
    return List(list).View()->model()->rowCount();
}

int WindowFixture::RowOf(TagList list, const QString& relative) const
{
    return m_window->model.FindRowByPath(list, Path(relative));
}

bool WindowFixture::CloseBox()
{
    // QWidget::close returns false when the close event was ignored and the window stayed open.
    return m_window->close();
}

QString WindowFixture::SettingsText() const
{
    return QString::fromUtf8(ReadFile(m_settingsPath));
}

}  // namespace fixture
