/*
 * Runs the editor for a table page: a title above rows of cells, each cell a painting surface over
 * a text box. buildRows works out the geometry and lays out the rows, and newTable, resizeTable
 * and applyDocument go through it before makeCellCurrent frames a cell. Input arrives in
 * eventFilter, which finds the cell and passes picture presses, moves and releases to the painting
 * methods. The current cell is kept in a static that outlives the editor, so it has to be clamped
 * to each new grid. Painted cells are recorded as undo steps numbered by row and column.
 */
#include "kinds/table/table_editor.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/editor_context.h"
#include "editor/font_commands.h"
#include "editor/undo_steps.h"
#include "files/page_export.h"
#include "kinds/paper_fitting.h"
#include "page_items/font_window.h"
#include "page_items/page_widgets.h"
#include "page_items/text_fitting.h"
#include "painting/webcam_dialog.h"
#include "painting/webcam_photo.h"
#include "shell/picture_image.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCursor>
#include <algorithm>

namespace quilla {

namespace {

// The current cell is the table's from one table to the next in a run; a
// new table clamps it into its grid.
TableCellPlace& rememberedCell()
{
    static TableCellPlace cell;
    return cell;
}

// A cell's undo step names its cell as row x 1000 + column.
constexpr int kCellIndexRow = 1000;

constexpr double kCellFontPoints = 14.25;
constexpr double kTitleFontPoints = 20.25;
constexpr int kTitleHeight = 33;
constexpr int kFrameBarThickness = 2;
// The title and a cell's text take at most this many typed characters.
constexpr int kMaxTypedCharacters = kMaxTableTextCharacters;

const QColor kFrameBarColour(0, 0, 192);

// A cell picture step put back on the table, only while its cell is in the grid.
class TableCellChange : public UndoChange {
public:
    void putBack(EditorContext&, EditorWindow& window, const UndoStep& s, bool) const override
    {
        // Index 3005 splits into row 3 and column 5. The cast holds because TableEditor itself
        // registers this change for its own window.
        static_cast<TableEditor&>(window).putCellPictureBack(s.objectIndex / kCellIndexRow,
                                                             s.objectIndex % kCellIndexRow, s.picture);
    }
};

const UndoChange& tableCellChange()
{
    // The change holds no state, so one static object can serve every table editor, and the
    // reference handed to the undo handlers stays valid.
    static const TableCellChange change;
    return change;
}

// A text takes a stored style's font name, size and colour; an empty name or
// no size keeps its own.
void takeTextStyle(TextItem& text, const TableTextStyle& style)
{
    text.setFont(styledFont(text.font(), style));
    text.setTextColour(colourFromBgr(style.colour));
}

QFont cellFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kCellFontPoints);
    return font;
}

}  // namespace

// One row of the table: a picture part above a text part per column, on
// the frame colour, which shows between the cells as the grid.
class TableRow : public QWidget {
public:
    TableRow(QWidget* paper, int row) : QWidget(paper), row_(row)
    {
        setObjectName(QStringLiteral("tableRow%1").arg(row));
        setAutoFillBackground(true);
    }

    int row() const { return row_; }
    // Counts hidden cells too, so it can be larger than the table's present number of columns.
    int loadedCells() const { return static_cast<int>(pictures_.size()); }
    PictureBox* picture(int column) const { return itemAt(pictures_, column); }
    TextItem* text(int column) const { return itemAt(texts_, column); }

