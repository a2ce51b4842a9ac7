/*
 * Puts a "Filter" label beside a one-line text box and forwards every change of the text as
 * filterChanged. An event filter on the box reports each focus gain and takes Escape before the
 * shortcuts and the window see it. Escape clears text that is present; in an empty box it emits
 * escapedEmpty instead.
 */
#include "lists/CFilterBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

CFilterBox::CFilterBox(QWidget* parent) : QWidget(parent), m_edit(new QLineEdit(this))
{
    auto* label = new QLabel(QStringLiteral("Filter"), this);
    label->setBuddy(m_edit);
    m_edit->setObjectName(QStringLiteral("Filter"));
    m_edit->setAccessibleName(QStringLiteral("Filter"));
    m_edit->setAccessibleDescription(
        QStringLiteral("Shows the files whose columns contain every word; column:text, -word excludes"));
    m_edit->setPlaceholderText(QStringLiteral("words, column:text, -word"));
    m_edit->setClearButtonEnabled(true);
    // The box's events pass through eventFilter below, which sees its focus and Escape keys.
    m_edit->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(m_edit, 1);
    // clear() on Escape also changes the text, so clearing the box sends an empty filter through
    // this signal.
    connect(m_edit, &QLineEdit::textChanged, this, &CFilterBox::filterChanged);
}

QString CFilterBox::Text() const { return m_edit->text(); }

void CFilterBox::FocusBox()
{
    // The text is selected so that typing replaces the old filter.
    m_edit->setFocus(Qt::ShortcutFocusReason);
    m_edit->selectAll();
}

bool CFilterBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::FocusIn)
        Q_EMIT focused();
    // Escape is taken before the shortcut map and the window see it.
    const bool escape = (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
                        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
    if (watched != m_edit || !escape)
        return QWidget::eventFilter(watched, event);
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        if (m_edit->text().isEmpty())
            Q_EMIT escapedEmpty();
        else
            m_edit->clear();
    }
    return true;
}
