/*
 * Filename-format page. It puts six token check boxes and an "<Ignore>" button into the base
 * page's grid, and parses stored or picked text with CFormatParse into m_format. The boxes follow
 * the text: EditTextChanged ticks each one whose token appears anywhere in the text. A user's
 * toggle inserts the token at the caret or removes its first occurrence. Either edit changes the
 * text again and re-syncs the boxes.
 */
#include "format/CFilenamePropPage.h"

#include "format/CFormatParse.h"
#include "format/FormatTokens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The six tokens with a check box, "<Artist>" to "<Track>", and their labels.
struct TokenBox {
    QLatin1String token;
    QLatin1String label;
};
// The artist label ends in a space; the constructor trims it for the accessible name.
constexpr std::array<TokenBox, 6> kTokenBoxes{{
    {QLatin1String("<Artist>"), QLatin1String("<Artist> = *1 ")},
    {QLatin1String("<Title>"), QLatin1String("<Title> = *2")},
    {QLatin1String("<Album>"), QLatin1String("<Album> = *3")},
    {QLatin1String("<Year>"), QLatin1String("<Year> = *4")},
    {QLatin1String("<Comment>"), QLatin1String("<Comment> = *5")},
    {QLatin1String("<Track>"), QLatin1String("<Track> = *6")},
}};

}  // namespace

CFilenamePropPage::CFilenamePropPage(const QString& editText, const CParsedFormat& format,
                                     const QStringList& stored, const CFormatPreview& preview,
                                     Notifier& notifier, QWidget* parent)
    : CFormatPage(QStringLiteral("Filename"), preview, notifier, parent), m_format(format)
{
    auto* grid = static_cast<QGridLayout*>(tokenArea());
    for (int i = 0; i < int(kTokenBoxes.size()); ++i) {
        auto* box = new QCheckBox(kTokenBoxes[i].label, this);
        box->setAccessibleName(kTokenBoxes[i].label.trimmed());
        // Boxes sit in two rows over columns 0 to 2; the Ignore button takes row 0, column 3.
        grid->addWidget(box, i % 2, i / 2);
        connect(box, &QCheckBox::toggled, this, [this, i](bool checked) { OnTokenToggled(i, checked); });
        m_tokenBoxes[i] = box;
    }
    auto* ignore = MakeButton(QStringLiteral("<Ignore> = *0"), this);
    grid->addWidget(ignore, 0, 3);
    connect(ignore, &QPushButton::clicked, this, [this] { InsertAtCaret(QStringLiteral("<Ignore>")); });
    Open(editText, stored);
}

// Returns nullptr for a token without a box, such as "<Ignore>".
QCheckBox* CFilenamePropPage::tokenBox(const QString& token) const
{
    for (std::size_t i = 0; i < kTokenBoxes.size(); ++i)
        if (kTokenBoxes[i].token == token)
            return m_tokenBoxes[i];
    return nullptr;
}

bool CFilenamePropPage::ParseFormat(const QString& text)
{
    CFormatParse parse(text, m_notifier);
    if (!parse.Parse())
        return false;
    m_format = parse.format;
    return true;
}

// Used when the last stored format is deleted: the page's format becomes a default CParsedFormat.
void CFilenamePropPage::ClearFormat() { m_format = CParsedFormat{}; }

PreviewText CFilenamePropPage::PreviewOf(const QString& text) const { return m_previewSource.OfNameFormat(text); }

QList<CFormatPage::Shorthand> CFilenamePropPage::Shorthands() const
{
    return ShorthandsOf({tokenIgnore, tokenArtist, tokenTitle, tokenAlbum, tokenYear, tokenComment, tokenTrack});
}

void CFilenamePropPage::EditTextChanged(const QString& text)
{
    // Each box shows whether its token is in the text; showing it inserts
    // or removes nothing.
    for (std::size_t i = 0; i < kTokenBoxes.size(); ++i) {
        // Blocking keeps setChecked from emitting toggled, which would insert or remove the token
        // again.
        const QSignalBlocker block(m_tokenBoxes[i]);
        m_tokenBoxes[i]->setChecked(text.contains(kTokenBoxes[i].token));
    }
}

void CFilenamePropPage::OnTokenToggled(int index, bool checked)
{
    // The index comes from the constructor's loop, 0 to 5.
    const QString token = kTokenBoxes[index].token;
    if (checked) {
        InsertAtCaret(token);
        return;
    }
    // Commit's edit re-runs OnTextChanged, which re-syncs the boxes. If the token occurred twice,
    // one occurrence remains and the box is ticked again.
    CCaretText edited = Editing();
    edited.RemoveFirst(token);
    Commit(edited);
}
