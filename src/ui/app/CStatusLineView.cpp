#include "app/CStatusLineView.h"

#include <algorithm>

void CStatusLineView::Attach(QGroupBox* box, QProgressBar* bar, QLabel* percent)
{
    m_box = box;
    m_bar = bar;
    m_percent = percent;
    m_bar->setTextVisible(false);
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
}

void CStatusLineView::ShowStatusText(const QString& text)
{
    if (!m_box)
        return;
    // A file name or label may hold "&": shown as it is, not as a mnemonic.
    QString caption = text;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    m_box->setTitle(caption);
    m_box->setAccessibleDescription(text);
}

void CStatusLineView::ShowPercentText(const QString& text)
{
    if (m_percent)
        m_percent->setText(text);
}

void CStatusLineView::ShowProgress(int position, int total)
{
    if (!m_bar)
        return;
    // A range of 0 to 0 would turn the bar into a busy indicator.
    m_bar->setRange(0, std::max(total, 1));
    m_bar->setValue(std::clamp(position, 0, std::max(total, 1)));
}
