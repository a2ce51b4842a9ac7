#include "app/MainControls.h"

#include "app/DialogUnits.h"
#include "pages/CControlPos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr int kGrowBoth = CControlPos::GrowRight | CControlPos::GrowDown;
constexpr int kDownGrowRight = CControlPos::MoveDown | CControlPos::GrowRight;
constexpr int kCorner = CControlPos::MoveRight | CControlPos::MoveDown;
constexpr int kDown = CControlPos::MoveDown;

using K = ControlKind;

QWidget* Create(const TemplateControl& item, QWidget* parent)
{
    const QString text = QString::fromUtf8(item.text);
    switch (item.kind) {
    case K::groupBox:
        return new QGroupBox(text, parent);
    case K::tabControl:
        return new QTabWidget(parent);
    case K::progressBar:
        return new QProgressBar(parent);
    case K::staticText:
        return new QLabel(text, parent);
    case K::checkBox:
        return new QCheckBox(text, parent);
    case K::pushButton:
        return new QPushButton(text, parent);
    case K::dropDownList: {
        auto* combo = new QComboBox(parent);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
        return combo;
    }
    }
    return nullptr;
}

}  // namespace

const std::vector<TemplateControl>& MainWindowControls()
{
    static const std::vector<TemplateControl> controls = {
        {idListGroup, K::groupBox, "", 3, 0, 500, 167, kGrowBoth, "File lists", CommandId::None},
        {idTabGroup, K::groupBox, "", 3, 167, 244, 136, kDownGrowRight, "Tag editor", CommandId::None},
        {idTabs, K::tabControl, "", 9, 173, 232, 125, kDownGrowRight, "Editor tabs", CommandId::None},
        {idStatusGroup, K::groupBox, "Status:", 252, 167, 251, 24, kCorner, "Status", CommandId::None},
        {idProgress, K::progressBar, "", 258, 177, 217, 9, kCorner, "Progress", CommandId::None},
        {idPercent, K::staticText, "0%", 479, 177, 19, 9, kCorner, "Percent done", CommandId::None},
        {idMpegGroup, K::groupBox, "MPEG info", 252, 192, 251, 43, kCorner, "MPEG info", CommandId::None},
        {idFormatGroup, K::groupBox, "Choose the Custom Format for Write Tags / Rename Files", 252, 237, 251, 66,
         kCorner, "Custom formats", CommandId::None},
        {idUseNameFormat, K::checkBox, "Use Filename Format", 258, 250, 82, 10, kCorner, "Use Filename Format",
         CommandId::None},
        {idFormatOptions, K::pushButton, "Format Options", 440, 247, 56, 14, kCorner, "Format Options",
         CommandId::FormatOptions},
        {idNameFormats, K::dropDownList, "", 258, 265, 238, 30, kCorner, "Filename format", CommandId::None},
        {idUseDirFormat, K::checkBox, "Use Directory Format", 258, 284, 82, 10, kCorner, "Use Directory Format",
         CommandId::None},
        {idDirFormats, K::dropDownList, "", 347, 283, 149, 57, kCorner, "Directory format", CommandId::None},
        {idRefreshButton, K::pushButton, "Refresh List", 3, 305, 50, 14, kDown, "Refresh List", CommandId::Refresh},
        {idDirectoryButton, K::pushButton, "Directory", 64, 305, 50, 14, kDown, "Directory",
         CommandId::OpenDirectory},
        {idWriteTagsButton, K::pushButton, "Write Tags", 126, 305, 50, 14, kDown, "Write Tags", CommandId::WriteTags},
        {idRenameButton, K::pushButton, "Rename Files", 188, 305, 50, 14, kDown, "Rename Files",
         CommandId::RenameFile},
        {idExitButton, K::pushButton, "Exit", 251, 305, 50, 14, kCorner, "Exit", CommandId::Exit},
        {idRemoveTagsButton, K::pushButton, "Remove Tags", 314, 305, 50, 14, kCorner, "Remove Tags",
         CommandId::RemoveTags},
        {idCleanFilenamesButton, K::pushButton, "Clean Filenames", 377, 305, 54, 14, kCorner, "Clean Filenames",
         CommandId::CleanFilenames},
        {idCreateDirectoryButton, K::pushButton, "Create Directory", 447, 305, 56, 14, kCorner, "Create Directory",
         CommandId::CreateDirectory},
    };
    return controls;
}

