/*
 * Gives the application its compiled-in window icon and the desktop entry name that windows are
 * matched by.
 */
#include "shell/DesktopIdentity.h"

#include <QGuiApplication>
#include <QIcon>

void SetDesktopIdentity(QGuiApplication& app)
{
    app.setWindowIcon(QIcon(QString::fromLatin1(kWindowIconResource)));
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvel"));
}
