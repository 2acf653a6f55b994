/*
 * Fills the menu of layout templates and puts layouts on the general editor. Loading has three
 * levels: placeGeneralLayout loads and reports the result silently, loadGeneralLayout adds the
 * message to the child, and applyLayoutOption also carries the child's work over to the new
 * template or back to the old one. The menu's buttons and captions are created once and reused
 * from folder to folder, so optionFiles, not the number of buttons, tells how many options are
 * real.
 */
#include "kinds/general_page/layout_options.h"

#include "common/misc.h"
#include "editor/border_editor.h"
#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "editor/rich_text_toolbar.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/kind_set_up.h"
#include "page_items/layout_loader.h"
#include "page_items/page_content.h"
#include "page_items/text_fitting.h"
#include "shell/modal_dialogs.h"
#include "shell/picture_image.h"
#include "shell/program_actions.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>

namespace quilla {

bool loadLayoutOptions(EditorContext& ctx, GeneralEditor& window, const QString& folderName)
{
    // The closing slash matters: file names are joined straight on to this folder, here and
    // wherever optionsFolder is used.
    const QString folder = cleanPath(ctx.program.dataFolder + QStringLiteral("/layouts/") + folderName + u'/');
    auto fail = [&ctx] {
        ctx.sys.setBusyPointer(false);
        showInfo(ctx, ctx.lang.translate(QString::fromLatin1(kLayoutProblemMessage)));
        return false;
    };
    // Tested before anything is stored, so a missing folder leaves the menu's earlier folder and
    // file list as they were.
    if (!QDir(folder).exists())
        return fail();
    window.optionsFolder = folder;
    // Sorted by name without regard to case, which fixes each template's index and decides which
    // one is first.
    window.optionFiles = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QFont captionFont(QStringLiteral("Arial"), 9);
    for (int i = 0; i < window.optionFiles.size(); ++i) {
        // A pair is made only when the menu has run out of them. After a folder of five, a folder
        // of three makes none and the last two pairs are hidden below.
        if (i == window.optionButtons.size()) {
            auto* button = new PictureImage(window.layoutOptionsMenu);
            button->setObjectName(QStringLiteral("opBut%1").arg(i));
            button->setStretch(true);
            button->resize(72, 72);
            button->setCursor(Qt::PointingHandCursor);
            auto* caption = new QLabel(window.layoutOptionsMenu);
            caption->setObjectName(QStringLiteral("opDesc%1").arg(i));
            caption->setFont(captionFont);
            caption->setAlignment(Qt::AlignCenter);
            caption->resize(89, 21);
            caption->setCursor(Qt::PointingHandCursor);
            window.optionButtons.push_back(button);
            window.optionCaptions.push_back(caption);
            for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(caption)}) {
                // The index is the pair's place in the menu, not a particular file, so it stays
                // right when the pair is reused.
                w->setProperty("optionIndex", i);
                w->installEventFilter(&window);
            }
        }
        PictureImage* button = window.optionButtons[i];
        QLabel* caption = window.optionCaptions[i];
        if (i == 0) {
            button->move(8, 8);
            caption->move(0, 80);
        } else if (window.layoutOptionsMenu->width() > GeneralEditor::kLayoutOptionsMenuWidth) {
            // A wider menu holds a grid of three columns.
            button->move((i % 3) * 104 + 17, i / 3 * 109 + 8);
            caption->move(button->x() + button->width() / 2 - caption->width() / 2, button->y() + button->height());
        } else {
            // Each option goes below the one before: the first caption starts at 80 and is 21
            // high, so the next button stands at 80 + 21 + 16 = 117 and its caption at 189. The
            // grid's row step of 109 is the same 72 + 21 + 16.
            button->move(window.optionButtons[i - 1]->x(), window.optionCaptions[i - 1]->y() + window.optionCaptions[i - 1]->height() + 16);
            caption->move(window.optionCaptions[i - 1]->x(), button->y() + button->height());
        }
        // Dropping three letters keeps the dot: "star.xml" becomes "star." and then "star.bmp",
        // the thumbnail beside the template.
        QImageReader reader(cleanPath(folder + window.optionFiles[i]).chopped(3) + QStringLiteral("bmp"));
        const QImage thumb = reader.read();
        if (thumb.isNull())
            return fail();
        button->setPicture(QPixmap::fromImage(thumb));
        // The caption is more than a label: the template's path is built again from its text, so
        // it must stay the file's title.
        caption->setText(fileTitle(window.optionFiles[i]));
        button->show();
        caption->show();
    }
    for (int i = window.optionFiles.size(); i < window.optionButtons.size(); ++i) {
        window.optionButtons[i]->hide();
        window.optionCaptions[i]->hide();
    }
    // The name's right edge ends 4 pixels left of the menu: with the menu at 700 and a name 100
    // wide, it moves to 596.
    window.programNameLabel->move(window.layoutOptionsMenu->x() - window.programNameLabel->width() - 4,
                                  window.programNameLabel->y());
    return true;
}

