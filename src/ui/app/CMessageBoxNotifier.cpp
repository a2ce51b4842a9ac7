#include "app/CMessageBoxNotifier.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// The texts keep their trailing line breaks ("No items were selected!\n");
// the box shows them without the empty last line.
QString BoxText(const QString& text)
{
    QString shown = text;
    while (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    return shown;
}
}  // namespace

void CMessageBoxNotifier::Inform(const QString& text)
{
    QMessageBox::information(m_parent, QApplication::applicationDisplayName(), BoxText(text));
}

bool CMessageBoxNotifier::Ask(const QString& text)
{
    return QMessageBox::question(m_parent, QApplication::applicationDisplayName(), BoxText(text),
                                 QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}
