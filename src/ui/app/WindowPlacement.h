#pragma once
// The main window's placement in the settings' "Version 1.2" section: its
// show state and its normal (restored) rectangle. A stored rectangle that
// lies off every screen, wholly or so far that its title bar cannot be
// reached, is brought back onto a screen.

#include "settings/CAppSettings.h"

#include <QList>
#include <QRect>

class QWidget;

// The show states stored in "showCmd".
enum ShowCommand : int { showNormal = 1, showMinimized = 2, showMaximized = 3 };

WindowPlacement PlacementOf(const QWidget& window);
// Restores a complete placement; an incomplete one changes nothing.
// Returns whether it was restored.
bool RestorePlacement(QWidget& window, const WindowPlacement& placement);

// `wanted` as it is when enough of its top edge lies on one of `screens`
// to grab it; otherwise moved (and shrunk when needed) onto the screen
// nearest to its centre.
QRect PlaceOnScreen(const QRect& wanted, const QList<QRect>& screens);
