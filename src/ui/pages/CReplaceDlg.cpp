/*
 * Collects a ReplaceRequest from a field combo, two line edits and three check boxes. Each input
 * change goes to InputChanged, which checks the request with CTextReplacer at once, shows or hides
 * the red error line, enables or disables OK, and restarts a single-shot timer. After a 150 ms
 * pause the timer runs UpdatePreview, which asks the caller's previewer for the ChangePreview, or
 * clears the view when the request has an error. Calling UpdatePreview directly stops the pending
 * timer, so that input is not previewed a second time.
 */
#include "pages/CReplaceDlg.h"

#include "pages/CChangePreviewView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A pause in the typing after which the preview is worked out again.
constexpr int kPreviewDelayMs = 150;

// Returns a check box already in its initial state, which lets the members be built in the
// initialiser list.
QCheckBox* CheckBox(const QString& text, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setChecked(checked);
    return box;
}

}  // namespace

CReplaceDlg::CReplaceDlg(const QString& scope, const ReplaceRequest& initial, Previewer preview, QWidget* parent)
    : QDialog(parent),
      m_previewer(std::move(preview)),
      m_field(new QComboBox(this)),
      m_find(new QLineEdit(initial.text.find, this)),
      m_replacement(new QLineEdit(initial.text.replacement, this)),
      m_matchCase(CheckBox(QStringLiteral("&Match case"), initial.text.matchCase, this)),
      m_wholeWords(CheckBox(QStringLiteral("&Whole words"), initial.text.wholeWords, this)),
      m_regex(CheckBox(QStringLiteral("Regular e&xpression"), initial.text.regex, this)),
      m_error(new QLabel(this)),
      m_preview(new CChangePreviewView(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      m_previewTimer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Replace"));
    // Each item's data is its EditorField value; the last item, "All Fields", holds -1, which
    // Request() turns into a request with no field.
    for (EditorField field : replaceFieldOrder)
        m_field->addItem(FieldLabel(field), int(field));
    m_field->addItem(QStringLiteral("All Fields"), -1);
    // A request without a field selects "All Fields"; a field missing from replaceFieldOrder gives
    // index -1 and leaves nothing selected.
    m_field->setCurrentIndex(m_field->findData(initial.field ? int(*initial.field) : -1));
    m_field->setAccessibleName(QStringLiteral("Field"));
    m_find->setAccessibleName(QStringLiteral("Find"));
    m_replacement->setAccessibleName(QStringLiteral("Replace with"));
    m_error->setObjectName(QStringLiteral("replaceError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: red"));
    // The error line starts hidden; InputChanged shows it only for an error while Find is not
    // empty.
    m_error->hide();
    m_buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("OK"));
    m_buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Field:"), m_field);
    form->addRow(QStringLiteral("F&ind:"), m_find);
    form->addRow(QStringLiteral("&Replace with:"), m_replacement);
    auto* options = new QHBoxLayout;
    options->addWidget(m_matchCase);
    options->addWidget(m_wholeWords);
    options->addWidget(m_regex);
    options->addStretch(1);
    form->addRow(QString(), options);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(scope, this));
    layout->addLayout(form);
    layout->addWidget(m_error);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_buttons);

    // Single-shot and restarted on each change, the timer fires once per pause: typing "abc" with
    // less than 150 ms between keys previews only "abc".
    m_previewTimer->setSingleShot(true);
    m_previewTimer->setInterval(kPreviewDelayMs);
    connect(m_previewTimer, &QTimer::timeout, this, &CReplaceDlg::UpdatePreview);
    connect(m_field, &QComboBox::currentIndexChanged, this, &CReplaceDlg::InputChanged);
    for (QLineEdit* edit : {m_find, m_replacement})
        connect(edit, &QLineEdit::textChanged, this, &CReplaceDlg::InputChanged);
    for (QCheckBox* box : {m_matchCase, m_wholeWords, m_regex})
        connect(box, &QCheckBox::toggled, this, &CReplaceDlg::InputChanged);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    resize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 120, fontMetrics().height() * 30)));
    // InputChanged sets the error line and OK and starts the timer; the direct UpdatePreview after
    // it stops that timer, so the first preview appears now and only once.
    InputChanged();
    UpdatePreview();
}

ReplaceRequest CReplaceDlg::Request() const
{
    ReplaceRequest request;
    // Data -1 ("All Fields") leaves request.field empty.
    const int field = m_field->currentData().toInt();
    if (field >= 0)
        request.field = EditorField(field);
    request.text = {m_find->text(), m_replacement->text(), m_regex->isChecked(), m_matchCase->isChecked(),
                    m_wholeWords->isChecked()};
    return request;
}

QString CReplaceDlg::ErrorText() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

void CReplaceDlg::InputChanged()
{
    // The request is checked at once; the preview waits for a pause.
    const CTextReplacer replacer(Request().text);
    const std::optional<ReplaceTextError>& error = replacer.Error();
    // An empty text to find is no fault worth a red line.
    const bool shown = error && !m_find->text().isEmpty();
    m_error->setText(shown ? error->Text() : QString());
    m_error->setVisible(shown);
    // An error still disables OK when Find is empty, even though its message is not shown.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!error);
    // Each change restarts the countdown, so the preview waits until the typing pauses.
    m_previewTimer->start();
}

void CReplaceDlg::UpdatePreview()
{
    m_previewTimer->stop();
    const ReplaceRequest request = Request();
    const CTextReplacer replacer(request.text);
    // With an error the previewer is not called: an empty Find puts the error's message in the
    // view, and any other error shows "Nothing to show" there, while the red line gives the
    // message.
    if (const auto& error = replacer.Error())
        m_preview->Clear(m_find->text().isEmpty() ? error->message : QStringLiteral("Nothing to show"));
    else
        m_preview->Show(m_previewer(request));
}
