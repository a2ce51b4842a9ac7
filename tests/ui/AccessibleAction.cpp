/*
 * Test helpers that work a button the way a person would: with a real mouse click, or with the
 * accessibility action assistive tools use.
 */
#include "AccessibleAction.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

namespace fixture {

void MouseClick(QAbstractButton* button)
{
    // A checkbox is clicked on the indicator its style draws, so the press lands where the box
    // toggles; other buttons are clicked in their middle.
    QPoint at = button->rect().center();
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
        QStyleOptionButton option;
        option.initFrom(box);
        at = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    }
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

void AccessibleAction(QAbstractButton* button)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    // A checkable button offers the toggle action and any other button offers press.
    const QString action = button->isCheckable() ? QAccessibleActionInterface::toggleAction()
                                                 : QAccessibleActionInterface::pressAction();
    ASSERT_TRUE(actions->actionNames().contains(action)) << action.toStdString();
    // A push button's press is an animated click: it comes out a moment later.
    QPointer<QAbstractButton> guard(button);
    actions->doAction(action);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !guard || !guard->isDown(); }));
}

}  // namespace fixture
