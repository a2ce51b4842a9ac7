/*
 * Computes a command's status and percentage texts and passes them, with the bar position, to the
 * optional StatusView.
 */
#include "model/CStatusLine.h"

QString ShownLabel(QString label)
{
    // Each "&&" becomes "&", so "Tag && Rename" shows as "Tag & Rename".
    return label.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void CStatusLine::StartProgress(int total, const QString& label)
{
    progressTotal = total;
    progressLabel = label;
    progressDone = 0;
    m_statusText = QStringLiteral("Status:");
    m_percentText = QStringLiteral("0%");
    Show(0);
}

void CStatusLine::StepProgress()
{
    ++progressDone;
    m_statusText = QStringLiteral("Status: %1 %2 of %3 Files").arg(ShownLabel(progressLabel)).arg(progressDone).arg(progressTotal);
    // Finishing is tested first, so a total of 0 never reaches the division. Unsigned math rounds
    // down: 3 of 8 gives 300 / 8 = 37%.
    const bool finished = progressDone >= progressTotal;
    if (finished)
        m_percentText.clear();
    else
        m_percentText = QStringLiteral("%1%").arg(static_cast<unsigned>(progressDone) * 100u / static_cast<unsigned>(progressTotal));
    Show(finished ? 0 : progressDone);
}

void CStatusLine::ShowStatus(const QString& text)
{
    m_statusText = text;
    if (m_view)
        m_view->ShowStatusText(text);
}

void CStatusLine::ShowShownFiles(int shown, int total)
{
    ShowStatus(QStringLiteral("Status: %1 of %2 Files").arg(shown).arg(total));
}

void CStatusLine::Show(int position)
{
    if (!m_view)
        return;
    m_view->ShowProgress(position, progressTotal);
    m_view->ShowStatusText(m_statusText);
    m_view->ShowPercentText(m_percentText);
}
