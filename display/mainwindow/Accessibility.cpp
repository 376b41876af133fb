// What a screen reader finds in the window: every control named, the slots and the cells of the
// picture boxes by their colours, and the colour on show told whenever it changes.

#include "frmColorPicker.h"

#include "ColorCodes.h"
#include "ColorTables.h"
#include "ColorValue.h"
#include "modColor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <utility>

namespace {

// A colour as a screen reader says it: its name where the name list has one, else #RRGGBB.
QString colorText(std::int32_t value)
{
    const std::optional<QColor> shown = toolkit::toQColor(value);
    if (!shown)
        return {};
    const std::int32_t color = modColor::FromQRgb(shown->rgb());
    if (const int named = modColor::FindNamedColor(color); named > 0)
        return QString::fromLatin1(modColor::aNamedColors[static_cast<std::size_t>(named)].name);
    return QString::fromStdString(modColor::HexCode(color));
}

// Cells named by the colour the box shows at their centre, whatever palette is drawn there.
void nameCellsByColor(toolkit::PictureBox* box)
{
    box->setCellNamer([box](QPoint cell) {
        const QPointF at = box->cellCentre(cell);
        return colorText(box->Point(at.x(), at.y()));
    });
}

// The drop-down of a combo box is a node of its own for screen readers, focused while it is open,
// and Qt (6.4) leaves it unnamed. The combo box makes it only when it is first needed (asking for
// it would make it), so it is named once the combo box has a new child and is done making it.
class DropDownNamer : public QObject
{
public:
    DropDownNamer(QComboBox* list, QString name)
        : QObject(list)
        , list_(list)
        , name_(std::move(name))
    {
        list->installEventFilter(this);
        nameDropDown();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == list_ && event->type() == QEvent::ChildAdded)
            QMetaObject::invokeMethod(
                this, [this] { nameDropDown(); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    void nameDropDown()
    {
        if (auto* dropDown = list_->findChild<QAbstractItemView*>())
            dropDown->setAccessibleName(name_);
    }

    QComboBox* list_;
    QString name_;
};

} // namespace

void frmColorPicker::wireAccessibility()
{
    lbColor->setAccessibleName(tr("Color bar"));
    lbColor->setCellsListed(false);
    nameCellsByColor(lbColor);
    for (toolkit::PictureBox* swatch : pcSmall) {
        swatch->setAccessibleName(swatch->toolTip());
        nameCellsByColor(swatch);
    }
    pcMain->setAccessibleName(tr("Palette area"));
    nameCellsByColor(pcMain);
    pcVertical->setAccessibleName(tr("Hue strip"));
    pcVertical->setCellsListed(false);
    nameCellsByColor(pcVertical);

    // The name list is named by the entry it shows and labelled by its caption; its drop-down
    // takes the caption, which stays while it is open.
    new DropDownNamer(cbWeb, Label2->text().remove(u'&'));

    for (int i = 0; i < static_cast<int>(lbSlot.size()); ++i) {
        connect(lbSlot[i], &toolkit::ColorLabel::BackColorChanged, this, [this, i] {
            lbSlot[i]->setAccessibleName(
                tr("Slot %1: %2").arg(i + 1).arg(colorText(lbSlot[i]->backColor())));
        });
    }
    const std::array<const char*, 3> copies { QT_TR_NOOP("Copy the Long code"),
        QT_TR_NOOP("Copy the Hex code"), QT_TR_NOOP("Copy the RGB code") };
    const std::array<const char*, 3> channels { QT_TR_NOOP("Red"), QT_TR_NOOP("Green"),
        QT_TR_NOOP("Blue") };
    for (int i = 0; i < 3; ++i) {
        btCopy[i]->setAccessibleName(tr(copies[i]));
        scColor[i]->setAccessibleName(tr(channels[i]));
    }
}

void frmColorPicker::announceColor()
{
    // Qt (6.4) has no announcement of its own: the colour bar's name carries the colour, and
    // its change reaches screen readers as a name change of the bar.
    lbColor->setAccessibleName(tr("Color bar: %1").arg(colorText(lbColor->backColor())));
}
