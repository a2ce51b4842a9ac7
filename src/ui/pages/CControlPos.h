#pragma once
// Moves and stretches a window's child controls when the window is resized,
// by a flag per control. The layout never shrinks below the window's
// designed size: a window smaller than that leaves its controls where they
// were at the designed size.

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <vector>

class CControlPos {
public:
    // Flags, combinable: MoveRight | MoveDown moves with the bottom-right
    // corner, GrowRight | GrowDown (12) stretches both ways.
    enum Flag : int {
        MoveRight = 1,  // keep the distance to the parent's right edge
        MoveDown = 2,   // keep the distance to the parent's bottom edge
        GrowRight = 4,  // stretch the width with the parent
        GrowDown = 8,   // stretch the height with the parent
    };

    CControlPos() = default;
    CControlPos(const CControlPos&) = delete;
    CControlPos& operator=(const CControlPos&) = delete;

    // Takes the parent's current size as both its designed and its last
    // laid-out size: size the parent to its design before attaching.
    void AttachParent(QWidget* parent);
    // Appends an entry; nothing happens before a parent is attached or for a
    // missing control. The id form looks the control up among the parent's
    // children by the id given to it with SetControlId.
    bool RegisterControl(QWidget* control, int flags);
    bool RegisterControl(int controlId, int flags);
    // Call from the parent's resize handling, after the parent has its new size.
    void RepositionControls();
    void Clear();

    // The new rectangle of a control with `flags` when the parent's size
    // goes from `last` to `now`, for a parent designed at `designed`.
    static QRect MovedRect(QRect rect, int flags, QSize designed, QSize last, QSize now);

    // Gives a control its numeric id (the id of its place in a window
    // template) and finds it again below `parent`.
    static void SetControlId(QWidget* control, int controlId);
    static int ControlId(const QWidget* control);
    static QWidget* FindControl(QWidget* parent, int controlId);

    QSize DesignedSize() const { return designed; }

private:
    struct Entry {
        QPointer<QWidget> control;
        int flags;
    };

    QPointer<QWidget> parent;
    QSize designed;
    QSize last;
    std::vector<Entry> entries;
};
