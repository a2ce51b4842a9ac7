#pragma once
// What quorvel-cli prints: data on stdout (exact bytes), one result line per
// file, messages and usage errors on stderr, and the status line on stderr
// only when stderr is a terminal.

#include "model/CErrorStatus.h"
#include "model/CStatusLine.h"
#include "model/Notifier.h"

#include <QByteArray>
#include <QString>

namespace cli {

// Writes bytes to stdout as they are.
void WriteOut(const QByteArray& bytes);
void WriteOut(const QString& text);  // UTF-8
// One line on stderr: "quorvel-cli: <text>".
void PrintError(const QString& text);
// One file's result on stdout: "<path>\t<status text>".
void PrintFileResult(const QString& path, const CErrorStatus& status);
bool StderrIsTerminal();

}  // namespace cli

// The status line on a terminal: one line on stderr, rewritten in place.
// Draws nothing when stderr is not a terminal.
class CTerminalStatusView : public StatusView {
public:
    CTerminalStatusView();
    ~CTerminalStatusView() override;
    void ShowStatusText(const QString& text) override;
    void ShowPercentText(const QString& text) override;
    void ShowProgress(int position, int total) override;
    // Ends the line in place, so later output starts on a fresh line.
    void Finish();

private:
    void Draw();
    bool m_enabled;
    bool m_drawn = false;
    QString m_status;
    QString m_percent;
};

// Message boxes on stderr. No one can answer a question there: it is
// printed with the answer No.
class CCliNotifier : public Notifier {
public:
    explicit CCliNotifier(CTerminalStatusView* view = nullptr) : m_view(view) {}
    void Inform(const QString& text) override;
    bool Ask(const QString& text) override;

private:
    CTerminalStatusView* m_view;
};
