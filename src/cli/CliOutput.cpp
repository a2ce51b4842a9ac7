/*
 * Produces everything the program writes: stdout data and result lines as UTF-8, stderr messages
 * with the program-name prefix, and a status line redrawn in place on stderr. Each write is
 * flushed at once, which keeps stdout and stderr in order on a shared terminal. The notifier ends
 * a drawn status line before it prints, so messages never land inside it.
 */
#include "CliOutput.h"

#include <cstdio>
#include <unistd.h>

namespace cli {

void WriteOut(const QByteArray& bytes)
{
    if (!bytes.isEmpty())
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void WriteOut(const QString& text) { WriteOut(text.toUtf8()); }

void PrintError(const QString& text)
{
    const QByteArray line = (QStringLiteral("quorvel-cli: ") + text + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
}

void PrintFileResult(const QString& path, const CErrorStatus& status)
{
    WriteOut(path + QLatin1Char('\t') + status.GetText() + QLatin1Char('\n'));
}

// Checked once, when the view is constructed.
bool StderrIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace cli

CTerminalStatusView::CTerminalStatusView() : m_enabled(cli::StderrIsTerminal()) {}

CTerminalStatusView::~CTerminalStatusView() { Finish(); }

void CTerminalStatusView::ShowStatusText(const QString& text)
{
    m_status = text;
    Draw();
}

void CTerminalStatusView::ShowPercentText(const QString& text)
{
    m_percent = text;
    Draw();
}

// Only the texts are drawn; the progress counts are ignored.
void CTerminalStatusView::ShowProgress(int, int) {}

void CTerminalStatusView::Draw()
{
    if (!m_enabled)
        return;
    QString line = m_status;
    if (!m_percent.isEmpty())
        line += QLatin1Char(' ') + m_percent;
    // "\r" returns to the start of the line and ESC[K clears to its end, so a shorter text leaves
    // no tail of the previous one.
    const QByteArray bytes = (QStringLiteral("\r\x1b[K") + line).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
    m_drawn = true;
}

void CTerminalStatusView::Finish()
{
    // The newline is written only if something was drawn since the last Finish. The destructor
    // calling Finish again after RunRows therefore adds no second newline.
    if (m_enabled && m_drawn) {
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    m_drawn = false;
}

void CCliNotifier::Inform(const QString& text)
{
    if (m_view)
        m_view->Finish();
    cli::PrintError(text.trimmed());
}

bool CCliNotifier::Ask(const QString& text)
{
    if (m_view)
        m_view->Finish();
    cli::PrintError(text.trimmed() + QStringLiteral(" -> No"));
    return false;
}
