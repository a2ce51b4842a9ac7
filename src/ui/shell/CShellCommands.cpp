/*
 * Carries out the shell commands against the settings and Notifier it was built with, reading the
 * settings at each call. Commands on a selection first go through CheckSelection, which reports an
 * empty selection and stops. Each path is then handed to the desktop, a detached process, the file
 * manager over D-Bus or the trash. DeleteFiles returns a TrashOutcome that tells the caller which
 * rows to drop or whether to reload.
 */
#include "shell/CShellCommands.h"

#include "model/Notifier.h"
#include "ops/CaseTags.h"
#include "ops/CorrectCase.h"
#include "settings/CAppSettings.h"
#include "shell/EnqueueRuns.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#ifdef QUORVEL_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#endif

namespace {

const QString kNoItemsSelected = QStringLiteral("No items were selected!\n");

void OpenFolder(const QString& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// Asks the desktop's file manager to show the folder of `path` with the file
// selected (org.freedesktop.FileManager1). Falls back to opening the folder
// when there is no session bus or the call fails.
void ShowInFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
#ifdef QUORVEL_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        // ShowItems takes a list of file URIs and a startup id, and the id is left empty.
        call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
        // Asynchronous, so a file manager that has to start first never
        // blocks the window.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        // The folder is captured by value because ShowInFolder has returned before the reply
        // arrives.
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [folder](QDBusPendingCallWatcher* w) {
            if (w->isError())
                OpenFolder(folder);
            // The watcher is freed after either outcome, so one watcher lives for each pending
            // call.
            w->deleteLater();
        });
        return;
    }
#endif
    OpenFolder(folder);
}

} // namespace

CShellCommands::CShellCommands(const CAppSettings& settings, Notifier& notifier)
    : m_settings(settings), m_notifier(notifier)
{
}

bool CShellCommands::CheckSelection(const QStringList& paths) const
{
    if (paths.isEmpty())
        m_notifier.Inform(kNoItemsSelected);
    return !paths.isEmpty();
}

void CShellCommands::Play(const QString& path) const
{
    if (!path.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void CShellCommands::Enqueue(const QStringList& paths) const
{
    if (!CheckSelection(paths))
        return;
    // Each run is started detached and its result is not checked, so a player that cannot start
    // leaves no message.
    for (const ProcessRun& run : EnqueueRuns(m_settings.enqueueCommand, paths))
        QProcess::startDetached(run.program, run.arguments);
}

void CShellCommands::OpenFileLocation(const QStringList& paths) const
{
    if (!CheckSelection(paths))
        return;
    for (const QString& path : paths) {
        if (!path.isEmpty())
            ShowInFolder(path);
    }
}

void CShellCommands::Lookup(LookupKind kind, const std::optional<QString>& firstSelectedText) const
{
    // No selected row at all is reported. A selected row with an empty text is not reported and
    // opens nothing.
    if (!firstSelectedText) {
        m_notifier.Inform(kNoItemsSelected);
        return;
    }
    if (firstSelectedText->isEmpty())
        return;
    // The text is case corrected with the case settings before it goes into the query.
    const QString corrected = CorrectCase(CaseSettingsOf(m_settings))(*firstSelectedText);
    const QUrl url = LookupUrl(m_settings.lookupBaseAddress, LookupQuery(kind, corrected));
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

bool CShellCommands::HasHomePage() const
{
    return !m_settings.homePage.trimmed().isEmpty();
}

void CShellCommands::ViewHomePage() const
{
    const QUrl url(m_settings.homePage.trimmed(), QUrl::StrictMode);
    // Requiring an absolute address means a home page without a scheme, such as a bare host name,
    // opens nothing.
    if (url.isValid() && !url.isRelative())
        QDesktopServices::openUrl(url);
}

QString CShellCommands::UserGuidePath(const QString& programDir)
{
    const QDir dir(programDir);
    // The installed layout is tried first: programDir /usr/bin gives
    // /usr/share/doc/quorvel/user-guide.html. The build tree's doc/user-guide.html is used only
    // when that file is absent.
    for (const QString& candidate : {QStringLiteral("../share/doc/quorvel/user-guide.html"),
                                     QStringLiteral("doc/user-guide.html")}) {
        const QString path = QDir::cleanPath(dir.absoluteFilePath(candidate));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void CShellCommands::Help(const QString& programDir) const
{
    const QString path = UserGuidePath(programDir);
    if (path.isEmpty())
        m_notifier.Inform(QStringLiteral("The user guide cannot be found. An installed Quorvel keeps it in\n"
                                         "share/doc/quorvel/user-guide.html beside its bin folder."));
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

TrashOutcome CShellCommands::DeleteFiles(const QStringList& paths) const
{
    TrashOutcome outcome;
    if (!CheckSelection(paths))
        return outcome;
    const QString question = paths.size() == 1
        ? QStringLiteral("Move \"%1\" to the trash?").arg(QFileInfo(paths.first()).fileName())
        : QStringLiteral("Move these %1 files to the trash?").arg(paths.size());
    // A No is marked as declined, so the caller reloads even though no file was touched.
    if (!m_notifier.Ask(question)) {
        outcome.declined = true;
        return outcome;
    }
    QStringList reasons;
    // Every file is tried even after one fails, and both lists keep the order asked.
    for (const QString& path : paths) {
        QFile file(path);
        if (file.moveToTrash()) {
            outcome.trashed.append(path);
        } else {
            outcome.failed.append(path);
            reasons.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        }
    }
    // All failures go out in one message, one line per file with its error text.
    if (!reasons.isEmpty())
        m_notifier.Inform(QStringLiteral("These files could not be moved to the trash:\n") + reasons.join(QLatin1Char('\n')));
    return outcome;
}
