/*
 * Fills a panel with layout thumbnails and swaps the page's layout when one is clicked, keeping
 * the page's content. loadLayoutOptions has to run first: it sets the folder, the file list and
 * the thumbnail and caption widgets, which share one index. The event filter reads that index from
 * the clicked widget and hands it to reloadLayoutForForm, which stores the content, loads the
 * layout and puts the content back. Separately, the handle slots turn a press, its moves and the
 * release into one drag.
 */
#include "editor/form1.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "files/page_content.h"
#include "page_items/drag_handles.h"
#include "page_items/layout_loader.h"
#include "page_items/text_fitting.h"
#include "shell/app_context.h"
#include "shell/editors.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"

#include <QDir>
#include <QImageReader>
#include <QMouseEvent>

namespace quilla {

Form1::Form1(AppContext& ctx) : EditorForm(ctx, EditorWindow::Form1)
{
    // Each item array starts with its first element, hidden.
    picBoxAt(0);
    textBoxAt(0);
    rtbAt(0)->setPlainText(QStringLiteral("Abc"));
    handleAt(0);
    handleLineAt(0);
    frameAt(picBorder, 0);
    frameAt(textBorder, 0);
    frameAt(rtbBorder, 0);
    mask();

    OpsMenu = new QWidget(this);
    OpsMenu->setObjectName(QStringLiteral("OpsMenu"));
    // A plain child widget paints no background of its own, so the grey set below would not show
    // without this.
    OpsMenu->setAutoFillBackground(true);
    QPalette pal = OpsMenu->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    OpsMenu->setPalette(pal);
    OpsMenu->setGeometry(ctx.program.screenWidthPx - kOpsMenuWidth, kToolbarHeight, kOpsMenuWidth,
                         ctx.program.screenHeightPx - kToolbarHeight);
    OpsMenu->hide();

    connect(this, &EditorForm::handlePressed, this, &Form1::handlePress);
    connect(this, &EditorForm::handleMoved, this, &Form1::handleMove);
    connect(this, &EditorForm::handleReleased, this, &Form1::handleRelease);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // Only the widgets made in loadLayoutOptions are given this property there; events of objects
    // without it go on to the base class.
    const QVariant option = watched->property("optionIndex");
    if (!option.isValid())
        return EditorForm::eventFilter(watched, event);
    const int i = option.toInt();
    if (event->type() == QEvent::MouseButtonPress) {
        // The picture and its caption take the pressed look together.
        ctx_.pressed.pressButton(*opBut[i]);
        ctx_.pressed.pressButtonMoved(*opDesc[i]);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        ctx_.pressed.releaseButton(*opBut[i]);
        ctx_.pressed.releaseButtonMoved(*opDesc[i]);
        reloadLayoutForForm(ctx_, i);
        return true;
    }
    return EditorForm::eventFilter(watched, event);
}

void Form1::handlePress(int index, int y)
{
    // handleMove measures from this y: a press at 5 followed by a move to 12 passes on a shift of
    // 7.
    ctx_.program.dragY = static_cast<qint16>(y);
    if (ctx_.page.selKind != QStringLiteral("h") || ctx_.page.currentItem != index) {
        ctx_.page.currentItem = static_cast<qint16>(index);
        ctx_.page.selKind = QStringLiteral("h");
    }
    beginHandleDrag(ctx_, *this, index);
}

void Form1::handleMove(int index, int y, bool buttonDown)
{
    if (buttonDown)
        moveHandle(ctx_, *this, index, y - ctx_.program.dragY);
}

void Form1::handleRelease(int index, int y)
{
    Q_UNUSED(y);
    endHandleDrag(ctx_, *this, index);
}

bool loadLayoutOptions(AppContext& ctx, Form1& window, const QString& folderName)
{
    const QString folder = cleanPath(ctx.program.dataFolder + QStringLiteral("/layouts/") + folderName + u'/');
    auto fail = [&ctx] {
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kLayoutProblemMessage)));
        return false;
    };
    // Tested before any field of the window is written, so a missing folder leaves the previous
    // options in place.
    if (!QDir(folder).exists())
        return fail();
    window.optionsFolder = folder;
    window.optionFiles = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QFont captionFont(QStringLiteral("Arial"), 9);
    for (int i = 0; i < window.optionFiles.size(); ++i) {
        // Widgets are kept between calls and made only when the list outgrows them: five options,
        // then three, then seven create five, none and two.
        if (i == window.opBut.size()) {
            auto* button = new PictureImage(window.OpsMenu);
            button->setObjectName(QStringLiteral("opBut%1").arg(i));
            button->setStretch(true);
            button->resize(72, 72);
            button->setCursor(Qt::PointingHandCursor);
            auto* caption = new QLabel(window.OpsMenu);
            caption->setObjectName(QStringLiteral("opDesc%1").arg(i));
            caption->setFont(captionFont);
            caption->setAlignment(Qt::AlignCenter);
            caption->resize(89, 21);
            caption->setCursor(Qt::PointingHandCursor);
            window.opBut.push_back(button);
            window.opDesc.push_back(caption);
            for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(caption)}) {
                w->setProperty("optionIndex", i);
                w->installEventFilter(&window);
            }
        }
        PictureImage* button = window.opBut[i];
        QLabel* caption = window.opDesc[i];
        if (i == 0) {
            button->move(8, 8);
            caption->move(0, 80);
        } else {
            // Each entry stacks below the one before: the first caption spans 80 to 101, so the
            // second button sits at 117 and its caption at 189.
            button->move(window.opBut[i - 1]->x(), window.opDesc[i - 1]->y() + window.opDesc[i - 1]->height() + 16);
            caption->move(window.opDesc[i - 1]->x(), button->y() + button->height());
        }
        // Chopping three letters keeps the dot, so plain.xml is paired with plain.bmp in the same
        // folder.
        QImageReader reader(cleanPath(folder + window.optionFiles[i]).chopped(3) + QStringLiteral("bmp"));
        // The limit is in megabytes and static in Qt, so it holds for every QImageReader in the
        // process.
        reader.setAllocationLimit(64);
        const QImage thumb = reader.read();
        if (thumb.isNull())
            return fail();
        button->setPicture(QPixmap::fromImage(thumb));
        // reloadLayoutForForm builds the layout's path from this caption plus .xml, so the text
        // must stay the bare file title.
        caption->setText(fileTitle(window.optionFiles[i]));
        // Needed for reused widgets too, since an earlier, shorter list may have hidden them in
        // the loop below.
        button->show();
        caption->show();
    }
    for (int i = window.optionFiles.size(); i < window.opBut.size(); ++i) {
        window.opBut[i]->hide();
        window.opDesc[i]->hide();
    }
    return true;
}

void reloadLayoutForForm(AppContext& ctx, int index)
{
    auto* window = static_cast<Form1*>(findEditor(ctx, EditorWindow::Form1));
    if (!window || index < 0 || index >= window->optionFiles.size())
        return;
    if (editorForKind(ctx.program.docKind) != EditorWindow::Form1)
        return;
    // Stored before loadLayout, while the page still holds the content that is to survive the
    // change of layout.
    const PageContent kept = storeForm1Content(ctx, *window);
    if (!loadLayout(ctx, cleanPath(window->optionsFolder + window->opDesc[index]->text() + QStringLiteral(".xml"))))
        return;
    // Raised only once the layout has loaded, so the early return above cannot leave it set; it
    // covers both the restore and the fit.
    ctx.files.isLoadingFile = true;
    restoreForm1Content(ctx, *window, kept);
    if (!window->TextBox.isEmpty())
        adjustTextBoxFontSize(*window->TextBox[0]);
    ctx.files.isLoadingFile = false;
}

}  // namespace quilla
