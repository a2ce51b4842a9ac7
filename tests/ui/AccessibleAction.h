#pragma once
// Buttons driven as their users drive them: a mouse click, and the action a
// screen reader or voice control performs through the accessibility
// interface ("Toggle" on a check box, "Press" on a push button).

class QAbstractButton;

namespace fixture {

// A left click on the button (on a check box, on its indicator).
void MouseClick(QAbstractButton* button);
// The button's accessibility action, as an assistive tool performs it, and
// whatever it starts run to its end. Fails the test when the button offers
// no such action.
void AccessibleAction(QAbstractButton* button);

}  // namespace fixture
