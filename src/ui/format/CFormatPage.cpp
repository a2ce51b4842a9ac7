/*
 * Base for the filename and directory format pages. It lays out an edit box with a preview, a
 * token grid that subclasses fill, a separator picker, Store and Empty, and a stored-formats list
 * with delete, edit and move. Every edit-box change runs OnTextChanged: Shorthands() are expanded
 * through CCaretText, then ExpandSpecial, and the result is written back silently.
 * EditTextChanged, the preview and modified follow. A subclass calls Open after building its grid;
 * ParseFormat decides whether a text can be stored and holds the subclass's format.
 */
#include "format/CFormatPage.h"

#include "format/CPreviewLabel.h"
#include "format/CustomFormats.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>

// The accessible name drops the mnemonic mark ("Store &Format" becomes "Store Format"). With
// auto-default off, a focused button does not become the dialog's default.
QPushButton* MakeButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    button->setAutoDefault(false);
    return button;
}

CFormatPage::CFormatPage(const QString& kind, const CFormatPreview& preview, Notifier& notifier,
                         QWidget* parent)
    : QWidget(parent), m_previewSource(preview), m_notifier(notifier)
{
    auto* editGroup = new QGroupBox(QStringLiteral("Create/Edit %1 Format").arg(kind), this);
    m_edit = new QLineEdit(editGroup);
    m_edit->setAccessibleName(editGroup->title());
    m_preview = new CPreviewLabel(QStringLiteral("What the format does to the current file"), editGroup);
    // The grid has no parent until editLayout adopts it below; subclasses get it through
    // tokenArea() and cast it to QGridLayout.
    m_tokenArea = new QGridLayout;

    m_separators = new QComboBox(editGroup);
    m_separators->setEditable(true);
    // Typed separators are used but never added to the list.
    m_separators->setInsertPolicy(QComboBox::NoInsert);
    m_separators->addItems({QStringLiteral(" - "), QStringLiteral("("), QStringLiteral(")"),
                            QStringLiteral("{"), QStringLiteral("}")});
    m_separators->setAccessibleName(QStringLiteral("Separator"));
    m_separators->setMinimumContentsLength(5);
    m_separators->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* addSeparator = MakeButton(QStringLiteral("Add &Separator"), editGroup);
    auto* store = MakeButton(QStringLiteral("Store &Format"), editGroup);
    auto* empty = MakeButton(QStringLiteral("E&mpty"), editGroup);
    auto* commands = new QHBoxLayout;
    commands->addWidget(m_separators);
    commands->addWidget(addSeparator);
    commands->addStretch();
    commands->addWidget(store);
    commands->addWidget(empty);

    auto* editLayout = new QVBoxLayout(editGroup);
    editLayout->addWidget(m_edit);
    editLayout->addWidget(m_preview);
    editLayout->addLayout(m_tokenArea);
    editLayout->addLayout(commands);

    auto* listGroup = new QGroupBox(QStringLiteral("Stored %1 Formats").arg(kind), this);
    m_list = new QListWidget(listGroup);
    m_list->setAccessibleName(listGroup->title());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* deleteFormat = MakeButton(QStringLiteral("&Delete Format"), listGroup);
    auto* editFormat = MakeButton(QStringLiteral("&Edit Format"), listGroup);
    auto* up = MakeButton(QStringLiteral("Move &up"), listGroup);
    auto* down = MakeButton(QStringLiteral("Move D&own"), listGroup);
    auto* listButtons = new QVBoxLayout;
    for (QPushButton* button : {deleteFormat, editFormat, up, down})
        listButtons->addWidget(button);
    listButtons->addStretch();
    auto* listLayout = new QHBoxLayout(listGroup);
    listLayout->addWidget(m_list, 1);
    listLayout->addLayout(listButtons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editGroup);
    layout->addWidget(listGroup, 1);

    // Lets eventFilter turn Enter in the separator box into an insert instead of the dialog's
    // default action.
    m_separators->lineEdit()->installEventFilter(this);

    connect(m_edit, &QLineEdit::textChanged, this, &CFormatPage::OnTextChanged);
    connect(addSeparator, &QPushButton::clicked, this, [this] { InsertAtCaret(m_separators->currentText()); });
    connect(store, &QPushButton::clicked, this, &CFormatPage::StoreFormat);
    connect(empty, &QPushButton::clicked, this, &CFormatPage::EmptyEdit);
    connect(m_list, &QListWidget::currentRowChanged, this, &CFormatPage::OnEntrySelected);
    connect(deleteFormat, &QPushButton::clicked, this, &CFormatPage::DeleteFormat);
    connect(editFormat, &QPushButton::clicked, this, &CFormatPage::EditFormat);
    connect(up, &QPushButton::clicked, this, [this] { MoveEntry(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveEntry(1); });
}

QList<CFormatPage::Shorthand> CFormatPage::ShorthandsOf(std::initializer_list<FormatToken> tokens)
{
    // The token whose value is n gets "*n", so only token values 0 to 7 are valid indexes.
    static constexpr std::array<QLatin1String, 8> kShorthands{
        QLatin1String("*0"), QLatin1String("*1"), QLatin1String("*2"), QLatin1String("*3"),
        QLatin1String("*4"), QLatin1String("*5"), QLatin1String("*6"), QLatin1String("*7")};
    QList<Shorthand> shorthands;
    for (FormatToken token : tokens)
        shorthands.append({kShorthands[token], tokenNumbers[token].token});
    return shorthands;
}

QLayout* CFormatPage::tokenArea() const { return m_tokenArea; }

void CFormatPage::Open(const QString& editText, const QStringList& stored)
{
    m_list->addItems(stored);
    // Selected silently, so the stored entry is not loaded over the format handed in.
    SelectSilently(FindFormat(stored, editText));
    {
        // Opening is no change of the user's.
        const QSignalBlocker block(this);
        m_edit->setText(editText);
    }
    m_edit->setCursorPosition(int(m_edit->text().size()));
    m_edit->setFocus();
}

QString CFormatPage::EditText() const { return m_edit->text(); }

QStringList CFormatPage::StoredFormats() const
{
    QStringList formats;
    for (int i = 0; i < m_list->count(); ++i)
        formats.append(m_list->item(i)->text());
    return formats;
}

bool CFormatPage::StoreFormat()
{
    const QString text = m_edit->text();
    if (!ParseFormat(text))
        return false;
    // An existing duplicate is only selected. A new format goes to the top and counts as a change.
    int row = FindFormat(StoredFormats(), text);
    if (row < 0) {
        m_list->insertItem(0, text);
        row = 0;
        Q_EMIT modified();
    }
    SelectSilently(row);
    m_list->setFocus();
    return true;
}

void CFormatPage::RefreshPreview()
{
    m_preview->Show(PreviewOf(m_edit->text()));
}

void CFormatPage::InsertAtCaret(const QString& text)
{
    m_edit->insert(text);
    m_edit->setFocus();
}

CCaretText CFormatPage::Editing() const { return {m_edit->text(), m_edit->cursorPosition()}; }

void CFormatPage::Commit(const CCaretText& edited)
{
    // selectAll plus insert keeps the line edit's undo history, which setText would clear. It also
    // emits textChanged, so OnTextChanged runs on the committed text.
    if (edited.text != m_edit->text()) {
        m_edit->selectAll();
        m_edit->insert(edited.text);
    }
    // The caret is placed even when the text is unchanged.
    m_edit->setCursorPosition(edited.caret);
    m_edit->setFocus();
}

void CFormatPage::showEvent(QShowEvent* event)
{
    m_shown = true;
    QWidget::showEvent(event);
}

bool CFormatPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_separators->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            InsertAtCaret(m_separators->currentText());
            // Returning true consumes the key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CFormatPage::OnTextChanged()
{
    CCaretText edited = Editing();
    // Each shorthand is replaced in one pass. Example: "*1 - *2" with the caret at 7 becomes
    // "<Artist> - <Title>" with the caret at 18, still at the end.
    for (const Shorthand& s : Shorthands())
        edited.ReplaceAll(s.shorthand, s.token);
    ExpandSpecial(edited);
    if (edited.text != m_edit->text()) {
        // Blocked so writing the expanded text does not re-enter this handler; the caret is set
        // explicitly because insert leaves it after the whole text.
        const QSignalBlocker block(m_edit);
        m_edit->selectAll();
        m_edit->insert(edited.text);
        m_edit->setCursorPosition(edited.caret);
    }
    EditTextChanged(m_edit->text());
    RefreshPreview();
    Q_EMIT modified();
}

void CFormatPage::OnEntrySelected(int row)
{
    // Row is -1 when the list loses its current item.
    if (row >= 0)
        LoadEntry(row);
}

void CFormatPage::SelectSilently(int row)
{
    // A silent change of selection does not load the entry into the edit box.
    const QSignalBlocker block(m_list);
    m_list->setCurrentRow(row);
}

void CFormatPage::LoadEntry(int row)
{
    const QString text = m_list->item(row)->text();
    // setText runs OnTextChanged, which previews and emits modified. ParseFormat then makes the
    // entry the page's format, and its result is ignored.
    m_edit->setText(text);
    ParseFormat(text);
}

void CFormatPage::DeleteFormat()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    {
        const QSignalBlocker block(m_list);
        // Blocked so removing the row does not load a neighbour before the choice below.
        delete m_list->takeItem(row);
    }
    if (m_list->count() == 0) {
        m_edit->clear();
        ClearFormat();
    } else {
        // The entry above the deleted one is selected, or the new first one; deleting row 0 of 3
        // selects the new row 0.
        const int next = row > 0 ? row - 1 : 0;
        SelectSilently(next);
        LoadEntry(next);
    }
    m_list->setFocus();
    Q_EMIT modified();
}

void CFormatPage::EditFormat()
{
    const int row = m_list->currentRow();
    if (row >= 0) {
        const QSignalBlocker block(m_list);
        // The entry leaves the list while the edit box keeps its text, so that text can be
        // reworked and stored again.
        delete m_list->takeItem(row);
        m_list->setCurrentRow(-1);
        Q_EMIT modified();
    }
    m_edit->setFocus();
}

void CFormatPage::MoveEntry(int step)
{
    const int row = m_list->currentRow();
    const int count = m_list->count();
    if (row < 0 || count < 2)
        return;
    // The move wraps: moving up from row 0 of 3 gives (0 - 1 + 3) % 3 = 2, the last row.
    const int target = (row + step + count) % count;
    const QSignalBlocker block(m_list);
    m_list->insertItem(target, m_list->takeItem(row));
    m_list->setCurrentRow(target);
    Q_EMIT modified();
}

void CFormatPage::EmptyEdit()
{
    // Clearing runs OnTextChanged and emits modified, but the page's format stays as it was.
    m_edit->clear();
    m_edit->setFocus();
}