namespace {

// Whether the control's size counts when the units are fitted: the texts of
// buttons and check boxes, and the contents of the tab control and of the
// groups that hold a panel.
bool SizeCounts(const TemplateControl& item, const QWidget* control)
{
    return item.kind == K::pushButton || item.kind == K::checkBox || item.kind == K::tabControl
        || (item.kind == K::groupBox && control->layout());
}

// A control that stretches with the window's width gets the width it lacks
// from a wider window rather than from wider units: a wider unit widens
// every column of the template, so a tab page a hundred pixels wider would
// make the window a few hundred pixels wider.
bool GrowsRight(const TemplateControl& item)
{
    return item.anchor & CControlPos::GrowRight;
}

DialogUnits FittedUnits(const DialogUnits& units, const QHash<int, QWidget*>& controls)
{
    // Base units at least the font's, and large enough that every counted
    // control fits the place the template gives it.
    int baseX = units.BaseWidth();
    int baseY = units.BaseHeight();
    for (const TemplateControl& item : MainWindowControls()) {
        QWidget* control = controls.value(item.id);
        if (!SizeCounts(item, control))
            continue;
        const QSize needed = control->minimumSizeHint();
        if (!GrowsRight(item))
            baseX = std::max(baseX, (needed.width() * 4 + item.width - 1) / item.width);
        baseY = std::max(baseY, (needed.height() * 8 + item.height - 1) / item.height);
    }
    return DialogUnits(baseX, baseY);
}

// How many pixels wider than the template at `units` the window must be for
// every counted control that grows with its width.
int MissingWidth(const DialogUnits& units, const QHash<int, QWidget*>& controls)
{
    int missing = 0;
    for (const TemplateControl& item : MainWindowControls()) {
        QWidget* control = controls.value(item.id);
        if (!SizeCounts(item, control) || !GrowsRight(item))
            continue;
        const int given = units.Rect(item.x, item.y, item.width, item.height).width();
        missing = std::max(missing, control->minimumSizeHint().width() - given);
    }
    return missing;
}

}  // namespace

void CMainControls::Build(QWidget* client)
{
    for (const TemplateControl& item : MainWindowControls()) {
        QWidget* control = Create(item, client);
        CControlPos::SetControlId(control, item.id);
        control->setObjectName(QString::fromUtf8(item.accessibleName));
        control->setAccessibleName(QString::fromUtf8(item.accessibleName));
        m_controls.insert(item.id, control);
    }
}

void CMainControls::Place(QWidget* client, const DialogUnits& fontUnits)
{
    const DialogUnits units = FittedUnits(fontUnits, m_controls);
    const QSize drawn = units.Size(mainTemplateSize.width(), mainTemplateSize.height());
    // The width missing is spread as the anchors spread a wider window's.
    const QSize designed = drawn + QSize(MissingWidth(units, m_controls), 0);
    client->setMinimumSize(designed);
    client->resize(designed);
    for (const TemplateControl& item : MainWindowControls()) {
        QWidget* control = m_controls.value(item.id);
        QRect place = units.Rect(item.x, item.y, item.width, item.height);
        // A drop-down list's height in the template includes its open list.
        if (item.kind == K::dropDownList)
            place.setHeight(control->sizeHint().height());
        control->setGeometry(CControlPos::MovedRect(place, item.anchor, drawn, drawn, designed));
    }
}

void CMainControls::RegisterAnchors(CControlPos& layout) const
{
    for (const TemplateControl& item : MainWindowControls())
        layout.RegisterControl(Control(item.id), item.anchor);
}
