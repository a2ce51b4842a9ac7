#include "app/CBusyPump.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {
constexpr int kPumpIntervalMs = 40;

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}
}  // namespace

CBusyPump::CBusyPump(std::function<void()> onEscape) : m_onEscape(std::move(onEscape)) {}

CBusyPump::~CBusyPump()
{
    if (m_running)
        QCoreApplication::instance()->removeEventFilter(this);
}

void CBusyPump::Begin()
{
    m_stop = false;
    if (!m_running)
        QCoreApplication::instance()->installEventFilter(this);
    m_running = true;
    m_sincePump.invalidate();
}

void CBusyPump::End()
{
    if (m_running)
        QCoreApplication::instance()->removeEventFilter(this);
    m_running = false;
}

bool CBusyPump::Pump()
{
    // The first pause of a run always looks at the pending events.
    if (!m_sincePump.isValid() || m_sincePump.elapsed() >= kPumpIntervalMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_sincePump.restart();
    }
    return m_stop;
}

bool CBusyPump::eventFilter(QObject* watched, QEvent* event)
{
    // A modal box the run opens (an option prompt, a message) takes its own
    // input, or the user could never answer it.
    if (!IsUserInput(event->type()) || QApplication::activeModalWidget())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        m_stop = true;
        if (m_onEscape)
            m_onEscape();
    }
    // Input events are delivered once per receiver up the parent chain;
    // all are dropped while the run goes on.
    event->accept();
    return true;
}
