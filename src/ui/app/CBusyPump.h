#pragma once
// Keeps the window painted and answering the desktop while a scan or a batch
// runs on the one user-interface thread: between two files the pending events
// are processed, with every user input dropped except Escape, which asks the
// run to stop, and except input to a modal box the run opens. Close requests reach the window, which stops the run too.

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class CBusyPump : public QObject {
public:
    // `onEscape` runs when Escape is pressed during a run.
    explicit CBusyPump(std::function<void()> onEscape);
    ~CBusyPump() override;

    // Marks a run; input is filtered from Begin to End.
    void Begin();
    void End();
    bool Running() const { return m_running; }

    // Between two files: processes the pending events (at most about 25
    // times a second) and returns whether the run is to stop.
    bool Pump();
    void RequestStop() { m_stop = true; }
    bool StopRequested() const { return m_stop; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onEscape;
    QElapsedTimer m_sincePump;
    bool m_running = false;
    bool m_stop = false;
};

// Begin and End of a run as a scope.
class CBusyScope {
public:
    explicit CBusyScope(CBusyPump& pump) : m_pump(pump) { m_pump.Begin(); }
    ~CBusyScope() { m_pump.End(); }
    CBusyScope(const CBusyScope&) = delete;
    CBusyScope& operator=(const CBusyScope&) = delete;

private:
    CBusyPump& m_pump;
};
