#pragma once
// The controls of the main window's template: one table of id, kind, text,
// place in dialog units, resize anchor and accessible name, from which the
// window's controls are built and registered with the layout helper.

#include "app/CommandId.h"

#include <QHash>
#include <QSize>

#include <vector>

class CControlPos;
class DialogUnits;
class QWidget;

enum MainControlId : int {
    idListGroup = 1073,
    idTabGroup = 1012,
    idTabs = 1060,
    idStatusGroup = 1067,
    idProgress = 1045,
    idPercent = 1068,
    idMpegGroup = 1015,
    idFormatGroup = 1016,
    idUseNameFormat = 1031,
    idFormatOptions = 1033,
    idNameFormats = 1105,
    idUseDirFormat = 1034,
    idDirFormats = 1035,
    idRefreshButton = 1063,
    idDirectoryButton = 1065,
    idWriteTagsButton = 1052,
    idRenameButton = 1069,
    idExitButton = 1051,
    idRemoveTagsButton = 1062,
    idCleanFilenamesButton = 1071,
    idCreateDirectoryButton = 1070,
};

enum class ControlKind { groupBox, tabControl, progressBar, staticText, checkBox, pushButton, dropDownList };

struct TemplateControl {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, width, height;  // dialog units
    int anchor;               // CControlPos flags
    const char* accessibleName;
    CommandId command;        // a push button's command; None for the others
};

// The window's client area in dialog units.
inline constexpr QSize mainTemplateSize{507, 327};

const std::vector<TemplateControl>& MainWindowControls();

// The built controls by id.
class CMainControls {
public:
    // Builds every control of the table as a child of `client`.
    void Build(QWidget* client);
    // Places the controls by the template with `fontUnits` widened where a
    // control (or what a group or the tab control holds) needs more room,
    // and sizes `client` to the template. A control that grows with the
    // window's width and needs more room widens the template instead, by
    // the pixels it lacks, as if the window had been widened.
    void Place(QWidget* client, const DialogUnits& fontUnits);
    // Registers each control with its anchor.
    void RegisterAnchors(CControlPos& layout) const;

    QWidget* Control(int id) const { return m_controls.value(id); }
    template <class T>
    T* Get(int id) const
    {
        return static_cast<T*>(Control(id));
    }

private:
    QHash<int, QWidget*> m_controls;
};