    // Lays the row out for columns cells of the geometry's size; cells made
    // now start empty with the first cell's font and colour.
    void layOut(int columns, const TableGeometry& g, const QColor& frameColour, QObject* watcher)
    {
        // The row's background is the grid: each cell part is inset by a pixel, and the frame
        // colour shows through the gaps.
        QPalette colours = palette();
        colours.setColor(QPalette::Window, frameColour);
        setPalette(colours);
        setGeometry(g.margin, 0, g.cellWidth * columns, g.cellHeight);
        for (int i = 0; i < columns; ++i) {
            if (i >= loadedCells())
                makeCell(i, watcher);
            PictureBox* pictureBox = pictures_[i];
            TextItem* textBox = texts_[i];
            // The new size goes in before the font is fitted, since the fit is measured against
            // the box.
            textBox->resize(g.cellWidth - 2, g.textHeight);
            adjustTextBoxFontSize(*textBox);
            // Positions are relative to the row, which itself stands at the margin, so this
            // matches TableGeometry::picturePart.
            pictureBox->setGeometry(i * g.cellWidth + 1, 1, g.cellWidth - 2, g.pictureHeight);
            textBox->move(pictureBox->x(), pictureBox->height() + 1);
            pictureBox->show();
            textBox->show();
            pictureBox->raise();
            textBox->raise();
        }
        // Surplus cells are hidden, not deleted: a column that is added again gets its old boxes
        // back, text included.
        for (int i = columns; i < loadedCells(); ++i) {
            pictures_[i]->hide();
            texts_[i]->hide();
        }
    }

private:
    void makeCell(int column, QObject* watcher)
    {
        auto* pictureBox = new PictureBox(this);
        pictureBox->setObjectName(QStringLiteral("cellPic%1_%2").arg(row_).arg(column));
        pictureBox->clearPicture();
        auto* textBox = new TextItem(this);
        textBox->setObjectName(QStringLiteral("cellText%1_%2").arg(row_).arg(column));
        textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        textBox->setTextAlignment(2);
        textBox->setCharacterLimit(kMaxTableTextCharacters);
        // The first cell of a row takes the standard font; later ones copy column 0, so a column
        // added to a restyled row fits in with it.
        if (texts_.isEmpty()) {
            textBox->setFont(cellFont());
            textBox->setTextColour(Qt::black);
        } else {
            textBox->setFont(texts_[0]->font());
            textBox->setTextColour(texts_[0]->textColour());
        }
        textBox->setPlainText(QString());
        // The text shrinks a point at a time while it does not fit its part.
        QObject::connect(textBox, &QTextEdit::textChanged, textBox, [textBox] { adjustTextBoxFontSize(*textBox); });
        // A text edit gets its keys itself but its mouse presses through the viewport, so both
        // need the filter.
        pictureBox->installEventFilter(watcher);
        textBox->installEventFilter(watcher);
        textBox->viewport()->installEventFilter(watcher);
        pictures_.push_back(pictureBox);
        texts_.push_back(textBox);
    }

    int row_;
    QVector<PictureBox*> pictures_;
    QVector<TextItem*> texts_;
};

// The result feeds the base class constructor, before this class's members exist, so nothing here
// may depend on the editor's state.
EditorParts TableEditor::parts()
{
    EditorParts parts;
    // The table's own controls stand along the right edge, so its cord hangs further in.
    parts.pullStringInset = 63;
    parts.pictureTarget = EditorParts::PictureTarget::OwnCurrent;
    parts.copiesWhateverIsCurrent = true;
    return parts;
}

