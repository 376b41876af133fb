#pragma once
// The main window: colour bar, codes, sliders, name list, slots and the palette panel.
//
// Controls are public members, as on a classic form, so that the window's own routines and its
// tests reach them by their names. Each feature lives in its own .cpp file and wires its controls
// once, in its wire...() routine, which the constructor calls.

#include "ColorLabel.h"
#include "ManagedPick.h"
#include "Notation.h"
#include "PictureBox.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class SquareFolder;
class StoreWatcher;

namespace capture {
class CaptureSession;
class SnapshotBackend;
}
namespace toolkit {
class BusyPointer;
}

class frmColorPicker : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kExpandedWidth = 9200; // twips
    static constexpr int kCollapsedWidth = 4700;
    static constexpr int kDesignWidth = 9045;
    static constexpr int kDesignHeight = 4440;

    explicit frmColorPicker(QWidget* parent = nullptr);
    ~frmColorPicker() override;

    // Startup: selected colour, swatches, centring, slots, tables, depth, palette, collapse, show.
    void Form_Load();

    // Window width in twips, kept exactly as set so that Width() == kExpandedWidth is reliable.
    int Width() const { return widthTwips_; }
    void setWidth(int twips);
    bool isExpanded() const { return widthTwips_ == kExpandedWidth; }

    // Shell
    void btPalette_Click();
    void btDialog_Click();
    void btExit_Click();
    void showAbout();

    // Colour display and entry
    void ShowColors(std::int32_t iCol);
    void SetColors(std::int16_t iType);
    void SelectAll(int Index);
    void txCol_GotFocus(int Index);
    void txCol_KeyPress(int Index, int& KeyAscii);
    void btCopy_Click(int Index);
    void lbCol_Click(int Index);
    // Every copy to the clipboard goes through here (the copy buttons and labels, the notation
    // menu and its submenu, the code boxes' own Copy and Cut), so every copied colour reaches the
    // history.
    void copyToClipboard(const QString& text);
    void scColor_Change(int Index);
    void cbWeb_Click();
    void opModify_Click(int Index);

    // Grid palettes
    void ShowPcPalette(std::int32_t lHighlight);
    void drawPcPalette(std::int32_t lHighlight);
    void ShowWebPalette(std::int32_t lHighlight);

    // Gradient square
    void ShowGradientPalette(std::int32_t lMaxColor);
    // Tests only: the square's private folder is made under the first usable of parents instead
    // of the runtime folder, then the temporary folder.
    void setTemporaryFoldersForTesting(const QStringList& parents);
    QString temporaryFolder() const; // the private folder, empty until the first square

    // Palette panel
    void opPal_Click(int Index);
    void pcMain_MouseDown(int Button, int Shift, double x, double y);
    void pcMain_MouseMove(int Button, int Shift, double x, double y);
    void pcMain_MouseUp(int Button, int Shift, double x, double y);
    void pcVertical_MouseUp(int Button, int Shift, double x, double y);

    // Gradient bar and swatches
    void ShowGradient(std::int32_t lMinCol, std::int32_t lMaxCol);
    void ArrangeSmall();
    void pcSmall_MouseDown(int Index, int Button, int Shift, double x, double y);
    void lbColor_MouseDown(int Button, int Shift, double x, double y);

    // Contrast for text
    void showContrast(std::int32_t iCol);
    void showGradientContrast(std::int32_t lMinCol, std::int32_t lMaxCol);

    // Notations: the shown colour in every notation, and a colour in any notation taken in.
    void btNotations_Click(); // pops up mnNotations under the button
    // One entry per notation of the shown colour; where a monitor profile is in effect, the value
    // the capture did not show (lbManaged's) in a submenu; then paste and type.
    void fillNotationMenu();
    QString notationText(notation::Notation notation) const; // of the shown colour
    void copyNotation(notation::Notation notation);
    // Reads text in any notation and shows it; a refused text is told in a message box and
    // changes nothing, a gamut mapping or a dropped alpha is told in a tooltip. False if refused.
    bool showColorText(const QString& text);
    void pasteColorFromClipboard();
    void typeColor();

    // Palette file: Ctrl+S asks for a name; savePaletteFile writes the slots in the format its
    // suffix names (.gpl, .css, .hex or .txt), false with error set when it cannot.
    void saveSlotsAsPalette();
    bool savePaletteFile(const QString& fileName, QString& error);
    std::vector<std::int32_t> slotColors() const; // as the slots show them

    // Colour slots: SaveSlots writes the slots this window stored and has not written yet;
    // reloadSlots shows what the store file holds now, as other runs change it.
    void GetSlots();
    void SaveSlots();
    void reloadSlots();
    void lbSlot_MouseDown(int Index, int Button, int Shift, double x, double y);

    // Colour history: every colour taken from the screen or copied, shared with other runs,
    // listed in historyMenu under the slots' caption.
    void showHistoryMenu();
    void fillHistoryMenu();
    void HistoryEntry_Click(int Index, int Shift);
    void clearHistory();
    void rememberColor(std::int32_t iCol);
    void rememberCopiedCode(const QString& text);
    QMenu* historyMenu = nullptr;

    // Screen capture
    void btPick_Click();
    void StartCapture();
    void setSnapshotBackend(std::unique_ptr<capture::SnapshotBackend> backend);
    capture::CaptureSession* captureSession() const; // the capture under way, or null
    // The screen colour under the capture's pick position, shown in the displays: the first of a
    // run of moves at once, the rest at most once per frame of the screen.
    void previewColor(std::int32_t iCol);

    // Colour management: a pick through the monitor's profile (ColorManagement.cpp). Frame1's
    // context menu holds its settings, which are kept across restarts.
    void setPickTakesSrgb(bool srgb); // false: the screen value (the default)
    bool pickTakesSrgb() const { return pickTakesSrgb_; }
    void setProfileFile(const QString& path); // empty: the desktop's profiles
    void setProfileForThisRun(const QString& path); // --profile: outranks the setting, not kept
    void chooseProfileFile();

    // Form state
    std::int32_t lCurColor = 0xFFFFFF;
    std::int16_t iColorStep = 1; // every shown or drawn colour is reduced to it: 1, 8 or 51
    bool bDragging = false;

    // Controls; the design's generic names carry their role beside them.
    QLabel* lbGetColor = nullptr;
    toolkit::PictureBox* lbColor = nullptr;
    std::array<toolkit::PictureBox*, 4> pcSmall {};
    QLabel* Label1 = nullptr; // the slots' caption "记录："
    std::array<toolkit::ColorLabel*, 11> lbSlot {};
    QGroupBox* Frame2 = nullptr; // holds the code boxes, their copy buttons and the name list
    std::array<toolkit::ColorLabel*, 3> lbCol {};
    std::array<QLineEdit*, 3> txCol {};
    std::array<QPushButton*, 3> btCopy {};
    QLabel* Label2 = nullptr; // the name list's caption "&IE 4+"
    QComboBox* cbWeb = nullptr;
    QGroupBox* Frame1 = nullptr; // holds the channel labels, the sliders and the depth options
    std::array<toolkit::ColorLabel*, 3> lbRGB {};
    std::array<QScrollBar*, 3> scColor {};
    std::array<QRadioButton*, 3> opModify {};
    QPushButton* btPick = nullptr;
    QPushButton* btDialog = nullptr;
    QPushButton* btPalette = nullptr;
    QPushButton* btExit = nullptr;
    toolkit::PictureBox* pcMain = nullptr;
    toolkit::PictureBox* pcVertical = nullptr;
    std::array<QRadioButton*, 3> opPal {};
    QLabel* lbContrast = nullptr; // [Frame2] below the name list
    QLabel* lbManaged
        = nullptr; // [Frame1] above the sliders: the value a managed pick did not take
    QAction* actPickTakesSrgb = nullptr;
    QAction* actProfileFile = nullptr;
    QAction* actDesktopProfile = nullptr;
    QPushButton* btNotations = nullptr; // below the "colour" caption, left of the colour bar
    QMenu* mnNotations = nullptr;
    QMenu* mnOtherValue = nullptr; // in mnNotations while lbManaged shows the other value

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createContrastDisplay();
    void createColorManagement();
    void wireColorManagement();
    void createNotationButton();
    void centreOnScreen();
    void wireShell();
    void wireDisplay();
    void wirePanel();
    void wireGradientBar();
    void wireSlots();
    void wireCapture();
    void wirePaletteExport();
    void wireNotations();
    std::int32_t shownColor() const; // lCurColor as the codes show it: reduced, top byte dropped
    // Adds an entry per notation of color to menu; choosing one calls copy with its notation.
    void addNotationEntries(
        QMenu* menu, std::int32_t color, const std::function<void(notation::Notation)>& copy);
    void wireKeyboard();
    void wireAccessibility();
    void wireHistory();
    void announceColor(); // the colour on show, to screen readers

    int widthTwips_ = kDesignWidth;

    // Colour display: ShowColors nests through the slider and list handlers; the grid on show
    // is drawn once, when the outermost call ends, as the last call asked for (Display.cpp).
    enum class GridRequest { None, Pc, Web };
    int showColorsDepth_ = 0;
    GridRequest gridRequest_ = GridRequest::None;
    std::int32_t gridHighlight_ = -1;
    // The grid last drawn on pcMain, and the state of pcMain it left: while pcMain still holds
    // exactly that picture, a redraw whose highlight frames no other cell is skipped (Grids.cpp).
    struct DrawnGrid
    {
        GridRequest grid = GridRequest::None;
        std::int32_t highlight = -1;
        std::vector<std::int32_t> colours;
        qint64 imageKey = 0;
        toolkit::DrawMode drawMode = toolkit::DrawMode::CopyPen;
        toolkit::ScaleMode scaleMode = toolkit::ScaleMode::Pixel;
    };
    DrawnGrid drawnGrid_;
    bool gridUnchanged(
        GridRequest grid, const std::int32_t* colours, int count, std::int32_t lHighlight) const;
    void keepDrawnGrid(
        GridRequest grid, const std::int32_t* colours, int count, std::int32_t lHighlight);

    // Colour slots: the store problem the user was last told of, empty while the store works;
    // the slots stored here that could not be written yet, by index; the watch on the file.
    QString slotStoreProblem_;
    std::map<int, std::int32_t> unsavedSlots_;
    StoreWatcher* slotWatcher_ = nullptr;
    QTimer* slotRetry_ = nullptr; // runs while unsavedSlots_ holds any
    void saveUnsavedSlots();
    void tellSlotStoreProblem(const QString& problem);

    // Colour history: the entries the menu shows, and the problem the user was last told of.
    std::vector<std::int32_t> historyShown_;
    QString historyProblem_;
    void tellHistoryProblem(const QString& problem);

    // Gradient square: the private folder its temporary bitmap goes through, under the first
    // parent folder that works (GradientPalette.cpp).
    std::unique_ptr<SquareFolder> squareFolder_;
    QStringList squareParents_; // where its folder may go, in order of preference
    int squareParent_ = 0; // index into squareParents(); it only moves on within a run
    int cleanedParent_ = -1;
    bool squareFallbackTold_ = false;
    QString squareProblem_; // the failure last told, empty after a square was drawn
    const QStringList& squareParents();
    QString drawSquareThroughFile(std::int32_t lMaxColor, QString* notice);

    // Screen capture
    void endCapture();
    void showPreview(); // the colour previewDue_ holds, now
    void flushPreview(); // what a move of this frame left to show, before the capture ends
    std::unique_ptr<capture::SnapshotBackend> snapshotBackend_;
    std::unique_ptr<capture::CaptureSession> capture_;
    std::unique_ptr<toolkit::BusyPointer> captureBusy_; // while the snapshot is taken
    std::int32_t colorBeforeCapture_ = 0xFFFFFF; // shown again when a capture is cancelled
    QTimer* previewFrame_ = nullptr; // runs for a frame after the displays were updated
    std::optional<std::int32_t> previewDue_; // a colour that waits for the frame's end

    // Colour management
    void startProfileLookup();
    void profilesFound();
    QString captureScreen() const;
    std::int32_t capturedColor(std::int32_t iCol); // what the displays show for a screen colour
    std::int32_t takenColor(std::int32_t iCol) const; // what a pick of that screen colour takes
    QString loupeNote(std::int32_t iCol) const;
    void forgetManagedNote(std::int32_t iCol);
    monitorprofile::ManagedPick managedPick_;
    bool pickTakesSrgb_ = false;
    QString profileFile_;
    QString profileForRun_;
    QString lastCaptureScreen_;
    std::int32_t managedShown_ = -1; // the colour lbManaged's note belongs to
    std::int32_t managedOther_ = -1; // the value the note shows: the one the capture did not take
};
