// The About box: the icon, the version line (the project's version), the
// licence and OK, which closes it.

#include "app/CAboutDlg.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The checks run from a zero-delay timer, which fires only once exec() has started the dialog's
// event loop. Clicking OK there ends exec() with Accepted.
TEST(CAboutDlg, ShowsTheVersionAndClosesWithOk)
{
    CAboutDlg about;
    bool sawVersion = false;
    bool sawIcon = false;
    bool sawLicence = false;
    QTimer::singleShot(0, &about, [&] {
        for (const QLabel* label : about.findChildren<QLabel*>()) {
            sawVersion |= label->text() == QStringLiteral("Quorvel Version " QUORVEL_VERSION);
            // The licence label must name both the licence and the LICENSE file.
            sawLicence |= label->text().contains(QStringLiteral("GNU General Public License, version 3 or later")) &&
                          label->text().contains(QStringLiteral("LICENSE"));
            sawIcon |= label->accessibleName() == QStringLiteral("Quorvel icon");
        }
        for (QAbstractButton* button : about.findChildren<QAbstractButton*>()) {
            if (button->accessibleName() == QStringLiteral("OK"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    // exec() returns only after the timer's click has closed the dialog, so the flags are final by
    // the time they are checked.
    EXPECT_EQ(about.exec(), QDialog::Accepted);
    EXPECT_TRUE(sawVersion);
    EXPECT_TRUE(sawIcon);
    EXPECT_TRUE(sawLicence);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Quorvel"));
}

}  // namespace