// No rows are made here. newTable builds them and also places the title and the button panel,
// which applyDocument does not do.
TableEditor::TableEditor(EditorContext& ctx)
    : EditorWindow(ctx, EditorType::Table, parts(), {{UndoKind::TableCell, tableCellChange()}})
{
    paper->installEventFilter(this);

    title_ = new TextItem(paper);
    title_->setObjectName(QStringLiteral("titleTextBox"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSizeF(kTitleFontPoints);
    titleFont.setUnderline(true);
    title_->setFont(titleFont);
    title_->setTextAlignment(2);
    title_->setCharacterLimit(kMaxTableTextCharacters);
    title_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    title_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    title_->setPlainText(QString::fromLatin1(kTitlePlaceholder));
    title_->installEventFilter(this);
    title_->viewport()->installEventFilter(this);
    connect(title_, &QTextEdit::textChanged, this, [this] { adjustTextBoxFontSize(*title_); });

    // The font window works on this hidden copy of a cell's text, so a cancelled choice leaves the
    // cell untouched.
    scratchText_ = new TextItem(this);
    scratchText_->setObjectName(QStringLiteral("dumText"));
    scratchText_->setFont(cellFont());
    scratchText_->hide();

    // Left, right, top, bottom: frameCurrentCell sets the bars by these positions.
    static const char* const barNames[] = {"selTBL", "selTBR", "selTBT", "selTBB"};
    for (std::size_t i = 0; i < frameBars_.size(); ++i) {
        auto* bar = new QWidget(paper);
        bar->setObjectName(QString::fromLatin1(barNames[i]));
        bar->setAutoFillBackground(true);
        QPalette colours = bar->palette();
        colours.setColor(QPalette::Window, kFrameBarColour);
        bar->setPalette(colours);
        // The bars lie over the edges of cells, so presses have to pass through them to what is
        // underneath.
        bar->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->hide();
        frameBars_[i] = bar;
    }

    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("OpsMenu"));
    fillBackground(*buttonPanel_, QColor(192, 192, 192));
    buttonPanel_->hide();
    // The position in this list is the button's number in showButtonsWithinLimits and
    // buttonReleased, so all three must keep one order.
    static const char* const buttonNames[] = {"addColBut", "addRowBut", "remColBut", "remRowBut"};
    static const char* const buttonArt[] = {"table_add_column", "table_add_row", "table_remove_column",
                                            "table_remove_row"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new PictureImage(buttonPanel_);
        button->setObjectName(QString::fromLatin1(buttonNames[i]));
        button->setPicture(ctx.art.picture(QString::fromLatin1(buttonArt[i]), QSize(37, 37)));
        button->setGeometry(8, 8 + 52 * i, 37, 37);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &PictureImage::pressed, this, [this, button] { ctx_.pressed.pressButton(*button); });
        connect(button, &PictureImage::released, this, [this, i] { buttonReleased(i); });
        buttons_[static_cast<std::size_t>(i)] = button;
    }
}

void TableEditor::newTable()
{
    // The paper comes first, because the geometry, the title and the undo store are all sized from
    // it.
    fitPaperToWindow(ctx_, *this, 297, 210);
    buildRows(kNewTableColumns, kNewTableRows);
    placeTitle();
    placeButtonPanel();
    // This follows buildRows because the store is sized for one cell's picture part, taken from
    // the geometry just worked out.
    ctx_.undo.resetUndo(UndoStore::sizeForPicture(
        QSize(geometry_.cellWidth, geometry_.pictureHeight), QSize(ctx_.program.screenWidthPx, ctx_.program.screenHeightPx)));
    updateUndoButtons(ctx_, *this);
    // The cell of the previous table may lie outside this one: row 9, column 3 becomes row 3,
    // column 3 in a new table of 4 rows.
    const TableCellPlace kept = rememberedCell();
    makeCellCurrent(kept.row, kept.column);
}

void TableEditor::resizeTable(int columns, int rows)
{
    buildRows(columns, rows);
    // The current cell may just have gone. With column 5 current, going from 6 columns to 5 makes
    // column 4 current.
    const TableCellPlace cell = currentCell();
    makeCellCurrent(cell.row, cell.column);
}

void TableEditor::buildRows(int columns, int rows)
{
    columns_ = std::max(1, columns);
    rows_ = std::max(1, rows);
    geometry_ = tableGeometry(paper->size(), columns_, rows_);
    const QColor frameColour = ctx_.settings.frameColour();
    for (int r = 0; r < rows_; ++r) {
        // Rows are kept when the table shrinks and used again when it grows, so a row's place in
        // the list stays its row number.
        if (r >= tableRows_.size())
            tableRows_.push_back(new TableRow(paper, r));
        TableRow* row = tableRows_[r];
        row->layOut(columns_, geometry_, frameColour, this);
        // This must follow layOut, which sets the row's y to 0.
        row->move(geometry_.margin, geometry_.top + r * geometry_.cellHeight);
        row->show();
    }
    for (int r = rows_; r < tableRows_.size(); ++r)
        tableRows_[r]->hide();
    showButtonsWithinLimits();
}

