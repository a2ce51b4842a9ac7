/*
 * Builds the editor page both tag versions share: seven fields, each with a label, a control
 * chosen by the Limits (a combo for the genre, a multi-line box for a multi-line comment, a line
 * edit otherwise) and a write check box, with five action buttons beside them. A check box's
 * toggled signal enables or disables its control; SetCheck blocks that signal, so its callers set
 * the control themselves. Changes are tracked by each control's modified flag plus m_genreChanged:
 * ShowFile loads texts and clears them, and ComputeDirty folds them into m_dirty and clears them
 * again. ReadValues checks the lengths and the track number before returning the values.
 */
#include "pages/CTagPage.h"

#include "app/CommandId.h"
#include "model/Columns.h"
#include "model/Notifier.h"
#include "ops/CorrectCase.h"
#include "pages/CPageHost.h"
#include "pages/GenreCombo.h"
#include "settings/CAppSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

// FieldName indexes this array by the EditorField value, so its order must match that enum.
const char* const kFieldNames[] = {"Title", "Artist", "Album", "Year", "Comment", "Genre", "Track"};

QString FieldName(EditorField field) { return QString::fromLatin1(kFieldNames[size_t(field)]); }

QValidator* DigitsValidator(int maxDigits, QObject* parent)
{
    // maxDigits 4 gives \d{0,4}, so Year takes up to four digits, or none; zero or less allows any
    // number of digits.
    const QString pattern = maxDigits > 0 ? QStringLiteral("\\d{0,%1}").arg(maxDigits) : QStringLiteral("\\d*");
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

}  // namespace

CTagPage::CTagPage(CPageHost& host, const Limits& limits, const std::array<int, 7>& tagBoxes, QWidget* parent)
    : QWidget(parent), m_host(host), m_limits(limits)
{
    BuildFields();
    BuildLayout();
    for (EditorField field : editorFieldOrder) {
        // A nonzero entry of the saved TagBoxes, indexed by the field's value, ticks the box and
        // enables its control.
        const bool on = tagBoxes[size_t(field)] != 0;
        SetCheck(field, on);
        SetFieldEnabled(field, on);
    }
    // A page just built counts as unchanged.
    ClearChangeMarks();
}

void CTagPage::BuildFields()
{
    for (EditorField field : editorFieldOrder) {
        Field& f = m_fields[size_t(field)];
        f.label = new QLabel(FieldName(field), this);
        f.check = new QCheckBox(this);
        f.check->setAccessibleName(QStringLiteral("Write ") + FieldName(field));
        f.check->setToolTip(QStringLiteral("Write this field"));
        QWidget* control = nullptr;
        if (field == EditorField::genre) {
            m_genre = f.combo = new QComboBox(this);
            // Only an editable genre lets the user type a name; NoInsert keeps a typed text out of
            // the list of names.
            m_genre->setEditable(m_limits.editableGenre);
            if (m_limits.editableGenre)
                m_genre->setInsertPolicy(QComboBox::NoInsert);
            FillGenreCombo(*m_genre);
            // activated is emitted only for a pick by the user, not for setCurrentIndex or typed
            // text, so only a pick sets m_genreChanged.
            connect(m_genre, &QComboBox::activated, this, [this](int index) {
                GenrePicked(m_genre->itemText(index));
                m_genreChanged = true;
            });
            control = m_genre;
        } else if (field == EditorField::comment && m_limits.multiLineComment) {
            f.box = new QPlainTextEdit(this);
            // Tab moves to the next control instead of typing a tab character.
            f.box->setTabChangesFocus(true);
            f.box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            control = f.box;
        } else {
            f.line = new QLineEdit(this);
            control = f.line;
        }
        control->setAccessibleName(FieldName(field));
        f.label->setBuddy(control);
        // The field follows its check box, however it is ticked: a click, a
        // key, or a screen reader's toggle action.
        connect(f.check, &QCheckBox::toggled, this, [this, field](bool on) { SetFieldEnabled(field, on); });
    }
    // A length of zero or less sets no limit; this is applied to line edits only.
    const auto limit = [this](EditorField field, int length) {
        if (length > 0)
            m_fields[size_t(field)].line->setMaxLength(length);
    };
    for (EditorField field : {EditorField::title, EditorField::artist, EditorField::album})
        limit(field, m_limits.textLength);
    // A multi-line comment is a QPlainTextEdit, which has no maximum length, so its limit is
    // checked only in ReadValues.
    if (!m_limits.multiLineComment)
        limit(EditorField::comment, m_limits.commentLength);
    QLineEdit* year = m_fields[size_t(EditorField::year)].line;
    limit(EditorField::year, m_limits.yearLength);
    // The validator is parented to the line, so it is deleted with it.
    year->setValidator(DigitsValidator(m_limits.yearLength, year));
    if (m_limits.numericTrack) {
        QLineEdit* track = m_fields[size_t(EditorField::track)].line;
        // Three digits admit up to 999; ReadValues refuses a value above 255.
        track->setValidator(DigitsValidator(3, track));
    }
}

