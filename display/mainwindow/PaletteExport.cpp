// Ctrl+S: the eleven slots as a palette file for other programs, its format chosen by the name's
// suffix. The file is written whole or not at all.

#include "frmColorPicker.h"

#include "Application.h"
#include "ColorValue.h"
#include "PaletteFile.h"
#include "modColor.h"

#include <QDir>
#include <QFileDialog>
#include <QKeySequence>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>

#include <string>
#include <vector>

namespace {

struct PaletteFilter
{
    const char* filter;
    const char* suffix;
};
constexpr PaletteFilter kFilters[] = {
    { QT_TRANSLATE_NOOP("frmColorPicker", "GIMP palette (*.gpl)"), "gpl" },
    { QT_TRANSLATE_NOOP("frmColorPicker", "CSS custom properties (*.css)"), "css" },
    { QT_TRANSLATE_NOOP("frmColorPicker", "Hex list (*.hex *.txt)"), "hex" },
};

} // namespace

void frmColorPicker::wirePaletteExport()
{
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this, [this] { saveSlotsAsPalette(); });
}

std::vector<std::int32_t> frmColorPicker::slotColors() const
{
    // As the slots show them: a system colour as the colour it stands for, anything else white.
    std::vector<std::int32_t> colors;
    for (const toolkit::ColorLabel* slot : lbSlot) {
        const std::optional<QColor> shown = toolkit::toQColor(slot->backColor());
        colors.push_back(shown ? modColor::FromQRgb(shown->rgb()) : modColor::kMaxColor);
    }
    return colors;
}

void frmColorPicker::saveSlotsAsPalette()
{
    QFileDialog dialog(this, tr("Save the colour slots as a palette"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const PaletteFilter& f : kFilters)
        filters << tr(f.filter);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromLatin1(kFilters[0].suffix));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        for (const PaletteFilter& f : kFilters) {
            if (filter == tr(f.filter))
                dialog.setDefaultSuffix(QString::fromLatin1(f.suffix));
        }
    });
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(QStringLiteral("colvane-slots.gpl"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    if (!savePaletteFile(dialog.selectedFiles().constFirst(), error))
        toolkit::MsgBoxWarning(this, error);
}

bool frmColorPicker::savePaletteFile(const QString& fileName, QString& error)
{
    const std::optional<palettefile::Format> format
        = palettefile::FormatForFileName(fileName.toStdString());
    if (!format) {
        error = tr("%1: choose a name ending in .gpl (GIMP palette), .css (CSS custom "
                   "properties), .hex or .txt (hex list).")
                    .arg(QDir::toNativeSeparators(fileName));
        return false;
    }
    const std::string text = palettefile::WritePalette(slotColors(), *format);
    // QSaveFile writes a new file beside the old one and renames it over only once all is
    // written, so a full disk or a crash leaves the old file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(text.data(), static_cast<qint64>(text.size()))
            != static_cast<qint64>(text.size())
        || !file.commit()) {
        error = tr("The palette could not be saved to %1: %2")
                    .arg(QDir::toNativeSeparators(fileName), file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}