void TableEditor::placeTitle()
{
    title_->setGeometry(paper->width() / 4, geometry_.margin, paper->width() / 2, kTitleHeight);
    title_->show();
}

void TableEditor::placeButtonPanel()
{
    const int top = titleBarHeight();
    buttonPanel_->setGeometry(ctx_.program.screenWidthPx - kButtonPanelWidth, top, kButtonPanelWidth,
                              ctx_.program.screenHeightPx - top);
    buttonPanel_->show();
    buttonPanel_->raise();
    // The logo corner stands left of the panel.
    logoPicture->move(buttonPanel_->x() - logoPicture->width() - 4, logoPicture->y());
    programNameLabel->move(logoPicture->x() - programNameLabel->width() - 4, programNameLabel->y());
}

void TableEditor::showButtonsWithinLimits()
{
    buttons_[2]->setVisible(columns_ > kMinTableSide);
    buttons_[3]->setVisible(rows_ > kMinTableSide);
    buttons_[0]->setVisible(columns_ < kMaxTableSide);
    buttons_[1]->setVisible(rows_ < kMaxTableSide);
}

TableCellPlace TableEditor::currentCell() const { return rememberedCell(); }

PictureBox* TableEditor::cellPicture(int row, int column) const
{
    // The test is against the present grid, not against the widgets that exist, so a hidden cell
    // gives null just as a place outside the table does.
    if (row < 0 || row >= rows_ || row >= tableRows_.size() || column < 0 || column >= columns_)
        return nullptr;
    return tableRows_[row]->picture(column);
}

TextItem* TableEditor::cellText(int row, int column) const
{
    if (row < 0 || row >= rows_ || row >= tableRows_.size() || column < 0 || column >= columns_)
        return nullptr;
    return tableRows_[row]->text(column);
}

void TableEditor::makeCellCurrent(int row, int column)
{
    // buildRows keeps both counts at 1 or more, which std::clamp needs: its upper bound must not
    // be below its lower one.
    row = std::clamp(row, 0, rows_ - 1);
    column = std::clamp(column, 0, columns_ - 1);
    rememberedCell() = {row, column};
    frameCurrentCell();
    if (TextItem* text = cellText(row, column); text && tableRows_[row]->isVisible())
        text->setFocus();
    ctx_.page.currentKind = ObjectKind::Table;
}

void TableEditor::frameCurrentCell()
{
    const TableCellPlace cell = currentCell();
    const QRect r = geometry_.cellRect(cell.row, cell.column);
    // The bars straddle the cell's edges. For a cell with left 100 and width 155 the left bar
    // covers 99 and 100, and the right one 254 and 255, the second being the next cell's first
    // pixel.
    const int left = r.left() - 1, top = r.top() - 1;
    frameBars_[0]->setGeometry(left, top, kFrameBarThickness, geometry_.cellHeight + 2);
    frameBars_[1]->setGeometry(left + geometry_.cellWidth, top, kFrameBarThickness, geometry_.cellHeight + 2);
    frameBars_[2]->setGeometry(left, top, geometry_.cellWidth + 2, kFrameBarThickness);
    frameBars_[3]->setGeometry(left, top + geometry_.cellHeight, geometry_.cellWidth + 2, kFrameBarThickness);
    for (QWidget* bar : frameBars_) {
        bar->show();
        // Rows created later are stacked above the bars, so these are raised each time.
        bar->raise();
    }
}

TableDocument TableEditor::document() const
{
    TableDocument table;
    table.rows = rows_;
    table.columns = columns_;
    table.title = title_->toPlainText();
    table.titleStyle = {title_->font().family(), title_->font().pointSizeF(), bgrFromColour(title_->textColour())};
    // Row by row, so that each cell lands at row x columns + column, where TableDocument::cell
    // looks for it.
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            TableDocument::Cell cell;
            const TextItem* text = cellText(r, c);
            cell.text = text->toPlainText();
            cell.style = {text->font().family(), text->font().pointSizeF(), bgrFromColour(text->textColour())};
            cell.picture = cellPicture(r, c)->image().copy(0, 0, geometry_.cellWidth - 2, geometry_.pictureHeight);
            table.cells.push_back(cell);
        }
    }
    return table;
}