QPushButton* CTagPage::AddButton(const QString& text, void (CTagPage::*action)())
{
    auto* button = new QPushButton(text, this);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

void CTagPage::BuildLayout()
{
    // Label, field, check box, buttons. Fields stretch with the page's
    // width; check boxes and buttons keep their distance to the right edge;
    // nothing moves vertically. Year and Track share a line so the page
    // fits the tab area.
    auto* grid = m_grid = new QGridLayout(this);
    grid->setContentsMargins(6, 5, 6, 5);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    // Only the fields' column takes spare width.
    grid->setColumnStretch(1, 1);

    int row = 0;
    const auto addRow = [&](EditorField field, int rowSpan = 1) {
        const Field& f = m_fields[size_t(field)];
        // A field spanning several rows, as the multi-line comment does, aligns its label and
        // check box to the top.
        const Qt::Alignment vertical = rowSpan > 1 ? Qt::AlignTop : Qt::AlignVCenter;
        grid->addWidget(f.label, row, 0, rowSpan, 1, Qt::AlignLeft | vertical);
        grid->addWidget(FieldControl(field), row, 1, rowSpan, 1);
        grid->addWidget(f.check, row, 2, rowSpan, 1, vertical);
        row += rowSpan;
    };
    addRow(EditorField::title);
    addRow(EditorField::artist);
    addRow(EditorField::album);

    const Field& year = m_fields[size_t(EditorField::year)];
    const Field& track = m_fields[size_t(EditorField::track)];
    // Year and Track share one grid row: the year's line and check box, then the track's label and
    // line; the track's check box stands in the check-box column.
    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(6);
    numbers->addWidget(year.line, 1);
    numbers->addWidget(year.check);
    numbers->addSpacing(6);
    numbers->addWidget(track.label);
    numbers->addWidget(track.line, 1);
    grid->addWidget(year.label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addLayout(numbers, row, 1);
    grid->addWidget(track.check, row, 2);
    ++row;

    addRow(EditorField::genre);
    addRow(EditorField::comment, m_limits.multiLineComment ? 2 : 1);
    // The empty row below the fields takes the spare height, so the fields stay at the top.
    grid->setRowStretch(row, 1);

    const std::array<QPushButton*, 5> buttons = {
        AddButton(QStringLiteral("Case"), &CTagPage::ApplyCase),
        AddButton(QStringLiteral("Empty"), &CTagPage::ClearFields),
        AddButton(QStringLiteral("All"), &CTagPage::AllChecksOn),
        AddButton(QStringLiteral("None"), &CTagPage::AllChecksOff),
        AddButton(QStringLiteral("Invert"), &CTagPage::InvertChecks),
    };
    // The buttons stand in column 3, one per row from row 0, beside the fields.
    for (int i = 0; i < int(buttons.size()); ++i)
        grid->addWidget(buttons[i], i, 3);

    // Tab order: the fields as they stand, each followed by its check box.
    QWidget* previous = nullptr;
    // Each widget is linked after the one before it; the first only starts the chain.
    const auto chain = [&previous](QWidget* w) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    };
    // Track follows Year here, as it does on screen.
    for (EditorField field : {EditorField::title, EditorField::artist, EditorField::album, EditorField::year,
                              EditorField::track, EditorField::genre, EditorField::comment}) {
        chain(FieldControl(field));
        chain(FieldCheck(field));
    }
    for (QPushButton* button : buttons)
        chain(button);
}

// The widget goes into the next free column and spans all rows existing so far, so it stands
// beside the whole page.
void CTagPage::AddBeside(QWidget* widget)
{
    // Created after the page's own controls, it also comes last in the tab order.
    m_grid->addWidget(widget, 0, m_grid->columnCount(), m_grid->rowCount(), 1);
}

QWidget* CTagPage::FieldControl(EditorField field) const
{
    const Field& f = m_fields[size_t(field)];
    // BuildFields sets one of combo, box and line for each field, so the first one that is set is
    // the control.
    if (f.combo)
        return f.combo;
    if (f.box)
        return f.box;
    return f.line;
}

QCheckBox* CTagPage::FieldCheck(EditorField field) const { return m_fields[size_t(field)].check; }

QString CTagPage::Text(EditorField field) const
{
    const Field& f = m_fields[size_t(field)];
    if (f.combo)
        return f.combo->currentText();
    if (f.box)
        return f.box->toPlainText();
    return f.line->text();
}

void CTagPage::SetText(EditorField field, const QString& text)
{
    Field& f = m_fields[size_t(field)];
    // The genre goes through the virtual ShowGenre, so each tag version decides how a name missing
    // from the list is shown.
    if (f.combo)
        ShowGenre(text);
    else if (f.box)
        f.box->setPlainText(text);
    else
        f.line->setText(text);
}

void CTagPage::SetChangeMark(EditorField field, bool on)
{
    Field& f = m_fields[size_t(field)];
    // The genre combo gets no mark here; its change is m_genreChanged, which only a user pick
    // sets.
    if (f.box)
        f.box->document()->setModified(on);
    else if (f.line)
        f.line->setModified(on);
}

bool CTagPage::ChangeMark(EditorField field) const
{
    const Field& f = m_fields[size_t(field)];
    if (f.box)
        return f.box->document()->isModified();
    // The genre combo has no line, so its mark reads false.
    return f.line && f.line->isModified();
}

void CTagPage::ClearChangeMarks()
{
    for (EditorField field : editorFieldOrder)
        SetChangeMark(field, false);
    m_genreChanged = false;
    m_dirty = false;
}

const std::array<EditorField, 4>& CTagPage::TextFields()
{
    static const std::array<EditorField, 4> fields = {EditorField::title, EditorField::artist, EditorField::album,
                                                      EditorField::comment};
    return fields;
}

void CTagPage::SetFieldEnabled(EditorField field, bool on)
{
    FieldControl(field)->setEnabled(on);
}

void CTagPage::SetCheck(EditorField field, bool on)
{
    QCheckBox* check = FieldCheck(field);
    // With signals blocked, the toggled handler does not run, so the control's enabled state is
    // left to the caller.
    const QSignalBlocker block(check);
    check->setChecked(on);
}

void CTagPage::ShowFile(const PageTexts& texts)
{
    for (EditorField field : editorFieldOrder) {
        QString text = texts[size_t(field)];
        if (field == EditorField::track && m_limits.numericTrack)
            text = QString::number(std::clamp<long long>(LeadingNumber(text), 0, 255));
        SetText(field, text);
    }
    // Texts just loaded count as unchanged.
    ClearChangeMarks();
}

bool CTagPage::ComputeDirty()
{
    bool result = false;
    // While m_freshlyLoaded is set, the marks are dropped and the result is false; in either case
    // the marks are cleared, the flag is reset and m_dirty takes the result.
    if (!m_freshlyLoaded) {
        result = m_genreChanged;
        for (EditorField field : editorFieldOrder)
            result = ChangeMark(field) || result;
    }
    ClearChangeMarks();
    m_freshlyLoaded = false;
    m_dirty = result;
    return result;
}

// Unlike ClearChangeMarks, this leaves the fields' modified flags as they are.
void CTagPage::ClearDirty()
{
    m_dirty = false;
    m_genreChanged = false;
}

void CTagPage::ClearFields()
{
    for (EditorField field : TextFields())
        SetText(field, QString());
    SetText(EditorField::year, QString());
    // Empty sets Track to "0" on a numeric page, so the field still holds a valid number, and sets
    // the genre to "Other".
    SetText(EditorField::track, m_limits.numericTrack ? QStringLiteral("0") : QString());
    SetText(EditorField::genre, QStringLiteral("Other"));
    // Only the four text fields are marked as changed; Year, Track and genre are not.
    for (EditorField field : TextFields())
        SetChangeMark(field, true);
}

void CTagPage::SetAllChecks(bool state)
{
    for (EditorField field : editorFieldOrder) {
        // A check box disabled by SetFieldStates is skipped, and its field with it.
        if (!FieldCheck(field)->isEnabled())
            continue;
        SetFieldEnabled(field, state);
        SetCheck(field, state);
    }
}

void CTagPage::InvertChecks()
{
    for (EditorField field : editorFieldOrder) {
        if (!FieldCheck(field)->isEnabled())
            continue;
        // The new state is the inverse of the control's enabled state, and both the control and
        // the check box are set to it.
        const bool on = !FieldControl(field)->isEnabled();
        SetFieldEnabled(field, on);
        SetCheck(field, on);
    }
}

void CTagPage::ApplyCase()
{
    const CAppSettings& settings = m_host.Settings();
    // The rules are read from the settings on each click, so changed settings apply without
    // rebuilding the page.
    const CorrectCase correct(
        {settings.caseSymbols, settings.prefixWords, settings.upperWords, settings.lowerWords});
    for (EditorField field : TextFields()) {
        SetText(field, correct(Text(field)));
        // Every text field is marked as changed, even one whose case was already right.
        SetChangeMark(field, true);
    }
}

EditorValues CTagPage::Values() const
{
    EditorValues values;
    for (EditorField field : editorFieldOrder) {
        const QCheckBox* check = FieldCheck(field);
        // Each value holds the text, whether the check box is enabled and whether it is ticked.
        values[field] = {Text(field), check->isEnabled(), check->isChecked()};
    }
    return values;
}

std::optional<EditorValues> CTagPage::ReadValues()
{
    EditorValues values = Values();
    // Refusing shows the message, moves the focus to the field and ends ReadValues with no values.
    const auto refuse = [this](EditorField field, const QString& message) {
        m_host.GetNotifier().Inform(message);
        FieldControl(field)->setFocus();
        return std::nullopt;
    };
    const auto tooLong = [](int limit) {
        return QStringLiteral("Please enter no more than %1 characters.").arg(limit);
    };
    const std::pair<EditorField, int> lengths[] = {
        {EditorField::title, m_limits.textLength},     {EditorField::artist, m_limits.textLength},
        {EditorField::album, m_limits.textLength},     {EditorField::year, m_limits.yearLength},
        {EditorField::comment, m_limits.commentLength},
    };
    for (const auto& [field, limit] : lengths) {
        // Lengths are counted in QString units, and fields are checked in this order: on a
        // 30-character page a 31-character Title is refused before any other field.
        if (limit > 0 && values[field].text.size() > limit)
            return refuse(field, tooLong(limit));
    }
    if (m_limits.numericTrack) {
        QString& track = values[EditorField::track].text;
        bool ok = true;
        // An empty track reads as 0; a text that is not a whole number fails the conversion and is
        // refused.
        const int number = track.isEmpty() ? 0 : track.toInt(&ok);
        if (!ok || number < 0 || number > 255)
            return refuse(EditorField::track, QStringLiteral("Please enter an integer between 0 and 255."));
        // The stored track is normalised, so "007" becomes "7".
        track = QString::number(number);
    }
    return values;
}

void CTagPage::SetFieldStates(const EditorValues& states)
{
    for (EditorField field : editorFieldOrder) {
        const EditorFieldValue& state = states[field];
        FieldCheck(field)->setEnabled(state.enabled);
        SetCheck(field, state.checked);
        // The control follows TakesPart of the value, not the check box alone.
        SetFieldEnabled(field, state.TakesPart());
    }
}

std::array<int, 7> CTagPage::TagBoxes() const
{
    std::array<int, 7> boxes{};
    // Each entry is indexed by the field's value, as the constructor reads it back.
    for (EditorField field : editorFieldOrder)
        boxes[size_t(field)] = FieldCheck(field)->isChecked() ? 1 : 0;
    return boxes;
}

void CTagPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return or Enter that no child took runs Write Tags through the host and is not passed
        // on.
        m_host.RunCommand(CommandId::WriteTags);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CTagPage::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The page passes the focus on to its first enabled field.
    for (EditorField field : {EditorField::title, EditorField::artist, EditorField::album, EditorField::year,
                              EditorField::track, EditorField::genre, EditorField::comment}) {
        // If every field is disabled, the focus stays on the page itself.
        if (QWidget* control = FieldControl(field); control->isEnabled()) {
            control->setFocus(event->reason());
            return;
        }
    }
}
