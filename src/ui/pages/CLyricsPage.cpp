/*
 * Wraps one unwrapped plain-text box whose document's modified flag serves as the page's change
 * mark, cleared on each load and on request.
 */
#include "pages/CLyricsPage.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

CLyricsPage::CLyricsPage(QWidget* parent) : QWidget(parent), m_box(new QPlainTextEdit(this))
{
    setAccessibleName(QStringLiteral("Lyrics editor"));
    m_box->setAccessibleName(QStringLiteral("Lyrics"));
    m_box->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_box);
}

void CLyricsPage::SetText(const QString& text)
{
    m_box->setPlainText(text);
    // Clearing the flag after loading means only the user's later edits count as a change.
    m_box->document()->setModified(false);
}

QString CLyricsPage::Text() const { return m_box->toPlainText(); }

bool CLyricsPage::IsModified() const { return m_box->document()->isModified(); }

void CLyricsPage::ClearChangeMark() { m_box->document()->setModified(false); }

void CLyricsPage::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Focus given to the page moves on into the box, with the same reason.
    m_box->setFocus(event->reason());
}
