/*
 * Gives screen readers a view of PictureBox and ColorLabel through a factory that Qt calls with an
 * object's class name. PictureBoxAccessible lists the box's child widgets first and its cells
 * after them. Each cell is a CellAccessible that is registered with Qt only when first asked for,
 * cached by key in cells_, and deleted with the box's interface. A cell holds just a guarded box
 * pointer and an index, so its name, rect and state are read from the box on every call, and the
 * kFocusCell child follows box->focusCell(). accessibleFocusCellMoved reports that child's moves,
 * and ColorLabelAccessible turns a focusable label into a pressable button.
 */
#include "Accessible.h"

#include "ColorLabel.h"
#include "PictureBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <map>

namespace toolkit {

namespace {

// Example: "Fish && &Chips" becomes "Fish \x01 &Chips", then "Fish \x01 Chips", then "Fish &
// Chips"; the placeholder keeps literal ampersands from being removed with the mnemonic one.
QString withoutMnemonic(QString text)
{
    // "&&" is a literal ampersand; a single one marks the mnemonic.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Cell index in reading order (row by row); the focus cell's own child uses kFocusCell.
constexpr int kFocusCell = -1;

// No QObject of its own stands behind a cell, so object() is null and its interface is reached
// only through the box's interface's child().
class CellAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CellAccessible(PictureBox* box, int index)
        : box_(box)
        , index_(index)
    { }

    // A cell can outlive its slot when the palette shrinks the grid, so validity is checked
    // against the box's current grid on every call.
    bool isValid() const override { return valid(box_.data()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return box_ ? box_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return box_ ? QAccessible::queryAccessibleInterface(box_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        const PictureBox* box = box_.data();
        if (!valid(box) || t != QAccessible::Name)
            return {};
        // The name comes from the box's own namer, so the focus-cell child's name changes whenever
        // the focus cell moves.
        return box->cellName(cellOf(*box));
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        const PictureBox* box = box_.data();
        if (!valid(box))
            return {};
        const QRect r = box->cellRect(cellOf(*box));
        // cellRect is in box coordinates; for example, a cell at (4,4) in a box whose origin is at
        // global (100,200) reports a rect starting at (104,204).
        return QRect(box->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const PictureBox* box = box_.data();
        if (!valid(box)) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.focused = box->hasFocus() && box->focusCell() == cellOf(*box);
        // Only the focus cell counts as selected, so selection follows the keyboard.
        s.selected = s.focused;
        s.invisible = !box->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        return { pressAction(), showMenuAction(), setFocusAction() };
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        PictureBox* box = box_.data();
        if (!valid(box))
            return;
        const QPoint at = cellOf(*box);
        if (name == pressAction()) {
            box->clickCell(at, Qt::LeftButton);
        } else if (name == showMenuAction()) {
            box->clickCell(at, Qt::RightButton);
        } else if (name == setFocusAction()) {
            box->setFocus(Qt::OtherFocusReason);
            box->setFocusCell(at);
        }
    }

private:
    // The box still there, with the cell among its cells (they change with the palette).
    bool valid(const PictureBox* box) const
    {
        if (box == nullptr || box->cellColumns() == 0)
            return false;
        // For example, with 8 columns and 2 rows, indices 0 to 15 are valid and 16 is not; a box
        // with no columns has no valid cell at all, not even the focus cell.
        return index_ == kFocusCell || index_ < box->cellColumns() * box->cellRows();
    }
    QPoint cellOf(const PictureBox& box) const
    {
        if (index_ == kFocusCell)
            return box.focusCell();
        // Reading order, row by row: with 8 columns, index 11 gives column 3, row 1.
        return QPoint(index_ % box.cellColumns(), index_ / box.cellColumns());
    }

    QPointer<PictureBox> box_;
    int index_;
};

class PictureBoxAccessible : public QAccessibleWidget
{
public:
    explicit PictureBoxAccessible(PictureBox* box)
        : QAccessibleWidget(box, QAccessible::Graphic)
    { }
    // These are the interfaces this object registered in child(); without deleting them they would
    // stay in Qt's registry after the box's interface is gone.
    ~PictureBoxAccessible() override
    {
        for (const auto& [index, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::Role role() const override
    {
        // One cell makes the box a button, several cells make it a list, and none (no columns)
        // leaves it a graphic.
        const int cells = box()->cellColumns() * box()->cellRows();
        if (cells == 1)
            return QAccessible::Button;
        return cells > 1 ? QAccessible::List : QAccessible::Graphic;
    }
    // The child widgets (the colour bar's swatches) come first, then the cells.
    int childCount() const override { return QAccessibleWidget::childCount() + cellCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        index -= widgets;
        if (index >= cellCount())
            return nullptr;
        // When the box does not list its cells, the one cell child is the focus cell, always
        // cached under kFocusCell.
        const int key = box()->cellsListed() ? index : kFocusCell;
        auto found = cells_.find(key);
        if (found == cells_.end()) {
            const QAccessible::Id id
                = QAccessible::registerAccessibleInterface(new CellAccessible(box(), key));
            // The Id is cached so that later calls return the same interface, which gives screen
            // readers a stable identity for each cell; cells_ is mutable because child() is const.
            found = cells_.emplace(key, id).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        // A child found in cells_ is placed after the widgets; the focus-cell key maps to position
        // 0 among the cells.
        for (const auto& [key, id] : cells_) {
            if (QAccessible::accessibleInterface(id) == child)
                return widgets + (key == kFocusCell ? 0 : key);
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* focusChild() const override
    {
        if (!box()->hasFocus() || cellCount() == 0)
            return QAccessibleWidget::focusChild();
        const QPoint cell = box()->focusCell();
        // With 8 columns, focus cell (3,1) gives child 11 after the widgets; when cells are not
        // listed, the only cell child is at 0.
        const int index = box()->cellsListed() ? cell.y() * box()->cellColumns() + cell.x() : 0;
        return child(QAccessibleWidget::childCount() + index);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // A linear hit test over every child; asking for each cell can register an interface for
        // each of them.
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (box()->cellColumns() == 0)
            return QAccessibleWidget::actionNames();
        return QStringList { pressAction(), showMenuAction() } + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        // Pressing the box acts on its current focus cell, as a key press would.
        if (box()->cellColumns() > 0 && name == pressAction())
            box()->clickCell(box()->focusCell(), Qt::LeftButton);
        else if (box()->cellColumns() > 0 && name == showMenuAction())
            box()->clickCell(box()->focusCell(), Qt::RightButton);
        else
            QAccessibleWidget::doAction(name);
    }

private:
    PictureBox* box() const { return static_cast<PictureBox*>(widget()); }
    int cellCount() const
    {
        const int cells = box()->cellColumns() * box()->cellRows();
        if (cells <= 1)
            return 0;
        return box()->cellsListed() ? cells : 1;
    }
    mutable std::map<int, QAccessible::Id> cells_;
};

class ColorLabelAccessible : public QAccessibleWidget
{
public:
    explicit ColorLabelAccessible(ColorLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    { }

    QAccessible::Role role() const override
    {
        return pressable() ? QAccessible::Button : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins; otherwise the shown text is used, without its
        // mnemonic marker.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutMnemonic(label()->text()).trimmed();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        if (!pressable())
            return QAccessibleWidget::actionNames();
        return QStringList { pressAction(), showMenuAction() } + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (pressable() && name == pressAction())
            label()->click(Qt::LeftButton);
        else if (pressable() && name == showMenuAction())
            label()->click(Qt::RightButton);
        else
            QAccessibleWidget::doAction(name);
    }

private:
    ColorLabel* label() const { return static_cast<ColorLabel*>(widget()); }
    // A label becomes a button only when it takes the focus, matching the controls that handle
    // keys as clicks.
    bool pressable() const { return widget()->focusPolicy() != Qt::NoFocus; }
};

// The keys are the class names Qt passes in; the static_cast depends on that name matching the
// object's real class.
QAccessibleInterface* makeInterface(const QString& key, QObject* object)
{
    if (key == QLatin1String("toolkit::PictureBox"))
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
    if (key == QLatin1String("toolkit::ColorLabel"))
        return new ColorLabelAccessible(static_cast<ColorLabel*>(object));
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    // The static's initializer runs once, so the factory is installed a single time even though
    // every new control calls this.
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    (void)installed;
}

void accessibleFocusCellMoved(PictureBox* box)
{
    // Without an active assistive client nothing is queried, so no interfaces are made for moves
    // nobody hears.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    QAccessibleInterface* cell = iface ? iface->focusChild() : nullptr;
    if (!cell)
        return;
    // The focus cell's own child keeps its identity while it moves: its name changes with it.
    QAccessibleEvent renamed(cell, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    // NameChanged comes first, so the reader has the new name before it announces the focus on the
    // same child.
    QAccessibleEvent focused(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
}

} // namespace toolkit
