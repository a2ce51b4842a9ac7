#include "app/CBusyPump.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with one button, shown, and a count of its clicks.
struct ButtonWindow {
    explicit ButtonWindow(bool modal)
    {
        auto* layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("Press"), &window);
        layout->addWidget(button);
        window.setModal(modal);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QDialog window;
    QPushButton* button = nullptr;
};

}  // namespace

TEST(CBusyPump, DropsInputDuringARunButEscapeStopsIt)
{
    bool escaped = false;
    CBusyPump pump([&] { escaped = true; });
    ButtonWindow plain(false);
    QSignalSpy clicks(plain.button, &QPushButton::clicked);

    CBusyScope busy(pump);
    QTest::mouseClick(plain.button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyClick(plain.button, Qt::Key_Escape);
    EXPECT_TRUE(escaped);
    EXPECT_TRUE(pump.Pump());
}

// The Copy Tags prompt and message boxes open while a run holds the pump:
// they must still be answerable.
TEST(CBusyPump, AModalBoxOpenedDuringARunTakesItsInput)
{
    CBusyPump pump([] {});
    CBusyScope busy(pump);
    ButtonWindow prompt(true);
    ASSERT_EQ(QApplication::activeModalWidget(), &prompt.window);
    QSignalSpy clicks(prompt.button, &QPushButton::clicked);

    QTest::mouseClick(prompt.button, Qt::LeftButton);
    QTest::keyClick(prompt.button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_FALSE(pump.StopRequested());
}
