// The table's editor: a title above 2 to 12 rows and columns of cells on a
// landscape page, each cell a picture to paint above a line of text, the
// frame round the current cell, and four buttons at the right edge of the
// screen that add and take away rows and columns. Rows and cells are made
// when first needed and hidden, never destroyed, so what a row or column held
// comes back when the table grows again.
#pragma once

#include "editor/editor_window.h"
#include "kinds/table/table_document.h"

#include <QVector>
#include <array>

namespace quilla {

class TableRow;

class TableEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit TableEditor(EditorContext& ctx);

    // A cell's particles belong to row x this + column.
    static constexpr int kParticleKeyRow = 100;
    // The title's text as the window is made: a first click clears it.
    static constexpr const char* kTitlePlaceholder = "Title";
    // The right-hand panel that holds the four buttons.
    static constexpr int kButtonPanelWidth = 61;

    // A new table: the page fitted, 6 columns of 4 rows, the title placed
    // and the current cell (kept from the table before, clamped) framed.
    void newTable();
    // The table rebuilt at columns x rows (each at least 1); rows and cells
    // beyond are hidden with what they hold. The current cell is framed again.
    void resizeTable(int columns, int rows);
    void addColumn() { resizeTable(columns_ + 1, rows_); }
    void addRow() { resizeTable(columns_, rows_ + 1); }
    void removeColumn() { resizeTable(columns_ - 1, rows_); }
    void removeRow() { resizeTable(columns_, rows_ - 1); }

    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }
    TableCellPlace currentCell() const;
    const TableGeometry& geometry() const { return geometry_; }
    // The picture and text parts of a cell of the grid; nullptr outside it.
    PictureBox* cellPicture(int row, int column) const;
    TextItem* cellText(int row, int column) const;
    TextItem* titleBox() const { return title_; }

    // Makes a cell of the grid current: clamped into it, framed, its text
    // taking the keyboard focus, the table the current object.
    void makeCellCurrent(int row, int column);

    // The table as plain data (pictures included), and a table put back
    // from it at its size.
    TableDocument document() const;
    void applyDocument(const TableDocument& table);

    // The page as the screen shows it, without the current cell's frame and
    // the caret.
    QImage pagePicture();

    // A cell's picture put back by Undo and Redo: only while the cell is in
    // the grid.
    void putCellPictureBack(int row, int column, const QImage& picture);

    QVector<QWidget*> paintingSurfaces() override;
    // The particles of a cell are keyed by its place, row x 100 + column:
    // they draw into their own cell only, stop when another cell becomes
    // current, and the end of their trail goes into their own cell's step.
    static int particleKeyOfCell(TableCellPlace cell) { return cell.row * kParticleKeyRow + cell.column; }
    int particleKeyOf(const PictureBox& box) const override;
    PictureBox* particleSurface(int owner) override;
    QRect stepParticles(PaintSurface& surface) override;
    // The picture menu, copy and paste work on the current cell's picture.
    PictureBox* ownCurrentPicture() override;
    // The font window offers "All" on a cell (every cell of the grid takes
    // the font); on the title, which alone takes it, it does not.
    FontButtonRules fontButtonRules() const override;
    // The font button: on the title, its font, whatever the answer; on a
    // cell, the cell's font through the scratch box, on Yes, and with "All"
    // every cell of the grid. Neither records an undo step.
    bool runOwnFontCommand() override;
    // Bigger and smaller text of the title or the current cell: 2 points
    // more, fitted to its box (the title's box first takes 0.9 of the room
    // above the rows), or 2 points fewer, a whole number not below 8.
    void stepOwnTextSize(ObjectKind kind, int delta) override;
    // A photo into the current cell, over its drawing.
    void webcamCommand() override;
    // A felt pen chosen while some of the current cell's text is selected
    // colours the whole text.
    void feltColourChanged() override;
    // New, the font and webcam buttons and the felt pens' switch close the
    // picture menu on their press; Exit, Minimise and the text size buttons
    // leave it.
    ToolbarTidyUp toolbarTidyUp(ToolbarButton button) const override;
    // A cell's picture keeps steps of the cell's own kind.
    void recordPictureStep(PictureBox& box) override;
    void bringPictureStepUpToDate(PictureBox& box) override;
    // The keyboard gives its keys to the current cell's text.
    bool refocusOwnText() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static EditorParts parts();
    void buildRows(int columns, int rows);
    void placeTitle();
    void placeButtonPanel();
    void showButtonsWithinLimits();
    void frameCurrentCell();
    void cellPicturePress(int row, int column, QMouseEvent* event);
    void cellPictureMove(int row, int column, QMouseEvent* event);
    void cellPictureRelease(int row, int column, QMouseEvent* event);
    void recordCellStep(int row, int column);
    bool findCell(const QObject* watched, int* row, int* column, bool* text) const;
    // Row x 1000 + column of the cell whose picture is box; -1 for none.
    int cellIndexOf(const PictureBox& box) const;
    void titleClicked();
    void buttonReleased(int which);
    void giveFontToCell(int row, int column, const QFont& font, const QColor& colour);

    int columns_ = kNewTableColumns;
    int rows_ = kNewTableRows;
    TableGeometry geometry_;
    QVector<TableRow*> tableRows_;
    TextItem* title_ = nullptr;
    TextItem* scratchText_ = nullptr;  // carries a cell's font through the font window
    std::array<QWidget*, 4> frameBars_{};  // left, right, top, bottom
    QWidget* buttonPanel_ = nullptr;
    // Add a column, add a row, remove a column, remove a row.
    std::array<PictureImage*, 4> buttons_{};
    // The press that made a cell current only selects it: its move and
    // release neither paint nor record.
    bool pressOnlySelected_ = false;
};

}  // namespace quilla
