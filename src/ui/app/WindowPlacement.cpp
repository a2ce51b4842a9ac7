/*
 * Converts between a window's geometry and the stored placement, and brings a stored rectangle
 * back onto a screen. PlacementOf records the show state and the normal rectangle.
 * RestorePlacement rebuilds that rectangle, grows it to the window's minimum size, and passes it
 * with each screen's available geometry to PlaceOnScreen. It then sets the geometry before
 * maximizing, so un-maximizing returns to that rectangle. PlaceOnScreen keeps the rectangle when
 * its top strip can be grabbed on some screen; otherwise it shrinks the rectangle and clamps it
 * into the screen nearest its centre.
 */
#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {
// How much of the window's top strip must lie on a screen to be grabbed.
constexpr int kGrabWidth = 100;
// Half of this height, 12 pixels, must be on the screen for the strip to count.
constexpr int kGrabHeight = 24;

// How far the point lies from the screen; 0 on it.
long long DistanceSquared(const QPoint& point, const QRect& screen)
{
    // Zero while the coordinate lies between the edges; for example, x 2000 against a right edge
    // of 1919 gives 81.
    const long long dx = std::max({0, screen.left() - point.x(), point.x() - screen.right()});
    const long long dy = std::max({0, screen.top() - point.y(), point.y() - screen.bottom()});
    return dx * dx + dy * dy;
}
}  // namespace

WindowPlacement PlacementOf(const QWidget& window)
{
    WindowPlacement placement;
    placement.flags = 0;
    placement.showCmd = window.isMaximized() ? showMaximized : window.isMinimized() ? showMinimized : showNormal;
    // While maximized or minimized, geometry() is not the restored rectangle, so normalGeometry()
    // is stored instead and restoring gives back the size the user had.
    const QRect normal = window.isMaximized() || window.isMinimized() ? window.normalGeometry() : window.geometry();
    placement.x1 = normal.left();
    placement.y1 = normal.top();
    // x2 and y2 are exclusive (left plus width), one past QRect::right() and bottom().
    placement.x2 = normal.left() + normal.width();
    placement.y2 = normal.top() + normal.height();
    return placement;
}

QRect PlaceOnScreen(const QRect& wanted, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return wanted;
    const QRect grabStrip(wanted.left(), wanted.top(), wanted.width(), kGrabHeight);
    for (const QRect& screen : screens) {
        const QRect onScreen = grabStrip.intersected(screen);
        // A window narrower than 100 needs only its own width on the screen; a top above the
        // screen's top fails, because the title bar would be out of reach.
        if (onScreen.width() >= std::min(kGrabWidth, wanted.width()) && onScreen.height() >= kGrabHeight / 2
            && wanted.top() >= screen.top())
            return wanted;
    }
    // Starting at the first screen keeps the pointer valid even if every distance ties.
    const QRect* nearest = &screens.front();
    long long best = std::numeric_limits<long long>::max();
    for (const QRect& screen : screens) {
        const long long distance = DistanceSquared(wanted.center(), screen);
        if (distance < best) {
            best = distance;
            nearest = &screen;
        }
    }
    // Bounding the size first keeps each clamp's upper limit at or above its lower one. Example:
    // screen 0,0 1920x1080 and wanted 1800,-50 1000x600 gives left 920, top 0.
    QRect placed(wanted.topLeft(), wanted.size().boundedTo(nearest->size()));
    placed.moveLeft(std::clamp(placed.left(), nearest->left(), nearest->right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), nearest->top(), nearest->bottom() + 1 - placed.height()));
    return placed;
}

bool RestorePlacement(QWidget& window, const WindowPlacement& placement)
{
    if (!placement.IsComplete())
        return false;
    QRect wanted(placement.x1, placement.y1, placement.x2 - placement.x1, placement.y2 - placement.y1);
    // The size is grown before placing, so the clamps work on the size the window will really
    // take.
    wanted.setSize(wanted.size().expandedTo(window.minimumSize()));
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    window.setGeometry(PlaceOnScreen(wanted, screens));
    if (placement.showCmd == showMaximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}