void TableEditor::applyDocument(const TableDocument& table)
{
    buildRows(table.columns, table.rows);
    title_->setPlainText(table.title);
    takeTextStyle(*title_, table.titleStyle);
    for (int r = 0; r < table.rows; ++r) {
        for (int c = 0; c < table.columns; ++c) {
            // The document's own column count gives the index: with 6 columns, row 2, column 3 is
            // 15. A list that is too short ends the row here, and later cells keep what they had.
            const int at = r * table.columns + c;
            if (at >= table.cells.size())
                break;
            const TableDocument::Cell& cell = table.cells[at];
            TextItem* text = cellText(r, c);
            text->setPlainText(cell.text);
            takeTextStyle(*text, cell.style);
            // Setting the text already ran a fit, but with the old font; the stored style may need
            // another.
            adjustTextBoxFontSize(*text);
            if (!cell.picture.isNull())
                cellPicture(r, c)->setImage(cell.picture);
        }
    }
    makeCellCurrent(0, 0);
}

QImage TableEditor::pagePicture()
{
    HiddenForPicture aids;
    for (QWidget* bar : frameBars_)
        aids.hide(bar);
    // Moving the focus to the paper sends FocusOut to a cell text that had it, and eventFilter
    // then drops its selection, so none is in the picture.
    paper->setFocus();
    return paper->grab().toImage();
}

void TableEditor::putCellPictureBack(int row, int column, const QImage& picture)
{
    putPictureBack(cellPicture(row, column), picture);
}

QVector<QWidget*> TableEditor::paintingSurfaces()
{
    QVector<QWidget*> surfaces = EditorWindow::paintingSurfaces();
    // Hidden rows and columns are included, since the loop goes by the cells made and not by the
    // table's counts.
    for (TableRow* row : tableRows_)
        for (int c = 0; c < row->loadedCells(); ++c)
            surfaces.push_back(row->picture(c));
    return surfaces;
}

int TableEditor::particleKeyOf(const PictureBox& box) const
{
    int row = 0, column = 0;
    bool text = false;
    if (!findCell(&box, &row, &column, &text) || text)
        return -1;
    return particleKeyOfCell({row, column});
}

PictureBox* TableEditor::particleSurface(int owner)
{
    if (owner < 0)
        return nullptr;
    // The key splits back into row and column. If that cell has left the grid, cellPicture gives
    // null.
    return cellPicture(owner / kParticleKeyRow, owner % kParticleKeyRow);
}

QRect TableEditor::stepParticles(PaintSurface& surface)
{
    // Once another cell is current the spray's particles stop, drawing nothing more.
    if (ctx_.program.currentTool == toolParticleSpray)
        return ctx_.paintEngine.particles().spray().tickTableCell(surface, particleKeyOfCell(currentCell()),
                                                                 ctx_.program.toolSize);
    return ctx_.paintEngine.tickParticles(surface);
}

EditorWindow::ToolbarTidyUp TableEditor::toolbarTidyUp(ToolbarButton button) const
{
    switch (button) {
    case ToolbarButton::New:
    case ToolbarButton::Font:
    case ToolbarButton::Webcam:
    case ToolbarButton::ShowFeltPens:
        return {{TidyStep::Menu}, {}, false};
    case ToolbarButton::Open:
    case ToolbarButton::Save:
        return {{}, {TidyStep::Menu, TidyStep::Keyboard}, false};
    case ToolbarButton::Print:
    case ToolbarButton::Undo:
    case ToolbarButton::Redo:
        return {{}, {TidyStep::Menu}, false};
    default:
        return {};
    }
}

PictureBox* TableEditor::ownCurrentPicture()
{
    const TableCellPlace cell = currentCell();
    return cellPicture(cell.row, cell.column);
}