void showShapedBorderOptions(EditorContext& ctx, GeneralEditor& window)
{
    loadLayoutOptions(ctx, window, QStringLiteral("shaped borders"));
    window.layoutOptionsMenu->show();
    window.layoutOptionsMenu->raise();
    window.borderEditor->show();
    window.borderEditor->place();
    window.placeLogoBesideOptionsMenu();
}

LayoutResult placeGeneralLayout(EditorContext& ctx, const QString& path)
{
    auto& window = static_cast<GeneralEditor&>(ctx.editors->load(EditorType::General));
    if (!window.isVisible())
        ctx.editors->show(EditorType::General);
    // Stamping the border and setting up the text controls wait for a loaded layout. No message is
    // shown on failure, because callers differ in what they do before showing one.
    const LayoutResult result = loadLayout(ctx, window, path);
    if (result) {
        window.borderEditor->restamp();
        setUpPageTextControls(ctx, window);
    }
    return result;
}

bool loadGeneralLayout(EditorContext& ctx, const QString& path)
{
    if (placeGeneralLayout(ctx, path))
        return true;
    showLayoutProblem(ctx);
    return false;
}

void applyLayoutOption(EditorContext& ctx, int index)
{
    auto* window = static_cast<GeneralEditor*>(ctx.editors->find(EditorType::General));
    // Checked against the files, not the buttons, since spare hidden buttons can outnumber them.
    if (!window || index < 0 || index >= window->optionFiles.size())
        return;
    // The general editor can still be found while the document is of a kind that uses another
    // editor; a template must not be loaded then.
    if (editorForKind(ctx.program.documentKind) != EditorType::General)
        return;
    if (ctx.program.documentKind == kindShapes && window->editTargetFrame)
        window->editTargetFrame->hide();
    // Both the content and the path are taken before the new template is placed, because a load
    // can empty the page.
    const PageContent kept = keepPageContent(*window);
    const QString previous = ctx.program.layoutPath;
    const auto pourBack = [&ctx, window, &kept] {
        // The flag covers both the restoring and the font fitting, and drops only when both are
        // done.
        ctx.files.isLoadingFile = true;
        restorePageContent(*window, kept);
        if (!window->textBoxes.isEmpty())
            adjustTextBoxFontSize(*window->textBoxes[0]);
        ctx.files.isLoadingFile = false;
    };
    const LayoutResult chosen
        = placeGeneralLayout(ctx, cleanPath(window->optionsFolder + window->optionCaptions[index]->text() + QStringLiteral(".xml")));
    if (chosen) {
        pourBack();
        return;
    }
    // A template that failed once the page was emptied: the page the child
    // was making is built again from its own layout, with its work poured
    // back, before the message.
    if (chosen.pageChanged && placeGeneralLayout(ctx, previous))
        pourBack();
    // Reached by each failure, even when the old page was rebuilt. If the page had not been
    // changed, nothing is poured back, since the child's work is still on it.
    showLayoutProblem(ctx);
}

}  // namespace quilla
