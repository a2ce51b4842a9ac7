/*
 * Checks that the window icon resource loads and renders at 32 by 32, and that SetDesktopIdentity
 * makes it the application icon and sets the desktop file name. The earlier icon is put back
 * afterwards, so later tests see it unchanged.
 */
#include "shell/DesktopIdentity.h"

#include <QApplication>
#include <QIcon>

#include <gtest/gtest.h>

namespace {

TEST(DesktopIdentity, WindowIconIsCompiledInAndApplied)
{
    const QIcon icon(QString::fromLatin1(kWindowIconResource));
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(32, 32).isNull());
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    const QIcon before = QApplication::windowIcon();
    SetDesktopIdentity(*app);
    EXPECT_EQ(QApplication::windowIcon().pixmap(32, 32).toImage(), icon.pixmap(32, 32).toImage());
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("quorvel"));
    QApplication::setWindowIcon(before);
}

} // namespace