void TableEditor::giveFontToCell(int row, int column, const QFont& font, const QColor& colour)
{
    if (TextItem* text = cellText(row, column)) {
        takeFontAndColour(*text, font, colour);
        // Texts differ in length, so the shared font is fitted again for each cell.
        adjustTextBoxFontSize(*text);
    }
}

EditorWindow::FontButtonRules TableEditor::fontButtonRules() const
{
    FontButtonRules rules;
    // With the title current, runOwnFontCommand changes the title alone, so the choice of all
    // boxes is not offered.
    rules.offersAllBoxes = ctx_.page.currentKind != ObjectKind::Title;
    return rules;
}

bool TableEditor::runOwnFontCommand()
{
    if (ctx_.page.currentKind == ObjectKind::Title) {
        // Gives the title three quarters of the room above the rows, so that a larger font can
        // fit. With a margin of 34 the rows start at 102 and the title at 34, which makes 51
        // pixels.
        title_->resize(title_->width(), static_cast<int>(0.75 * (geometry_.top - title_->y())));
        openFontWindow(ctx_, *title_);
        adjustTextBoxFontSize(*title_);
        return true;
    }
    const TableCellPlace cell = currentCell();
    TextItem* text = cellText(cell.row, cell.column);
    if (!text)
        return true;
    // The copy has the cell's size, so the fit below gives the font size the cell itself could
    // show.
    scratchText_->resize(geometry_.cellWidth - 2, text->height());
    scratchText_->setPlainText(text->toPlainText());
    takeFontAndColour(*scratchText_, text->font(), text->textColour());
    if (openFontWindow(ctx_, *scratchText_) != DialogAnswer::Yes)
        return true;
    adjustTextBoxFontSize(*scratchText_);
    const QFont font = scratchText_->font();
    const QColor colour = scratchText_->textColour();
    if (ctx_.fontChoice.fontApplyToAll) {
        ctx_.sys.setBusyPointer(true);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < columns_; ++c)
                giveFontToCell(r, c, font, colour);
        ctx_.sys.setBusyPointer(false);
    } else {
        giveFontToCell(cell.row, cell.column, font, colour);
    }
    return true;
}

void TableEditor::stepOwnTextSize(ObjectKind kind, int delta)
{
    TextItem* text = nullptr;
    if (kind == ObjectKind::Title) {
        text = title_;
    } else if (kind == ObjectKind::Table) {
        const TableCellPlace cell = currentCell();
        text = cellText(cell.row, cell.column);
    }
    if (!text)
        return;
    // Bigger fits the title to most of the room above the rows, not to the
    // height it was made with, or it could never grow.
    if (text == title_ && delta > 0)
        title_->resize(title_->width(), static_cast<int>(0.9 * (geometry_.top - title_->y())));
    QFont font = text->font();
    // Growing keeps the fraction, shrinking rounds to a whole size and stops at 8: 14.25 less 1
    // becomes 13, and 8 less 1 stays 8.
    font.setPointSizeF(delta > 0 ? font.pointSizeF() + delta : std::max(8, nearestInt(font.pointSizeF() + delta)));
    text->setFont(font);
    if (delta > 0)
        adjustTextBoxFontSize(*text);
    text->setFocus();
}

void TableEditor::webcamCommand()
{
    const TableCellPlace cell = currentCell();
    PictureBox* box = cellPicture(cell.row, cell.column);
    if (!box)
        return;
    const WebcamResult photo = takeWebcamPhoto(ctx_, box->size());
    // The release that closed the webcam window does not paint.
    ctx_.program.ignoreMouseUntilDown = true;
    if (photo.answer != DialogAnswer::Yes || photo.photo.isNull())
        return;
    // With nothing to undo yet, the cell before the photo is kept first.
    if (!ctx_.undo.undoVisible())
        recordCellStep(cell.row, cell.column);
    const QRect place = webcamPhotoPlace(box->size(), photo.targetWidth, photo.targetHeight);
    {
        // Over the cell's drawing: what the photo does not cover stays.
        QImage shown = box->visiblePart();
        // The painter is declared after the image, so it is destroyed first and never outlives
        // what it paints on.
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place, photo.photo);
    }
    box->update();
    box->importTag = QStringLiteral("webcampic");
    recordCellStep(cell.row, cell.column);
}

