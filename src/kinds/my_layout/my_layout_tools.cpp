// The tools column of the child's own layout on the general editor: the two
// pictures dragged on to the page, the border button and the bin, the
// selection frame, the size readout and the sliding hint.
#include "kinds/general_page/general_editor.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "editor/border_editor.h"
#include "editor/edit_target.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/picture_menu.h"
#include "editor/rich_text_toolbar.h"
#include "editor/undo_steps.h"
#include "editor/webcam_command.h"
#include "kinds/general_page/layout_options.h"
#include "kinds/my_layout/my_layout_page.h"
#include "kinds/my_layout/my_layout_undo.h"
#include "kinds/my_layout/selection_frame.h"
#include "page_items/drag_handles.h"
#include "page_items/layout_loader.h"
#include "page_items/text_fitting.h"
#include "shell/picture_image.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTimer>

namespace quilla {

// Right-aligns the size readout against the minimise button with a 4-pixel gap and centres it in
// the toolbar's height. It has to run again after each change of text, because the left edge
// follows from the text's width: with the button at x 900 and a text 150 wide, the label starts at
// 746.
void GeneralEditor::placeDimensionsLabel()
{
    // The label takes its new text's size first; the move below reads that width and height, and
    // an old size would leave a gap or run under the button.
    dimensionsLabel->adjustSize();
    dimensionsLabel->move(minimiseButton->x() - 4 - dimensionsLabel->width(),
                          (kToolbarHeight - dimensionsLabel->height()) / 2);
}

// Creates the column, the selection frame, the readout and the hint once, all out of sight, and
// connects their signals to this editor. The page, the title bar and the lists of page items must
// exist beforehand. Each widget has a Qt parent that deletes it, so the stored pointers own
// nothing.
void GeneralEditor::buildMyLayoutTools()
{
    const int screenW = ctx_.program.screenWidthPx, screenH = ctx_.program.screenHeightPx;
    toolDragPixmap = ctx_.art.picture(QStringLiteral("add_icon"), QSize(32, 32));

    // Children that are not hidden themselves appear and vanish with this panel, so showing the
    // panel is enough to bring up the tools, the border button and the bin.
    placementToolsPanel = new QWidget(this);
    placementToolsPanel->setObjectName(QStringLiteral("toolsMenu"));
    fillBackground(*placementToolsPanel, QColor(208, 208, 224));
    // The column stands at the screen's right edge and reaches from below the toolbar to the
    // bottom. Its height must be set before the bin is placed from it.
    placementToolsPanel->setGeometry(screenW - kToolsMenuWidth, kToolbarHeight, kToolsMenuWidth, screenH - kToolbarHeight);
    placementToolsPanel->hide();
    const char* toolArt[2] = {"tool_picture", "tool_text"};
    const char* toolTips[2] = {"Drag a picture box on to the page", "Drag some writing on to the page"};
    for (int i = 0; i < 2; ++i) {
        auto* tool = new PictureImage(placementToolsPanel);
        tool->setObjectName(QStringLiteral("toolDrop%1").arg(i));
        tool->setArtwork(ctx_.art, QString::fromLatin1(toolArt[i]), QSize(72, 72));
        // Slots are 88 pixels apart, a 72-pixel picture and a 16-pixel gap: the tools stand at y 8
        // and 96, and the border button follows at 184.
        tool->move(8, 8 + i * 88);
        tool->setCursor(Qt::OpenHandCursor);
        tool->setToolTip(QString::fromLatin1(toolTips[i]));
        // The drag starts on the press itself, with the left button only; i is captured by value,
        // so each picture keeps its own number, 0 for a picture box and 1 for writing.
        connect(tool, &PictureImage::pressed, this, [this, i](QMouseEvent* event) {
            if (event->button() == Qt::LeftButton)
                startToolDrag(i);
        });
        dragToolPictures.push_back(tool);
    }
    // The border button opens the page border's editor, or stamps the tile
    // and closes it.
    borderButton = new PictureImage(placementToolsPanel);
    borderButton->setObjectName(QStringLiteral("toolClickBut0"));
    borderButton->setArtwork(ctx_.art, QStringLiteral("tile_borders"), QSize(72, 72));
    borderButton->move(8, 8 + 2 * 88);
    borderButton->setCursor(Qt::PointingHandCursor);
    borderButton->setToolTip(QStringLiteral("Paint a border round the page"));
    connect(borderButton, &PictureImage::pressed, this, [this] { ctx_.pressed.pressButton(*borderButton); });
    connect(borderButton, &PictureImage::released, this, [this] {
        ctx_.pressed.releaseButton(*borderButton);
        borderEditor->close();
    });
    binPicture = new PictureImage(placementToolsPanel);
    binPicture->setObjectName(QStringLiteral("ObBin"));
    binPicture->setArtwork(ctx_.art, QStringLiteral("bin"), QSize(72, 72));
    binPicture->setToolTip(QStringLiteral("Drag things off the page to throw them away"));
    // 80 is the bin's 72 pixels and a margin of 8 below it: in a panel 700 high it stands at y
    // 620.
    binPicture->move(8, placementToolsPanel->height() - 80);
    // The logo and name of the grey panel; the bin stands where they would show.
    logoOnGrey = new PictureImage(placementToolsPanel);
    logoOnGrey->setObjectName(QStringLiteral("crestShade"));
    logoOnGrey->setArtwork(ctx_.art, QStringLiteral("logo"), QSize(80, 31));
    logoOnGrey->move(4, 0);
    // Hidden by its own call, as it would otherwise appear with the panel and cover the top of the
    // first tool, which starts at y 8.
    logoOnGrey->hide();
    programNameLabelOnGrey = new QLabel(QStringLiteral("Quillora"), placementToolsPanel);
    programNameLabelOnGrey->setObjectName(QStringLiteral("progLabelOnGrey"));
    programNameLabelOnGrey->adjustSize();
    programNameLabelOnGrey->move(4, 0);
    programNameLabelOnGrey->hide();

    // As a child of the page, the frame is placed in page pixels and is clipped at the page's
    // edge.
    selectionFrame = new SelectionFrame(ctx_, paper);
    selectionFrame->hide();
    // Handles and bar share one press handler, and the last argument tells them apart: only the
    // bar asks for the frame to be brought to the front. The keyboard modifiers are dropped in all
    // six connections, so a handler that depends on Alt has to find its state elsewhere.
    connect(selectionFrame, &SelectionFrame::resizeHandlePressed, this,
            [this](int, Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) { selectionFramePartPressed(ctx_, x, y, false); });
    connect(selectionFrame, &SelectionFrame::resizeHandleMoved, this,
            [this](int i, Qt::MouseButtons b, Qt::KeyboardModifiers, float x, float y) { selectionFrameHandleMoved(ctx_, i, b, x, y); });
    connect(selectionFrame, &SelectionFrame::resizeHandleReleased, this,
            [this](int, Qt::MouseButtons, Qt::KeyboardModifiers, float, float) { selectionFrameHandleReleased(ctx_); });
    connect(selectionFrame, &SelectionFrame::moveBarPressed, this,
            [this](int, Qt::MouseButtons, Qt::KeyboardModifiers, float x, float y) { selectionFramePartPressed(ctx_, x, y, true); });
    connect(selectionFrame, &SelectionFrame::moveBarMoved, this,
            [this](int, Qt::MouseButtons b, Qt::KeyboardModifiers, float x, float y) { selectionFrameBarMoved(ctx_, b, x, y); });
    connect(selectionFrame, &SelectionFrame::moveBarReleased, this,
            [this](int, Qt::MouseButtons, Qt::KeyboardModifiers, float, float) { selectionFrameBarReleased(ctx_); });

    dimensionsLabel = new QLabel(titleBar);
    dimensionsLabel->setObjectName(QStringLiteral("dimsLabel"));
    dimensionsLabel->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    QPalette dimsPal = dimensionsLabel->palette();
    dimsPal.setColor(QPalette::WindowText, Qt::white);
    dimensionsLabel->setPalette(dimsPal);
    dimensionsLabel->setText(QStringLiteral("(0, 0)   0 x 0 mm"));
    // Sized and placed (placeDimensionsLabel) each time it shows its text, so
    // its font is loaded only when a readout first shows.
    dimensionsLabel->hide();

    dragHintBox = new QWidget(this);
    dragHintBox->setObjectName(QStringLiteral("OverThereBox"));
    // A plain child widget does not paint its own Window colour unless this is on; without it the
    // pale yellow set below would not show.
    dragHintBox->setAutoFillBackground(true);
    QPalette hintPal = dragHintBox->palette();
    hintPal.setColor(QPalette::Window, QColor(255, 255, 192));
    hintPal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    dragHintBox->setPalette(hintPal);
    dragHintBox->resize(300, 56);
    dragHintLabel = new QLabel(QStringLiteral("Drag things on to the page!"), dragHintBox);
    dragHintLabel->setObjectName(QStringLiteral("OverThereText"));
    dragHintLabel->setFont(QFont(QStringLiteral("Arial"), 13, QFont::Bold));
    dragHintLabel->setGeometry(8, 0, 228, 56);
    dragHintLabel->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    dragHintArrow = new PictureImage(dragHintBox);
    dragHintArrow->setObjectName(QStringLiteral("OverThereImg"));
    dragHintArrow->setArtwork(ctx_.art, QStringLiteral("hint_arrow"), QSize(56, 40));
    // The arrow starts at 240, clear of the text that ends at 236, and its 56 pixels leave 4 at
    // the right edge.
    dragHintArrow->move(dragHintBox->width() - 60, 8);
    dragHintBox->hide();
    dragHintTimer = new QTimer(this);
    dragHintTimer->setObjectName(QStringLiteral("overThereTimer"));
    // About 31 steps a second. The timer repeats until it is stopped, and it is not started here.
    dragHintTimer->setInterval(32);
    connect(dragHintTimer, &QTimer::timeout, this, &GeneralEditor::dragHintTick);

    // The page takes the tool pictures and reports presses on it and its items.
    paper->setAcceptDrops(true);
    // The editor sees the page's events before the page does, including the drops that the line
    // above lets through.
    paper->installEventFilter(this);
    paper->setMouseTracking(true);  // the pointer changes over the page's border
    // These three loops reach only the boxes already in the lists, so a box created later needs
    // its own watchItem call.
    for (PictureBox* box : pictureBoxes)
        watchItem(box);
    for (RichTextItem* box : richTextBoxes)
        watchItem(box);
    for (TextItem* box : textBoxes)
        watchItem(box);
}

}  // namespace quilla
