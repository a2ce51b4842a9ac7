/*
 * Directory-format page. It adds the base-folder buttons and the token insert buttons to the base
 * page's grid, then parses stored or picked text with CDirFormatParse into m_format. The "*8"
 * shorthand is expanded here, not among Shorthands(): ExpandSpecial removes it and puts the
 * current-folder marker at the front. "<Current Folder>" and "Use Folder" reach the same result by
 * taking a CCaretText from Editing(), passing it through SetBase, and writing it back with Commit,
 * which keeps the caret. "Use Folder" remembers the last folder chosen as its next start.
 */
#include "format/CDirectoryPropPage.h"

#include "format/CDirFormatParse.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QLatin1String kCurrentFolderShorthand("*8");

// The buttons that insert a text at the caret, in grid order.
struct InsertButton {
    QLatin1String label;
    QLatin1String text;
};
// Button i goes to row i % 2, column 1 + i / 2, so the seven fill columns 1 to 4 beside the two
// folder buttons in column 0.
constexpr std::array<InsertButton, 7> kInsertButtons{{
    {QLatin1String("Add /"), QLatin1String("/")},
    {QLatin1String("<Artist> = *1"), QLatin1String("<Artist>")},
    {QLatin1String("<Album> = *3"), QLatin1String("<Album>")},
    {QLatin1String("<Year> = *4"), QLatin1String("<Year>")},
    {QLatin1String("<Comment> = *5"), QLatin1String("<Comment>")},
    {QLatin1String("<Genre> = *7"), QLatin1String("<Genre>")},
    {QLatin1String("<Ignore> = *0"), QLatin1String("<Ignore>")},
}};

QString WithOneTrailingSlash(QString folder)
{
    // Example: "/music//" becomes "/music/", and "/music" also becomes "/music/".
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + QLatin1Char('/');
}

// The absolute base folder `text` starts with: the fixed text before its
// first token up to its last "/", when it starts with "/"; else empty.
QString AbsoluteBaseOf(const QString& text)
{
    if (!text.startsWith(QLatin1Char('/')))
        return {};
    // Example: "/music/rock/x<Artist>" has the lead "/music/rock/x" and gives "/music/rock/". A
    // text not starting with "/" gives an empty base, so SetBase inserts at position 0 and
    // replaces nothing.
    const QString lead = text.left(text.indexOf(QLatin1Char('<')));  // all of it when there is no token
    return lead.left(lead.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

CDirectoryPropPage::CDirectoryPropPage(const QString& editText, const CParsedDirFormat& format,
                                       const QStringList& stored, const CFormatPreview& preview,
                                       Notifier& notifier, FolderChooser chooseFolder,
                                       const QString& startFolder, QWidget* parent)
    : CFormatPage(QStringLiteral("Directory"), preview, notifier, parent),
      m_format(format),
      m_chooseFolder(std::move(chooseFolder)),
      m_lastFolder(startFolder)
{
    auto* grid = static_cast<QGridLayout*>(tokenArea());
    auto* currentFolder = MakeButton(QStringLiteral("<Current Folder> = *8"), this);
    auto* useFolder = MakeButton(QStringLiteral("Use Folder"), this);
    grid->addWidget(currentFolder, 0, 0);
    grid->addWidget(useFolder, 1, 0);
    connect(currentFolder, &QPushButton::clicked, this, &CDirectoryPropPage::UseCurrentFolder);
    connect(useFolder, &QPushButton::clicked, this, &CDirectoryPropPage::UseFolder);
    for (int i = 0; i < int(kInsertButtons.size()); ++i) {
        auto* button = MakeButton(kInsertButtons[i].label, this);
        grid->addWidget(button, i % 2, 1 + i / 2);
        const QString text = kInsertButtons[i].text;
        connect(button, &QPushButton::clicked, this, [this, text] { InsertAtCaret(text); });
    }
    Open(editText, stored);
}

bool CDirectoryPropPage::ParseFormat(const QString& text)
{
    // On a failed parse m_format keeps its last value.
    CDirFormatParse parse(text, m_notifier);
    if (!parse.Parse())
        return false;
    m_format = parse.format;
    return true;
}

// Used when the last stored format is deleted: the page's format falls back to the current-folder
// marker.
void CDirectoryPropPage::ClearFormat() { m_format = CParsedDirFormat{QString(kCurrentFolder), {}}; }

PreviewText CDirectoryPropPage::PreviewOf(const QString& text) const { return m_previewSource.OfDirFormat(text); }

QList<CFormatPage::Shorthand> CDirectoryPropPage::Shorthands() const
{
    return ShorthandsOf({tokenIgnore, tokenArtist, tokenAlbum, tokenYear, tokenComment, tokenGenre});
}

void CDirectoryPropPage::ExpandSpecial(CCaretText& text)
{
    // Only the first "*8" is taken out and replaced by the marker at the front.
    if (!text.text.contains(kCurrentFolderShorthand))
        return;
    text.RemoveFirst(kCurrentFolderShorthand);
    SetBase(kCurrentFolder, text);
}

void CDirectoryPropPage::SetBase(const QString& base, CCaretText& text)
{
    // The marker is removed first, wherever it stands, so the base never appears twice. Then the
    // absolute base at the front of what remains is replaced. Example: "/old/<Artist>" with base
    // "/new/" gives "/new/<Artist>".
    text.RemoveFirst(kCurrentFolder);
    text.Replace(0, AbsoluteBaseOf(text.text).size(), base);
}

void CDirectoryPropPage::UseCurrentFolder()
{
    CCaretText edited = Editing();
    SetBase(kCurrentFolder, edited);
    Commit(edited);
}

void CDirectoryPropPage::UseFolder()
{
    const std::optional<QString> folder = m_chooseFolder(m_lastFolder);
    // A cancelled or empty choice leaves the text and the next start folder unchanged.
    if (!folder || folder->isEmpty())
        return;
    m_lastFolder = *folder;
    CCaretText edited = Editing();
    // The slash ends the folder, so the tokens that follow form a new path level.
    SetBase(WithOneTrailingSlash(*folder), edited);
    Commit(edited);
}