void TableEditor::feltColourChanged()
{
    const TableCellPlace cell = currentCell();
    TextItem* text = cellText(cell.row, cell.column);
    if (text && text->textCursor().hasSelection())
        text->setTextColour(colourFromBgr(ctx_.paint.paintColour));
}

bool TableEditor::refocusOwnText()
{
    if (ctx_.page.currentKind == ObjectKind::Title) {
        title_->setFocus();
        return true;
    }
    const TableCellPlace cell = currentCell();
    if (TextItem* text = cellText(cell.row, cell.column); text && tableRows_[cell.row]->isVisible())
        text->setFocus();
    return true;
}

int TableEditor::cellIndexOf(const PictureBox& box) const
{
    int row = 0, column = 0;
    bool text = false;
    if (!findCell(&box, &row, &column, &text) || text)
        return -1;
    // Row 3, column 5 gives 3005. The split back works while columns stay below 1000, far above
    // the limit of 12.
    return row * kCellIndexRow + column;
}

void TableEditor::recordPictureStep(PictureBox& box)
{
    if (const int index = cellIndexOf(box); index >= 0)
        recordCellStep(index / kCellIndexRow, index % kCellIndexRow);
}

void TableEditor::bringPictureStepUpToDate(PictureBox& box)
{
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    if (const int index = cellIndexOf(box); index >= 0)
        quilla::bringPictureStepUpToDate(ctx_, UndoKind::TableCell, index, box);
}

void TableEditor::recordCellStep(int row, int column)
{
    PictureBox* box = cellPicture(row, column);
    if (!box)
        return;
    // A table of 12 x 12 has 11011 as its highest index, well inside the 16 bits; the copy keeps
    // the step apart from later painting.
    recordUndoPicture(ctx_, *this, UndoKind::TableCell, static_cast<qint16>(row * kCellIndexRow + column),
                      box->image().copy(0, 0, box->width(), box->height()));
}

void TableEditor::cellPicturePress(int row, int column, QMouseEvent* event)
{
    PictureBox* box = cellPicture(row, column);
    ctx_.program.ignoreMouseUntilDown = false;
    // The comparison has to come before makeCellCurrent below, which makes this cell the current
    // one either way.
    if (currentCell() == TableCellPlace{row, column}) {
        pressOnlySelected_ = false;
        box->setCursor(toolCursors.value(ctx_.program.currentTool));
        const PressOutcome outcome = paintPress(box, -1, event);
        if (outcome.openPictureMenu)
            showPictureMenu(box, QPoint(nearestInt(event->position().x()), nearestInt(event->position().y())));
        else
            closePictureMenu();
    } else {
        // The first press on another cell only selects it, and keeps its
        // picture as it was before anything is painted.
        pressOnlySelected_ = true;
        rememberedCell() = {row, column};
        closePictureMenu();
        recordCellStep(row, column);
    }
    makeCellCurrent(row, column);
}

void TableEditor::cellPictureMove(int row, int column, QMouseEvent* event)
{
    // Moves count only for a stroke that has begun: not after a press that merely selected, not
    // while mouse input is held off, and not with no button down.
    if (pressOnlySelected_ || ctx_.program.ignoreMouseUntilDown || event->buttons() == Qt::NoButton)
        return;
    // Qt sends moves to the widget that took the press, so a stroke dragged over a neighbour still
    // goes to its first cell.
    paintMove(cellPicture(row, column), -1, event);
}

void TableEditor::cellPictureRelease(int row, int column, QMouseEvent* event)
{
    // This release belongs to a press that only selected, which already recorded the cell, so
    // there is nothing to paint or record.
    if (pressOnlySelected_) {
        pressOnlySelected_ = false;
        return;
    }
    if (ctx_.program.ignoreMouseUntilDown)
        return;
    paintRelease(cellPicture(row, column), -1, event);
    // Recorded after paintRelease, so that the step holds the finished stroke. The step from the
    // selecting press holds the cell as it was before.
    recordCellStep(row, column);
}

// Looks through every cell made, hidden ones included, and writes to the three results only on a
// match, so callers set them to start with.
bool TableEditor::findCell(const QObject* watched, int* row, int* column, bool* text) const
{
    for (int r = 0; r < tableRows_.size(); ++r) {
        const TableRow* tableRow = tableRows_[r];
        for (int c = 0; c < tableRow->loadedCells(); ++c) {
            const bool isPicture = watched == tableRow->picture(c);
            const bool isText = watched == tableRow->text(c) || watched == tableRow->text(c)->viewport();
            if (isPicture || isText) {
                *row = r;
                *column = c;
                *text = isText;
                return true;
            }
        }
    }
    return false;
}

void TableEditor::titleClicked()
{
    // The remembered cell is left as it is, so its frame stays and the cell can be taken up again.
    ctx_.page.currentKind = ObjectKind::Title;
    // Only the placeholder itself is cleared: a title the child typed stays.
    if (title_->toPlainText() == QString::fromLatin1(kTitlePlaceholder))
        title_->setPlainText(QString());
    closePictureMenu();
}

void TableEditor::buttonReleased(int which)
{
    PictureImage* button = buttons_[static_cast<std::size_t>(which)];
    // Released before the command runs, because the command can hide this button: adding a column
    // at 11 reaches 12.
    ctx_.pressed.releaseButton(*button);
    closePictureMenu();
    switch (which) {
    case 0: addColumn(); break;
    case 1: addRow(); break;
    case 2: removeColumn(); break;
    default: removeRow(); break;
    }
}

bool TableEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == paper) {
        if (event->type() == QEvent::MouseButtonPress)
            closePictureMenu();
        return EditorWindow::eventFilter(watched, event);
    }
    if (watched == title_ || watched == title_->viewport()) {
        // Returning true swallows the key before the text box sees it, so a full title takes no
        // more typing.
        if (event->type() == QEvent::KeyPress && keyWouldOverfill(*title_, static_cast<QKeyEvent&>(*event), kMaxTypedCharacters))
            return true;
        if (event->type() == QEvent::MouseButtonPress)
            titleClicked();
        else if (event->type() == QEvent::KeyRelease)
            ctx_.program.countChange();
        return false;
    }
    int row = 0, column = 0;
    bool text = false;
    if (!findCell(watched, &row, &column, &text))
        return EditorWindow::eventFilter(watched, event);
    if (text) {
        TextItem* box = tableRows_[row]->text(column);
        switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == box && keyWouldOverfill(*box, static_cast<QKeyEvent&>(*event), kMaxTypedCharacters))
                return true;
            break;
        case QEvent::MouseButtonPress:
            // The filter runs before the text box gets the press, so the cell is current by the
            // time the caret moves.
            makeCellCurrent(row, column);
            closePictureMenu();
            break;
        case QEvent::KeyRelease:
            if (watched == box)
                ctx_.program.countChange();
            break;
        case QEvent::FocusOut:
            if (watched == box) {
                // The selection goes and the caret returns to the start.
                QTextCursor cursor = box->textCursor();
                // movePosition without a keep-anchor mode moves the anchor along, which is what
                // clears the selection.
                cursor.movePosition(QTextCursor::Start);
                box->setTextCursor(cursor);
            }
            break;
        default:
            break;
        }
        return false;
    }
    // The handlers hold row and column by reference, so they must have run by the time this
    // returns.
    return routePaintingMouse(
        *event, [&](QMouseEvent* e) { cellPicturePress(row, column, e); }, [&](QMouseEvent* e) { cellPictureMove(row, column, e); },
        [&](QMouseEvent* e) { cellPictureRelease(row, column, e); });
}

}  // namespace quilla
