/*
 * Lists the .qwp files of one folder four to a page and turns what the user picks or types into a
 * path. The scroll bar's value is the list place of the top slot: refreshFilePage() adds it to a
 * slot number to find a file, and selectFileSlot() adds it again to store the selection in
 * ctx_.files, outside the window. A refresh clears the previews, and the timer then fills them in
 * one at a time. The name box decides the result, since chosenPath() starts from its text.
 * prepare() has to come before refreshFilePage(), which reads the folder it stored.
 */
#include "files/own_file_browser.h"

#include "common/fonts.h"
#include "files/document_preview.h"
#include "shell/key_preview.h"

#include "common/misc.h"
#include "common/numbers.h"
#include "shell/picture_image.h"
#include "shell/selection_outline.h"
#include "shell/shell_context.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <limits>
#include <utility>

namespace quilla {

const QColor OwnFileBrowser::kSelectionColour(0, 84, 227);

namespace {

constexpr int kNameLeft = 88;
constexpr int kNameTops[OwnFileBrowser::kSlots] = {20, 88, 152, 216};
constexpr QSize kNameSize(173, 25);
// The frame's top stands 3 pixels above its slot's preview, so the height of 66 is the preview's
// 60 with 3 more above and below.
constexpr QSize kSelectionSize(269, 66);
constexpr int kSelectionThickness = 2;
constexpr int kPreviewLeft = 3;
constexpr QSize kIconSize(64, 64);
constexpr QSize kMoreSize(97, 33);


void setTextColour(QWidget& widget, const QColor& colour)
{
    // palette() gives a read-only reference, so a copy is changed and set back.
    QPalette pal = widget.palette();
    pal.setColor(QPalette::WindowText, colour);
    widget.setPalette(pal);
}

// A picture scaled to fit a preview: 80 pixels wide when it is wider than
// 4 : 3, otherwise 60 pixels high, the other side in proportion.
QImage previewPicture(const QImage& picture)
{
    const int w = picture.width(), h = picture.height();
    const QSize box = OwnFileBrowser::kPreviewSize;
    QSize size;
    // A 1600 x 900 picture is wider than 4 : 3 and becomes 80 x 45; a 600 x 800 one becomes 45 x
    // 60. The floor of 1 matters for extreme shapes: 4000 x 10 would otherwise round to a height
    // of 0. The caller turns away pictures without width or height first, so there is no division
    // by zero.
    if (static_cast<double>(w) / h > static_cast<double>(box.width()) / box.height())
        size = QSize(box.width(), std::max(1, nearestInt(static_cast<double>(h) * box.width() / w)));
    else
        size = QSize(std::max(1, nearestInt(static_cast<double>(w) * box.height() / h)), box.height());
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

OwnFileBrowser::OwnFileBrowser(ShellContext& ctx) : DialogFrame(ctx, QStringLiteral("fileform"), kClientSize)
{
    // The timer animates the buttons and brings the previews.
    animationTimer->setObjectName(QStringLiteral("saveTimer"));
    // Connections the timer already has to this window are cut first, so that a timeout reaches it
    // through tick() alone, which steps the buttons itself.
    disconnect(animationTimer, &QTimer::timeout, this, nullptr);
    connect(animationTimer, &QTimer::timeout, this, &OwnFileBrowser::tick);
    animationTimer->stop();

    folderCaption = new QLabel(QStringLiteral("[ ... ]"), topBar);
    folderCaption->setObjectName(QStringLiteral("dirCaption"));
    folderCaption->setFont(arialFont(12, true));
    setTextColour(*folderCaption, kBody);
    folderCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Plain text keeps a folder name that looks like markup from being drawn as rich text.
    folderCaption->setTextFormat(Qt::PlainText);
    folderCaption->setGeometry(152, 4, 284, 21);
    folderCaption->setToolTip(folderCaption->text());
    // The folder's name is not a handle for dragging the window.
    folderCaption->setAttribute(Qt::WA_NoMousePropagation);

    saveIcon = new PictureImage(this);
    saveIcon->setObjectName(QStringLiteral("saveicon"));
    saveIcon->setStretch(true);
    saveIcon->setPicture(ctx.art.picture(QStringLiteral("file_browser_save"), kIconSize));
    // Both mode pictures stand in the same place; prepare() shows the one that fits the mode and
    // hides the other.
    saveIcon->setGeometry(QRect(QPoint(16, 52), kIconSize));
    openIcon = new PictureImage(this);
    openIcon->setObjectName(QStringLiteral("openicon"));
    openIcon->setStretch(true);
    openIcon->setPicture(ctx.art.picture(QStringLiteral("file_browser_open"), kIconSize));
    openIcon->setGeometry(QRect(QPoint(16, 52), kIconSize));
    saveIcon->hide();

    modeLabel = new QLabel(QStringLiteral("Open"), this);
    modeLabel->setObjectName(QStringLiteral("action_label"));
    modeLabel->setFont(arialFont(15, true));
    modeLabel->setGeometry(104, 68, 121, 33);

    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture2"));
    panel->setGeometry(kPanelRect);
    fillBackground(*panel, Qt::white);
    // The panel and the eight slot labels have no click handling of their own: their mouse events
    // are caught in eventFilter().
    panel->installEventFilter(this);

    for (int k = 0; k < kSlots; ++k) {
        QLabel* preview = new QLabel(panel);
        preview->setObjectName(QStringLiteral("FilePrev%1").arg(k));
        preview->setGeometry(QRect(QPoint(kPreviewLeft, kSlotTops[k]), kPreviewSize));
        preview->setAlignment(Qt::AlignCenter);
        preview->setCursor(Qt::PointingHandCursor);
        preview->installEventFilter(this);
        previews[static_cast<size_t>(k)] = preview;

        QLabel* name = new QLabel(QStringLiteral("Filename"), panel);
        name->setObjectName(QStringLiteral("FileText%1").arg(k));
        name->setFont(arialFont(14.25));
        name->setTextFormat(Qt::PlainText);
        setTextColour(*name, Qt::black);
        name->setGeometry(QRect(QPoint(kNameLeft, kNameTops[k]), kNameSize));
        name->setCursor(Qt::PointingHandCursor);
        name->installEventFilter(this);
        names[static_cast<size_t>(k)] = name;
    }

    selectionFrame = new SelectionOutline(panel, kSelectionColour, kSelectionThickness);
    selectionFrame->setObjectName(QStringLiteral("SelectBox"));
    selectionFrame->setGeometry(QRect(QPoint(0, kSlotTops[0] - 3), kSelectionSize));
    selectionFrame->hide();

    scrollBar = new QScrollBar(Qt::Vertical, panel);
    scrollBar->setObjectName(QStringLiteral("fslide"));
    scrollBar->setGeometry(272, 0, 25, 261);
    scrollBar->setRange(0, 0);
    scrollBar->setSingleStep(1);
    scrollBar->setPageStep(3);
    scrollBar->hide();
    // Moving the bar is what turns the page, also when the code moves it. refreshFilePage()
    // changes the range with the signals blocked, so it does not call itself through here.
    connect(scrollBar, &QScrollBar::valueChanged, this, [this] {
        refreshFilePage();
        focusNameBox();
    });

    nameBox = new QLineEdit(this);
    nameBox->setObjectName(QStringLiteral("filename_box"));
    nameBox->setFont(arialFont(14.25));
    nameBox->setGeometry(16, 396, 301, 33);
    // QLineEdit cuts text at 32767 characters unless told otherwise.
    nameBox->setMaxLength(std::numeric_limits<int>::max());
    QPalette boxPal = nameBox->palette();
    boxPal.setColor(QPalette::Base, Qt::white);
    boxPal.setColor(QPalette::Text, Qt::black);
    nameBox->setPalette(boxPal);
    connect(nameBox, &QLineEdit::textChanged, this, &OwnFileBrowser::keepPlainCharacters);

    addAnswerButton(QStringLiteral("ok_but"), QStringLiteral("Yes"), QRect(332, 128, 97, 73));
    addAnswerButton(QStringLiteral("cancel_but"), QStringLiteral("No"), QRect(332, 212, 97, 73));
    connect(okButton, &QToolButton::clicked, this, [this] { answerWith(BrowserAnswer::Yes); });
    connect(cancelButton, &QToolButton::clicked, this, [this] { answerWith(BrowserAnswer::No); });

    moreButton = new QToolButton(this);
    moreButton->setObjectName(QStringLiteral("MoreBut"));
    moreButton->setGeometry(QRect(QPoint(332, 396), kMoreSize));
    moreButton->setIconSize(kMoreSize);
    moreButton->setAutoRaise(true);
    moreButton->setAccessibleName(QStringLiteral("More"));
    connect(moreButton, &QToolButton::clicked, this, &OwnFileBrowser::handOver);

    WindowKeyPreview::install(*this, [this](const QKeyEvent& event) { return browserKeyDown(event); });

    // The window's load: its texts translated, and under a translation table
    // the More button without the English word.
    localise();
    moreButton->setIcon(QIcon(ctx.art.picture(
        ctx.lang.isLoaded() ? QStringLiteral("more_button_notext") : QStringLiteral("more_button"), kMoreSize)));
}

void OwnFileBrowser::prepare(Mode mode, const QString& folder, NameBox nameBox)
{
    mode_ = mode;
    folder_ = folder;
    // Reset for each showing, so that answerGiven() does not repeat the last one's answer when the
    // window is closed without a button.
    answer_ = BrowserAnswer::No;
    selectionFrame->hide();
    saveIcon->setVisible(mode == Mode::Save);
    openIcon->setVisible(mode == Mode::Open);
    modeLabel->setText(ctx_.lang.translate(mode == Mode::Save ? QStringLiteral("Save") : QStringLiteral("Open")));
    // The parameter hides the member of the same name, so the member is reached through this.
    if (nameBox == NameBox::Clear)
        this->nameBox->clear();
    animationTimer->start();
}

void OwnFileBrowser::startWithName(const QString& name)
{
    selectionFrame->hide();
    nameBox->setText(name);
    // Only remembered here, because showing the window moves the caret and would undo a selection
    // made now; setVisible() carries it out.
    selectNameOnShow_ = true;
}

// Cutting a fixed four characters fits the listed files, since the filter lets in only names that
// end in ".qwp" in some case.
QString OwnFileBrowser::displayedName(const QString& fileName) { return fileName.left(fileName.size() - 4); }

int OwnFileBrowser::selectedFileSlot() const { return ctx_.files.selectedFileSlot; }

void OwnFileBrowser::setSelectedFileSlot(int place)
{
    // The clamp comes before the cast so that a large place cannot wrap: 40000 is stored as 32767,
    // not as a negative number.
    ctx_.files.selectedFileSlot = static_cast<qint16>(std::clamp(place, 0, 0x7fff));
}

void OwnFileBrowser::refreshFilePage()
{
    // A vanished or unreadable folder lists nothing. The extension is matched
    // in any case, so "Tree.QWP" made elsewhere is listed too.
    QDir dir(folder_);
    // The empty folder is answered here because QDir takes an empty path as the program's current
    // directory and would list that instead.
    files_ = folder_.isEmpty()
                 ? QStringList()
                 : dir.entryList({QStringLiteral("*.qwp")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const int count = documentCount();

    {
        // The page below is drawn once, for the value the new range leaves.
        const QSignalBlocker quiet(scrollBar);
        // The range runs to the last document, not to the last full page. With 6 documents the bar
        // goes to 5, where the first slot holds the last document and the other three are hidden.
        // An empty list gives the range 0 to 0.
        scrollBar->setRange(0, std::max(count - 1, 0));
    }
    const QString caption = QStringLiteral("[") + folder_ + QStringLiteral("]");
    folderCaption->setText(caption);
    folderCaption->setToolTip(caption);
    scrollBar->setVisible(count >= 5);

    const int first = scrollBar->value();
    for (int k = 0; k < kSlots; ++k) {
        const int place = first + k;
        const bool filled = place < count;
        QLabel* name = names[static_cast<size_t>(k)];
        QLabel* preview = previews[static_cast<size_t>(k)];
        name->setText(filled ? displayedName(files_[place]) : QString());
        name->setVisible(filled);
        preview->setVisible(filled);
        preview->clear();
        // Lets the timer try this slot again, as its picture was just cleared and it may now stand
        // for another file.
        slots_[static_cast<size_t>(k)].tried = false;
    }

    const int selected = selectedFileSlot();
    // With the page starting at 10, a selection at 12 only moves the frame to slot 2, leaving it
    // hidden if it was hidden and the name box untouched. A selection at 8 goes to slot 0 and one
    // at 20 to slot 3 through selectFileSlot(), which shows the frame and replaces the name,
    // provided that slot is filled.
    if (selected >= first && selected <= first + kSlots - 1)
        selectionFrame->move(0, kSlotTops[selected - first] - 3);
    else if (selected < first)
        selectFileSlot(0);
    else
        selectFileSlot(kSlots - 1);
}

void OwnFileBrowser::selectFileSlot(int slot)
{
    // An empty name marks an empty slot. Callers may pass a number outside 0 to 3 or a slot past
    // the end of the list; the selection then stays as it is and just the focus moves.
    if (slot >= 0 && slot < kSlots && !names[static_cast<size_t>(slot)]->text().isEmpty()) {
        selectionFrame->move(0, kSlotTops[slot] - 3);
        selectionFrame->show();
        setSelectedFileSlot(slot + scrollBar->value());
        // Setting the text runs keepPlainCharacters(), so the box may end up with a shorter name
        // than the label; pathFor() allows for that.
        nameBox->setText(names[static_cast<size_t>(slot)]->text());
    }
    focusNameBox();
}

void OwnFileBrowser::focusNameBox()
{
    // With this reason QLineEdit does not select its text, as it would on Tab. Setting the caret
    // position then drops any selection left over.
    nameBox->setFocus(Qt::OtherFocusReason);
    nameBox->setCursorPosition(static_cast<int>(nameBox->text().size()));
}

void OwnFileBrowser::loadNextPreview()
{
    int slot = 0;
    // isHidden() asks whether refreshFilePage() hid the slot itself, so the answer does not depend
    // on the window being on screen.
    while (slot < kSlots && (previews[static_cast<size_t>(slot)]->isHidden() || slots_[static_cast<size_t>(slot)].tried))
        ++slot;
    if (slot == kSlots)
        return;
    // Marked before the attempt, so that a file giving no picture is tried once per refresh and
    // does not hold up the slots after it.
    slots_[static_cast<size_t>(slot)].tried = true;
    const int place = scrollBar->value() + slot;
    if (place >= documentCount())
        return;

    // The page drawn from the document's package; a file that gives no
    // picture leaves the slot empty.
    const QString path = cleanPath(folder_ + u'/' + files_[place]);
    // The kinds' own drawing needs both pointers from setKindPreviews(). They are borrowed, so
    // what they point to has to live as long as previews are being made.
    const QImage picture = previewContext_ && previewKinds_
                               ? documentPreviewPicture(path, kPreviewSize, *previewContext_, *previewKinds_)
                               : documentPreviewPicture(path, kPreviewSize);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    previews[static_cast<size_t>(slot)]->setPixmap(QPixmap::fromImage(previewPicture(picture)));
}

void OwnFileBrowser::tick()
{
    animateButtons();
    // The preview is made within this call, so taking one at a time lets the window handle input
    // between two of them.
    if (animationFrame() == 7)
        loadNextPreview();
}

void OwnFileBrowser::selectNextDocument()
{
    const int v = scrollBar->value();
    // With 6 documents, the page at 0 and place 3 selected, the next slot would be 4, so the bar
    // moves to 1. That redraws the page with place 3 in slot 2, and the line below, reading the
    // bar again, selects slot 3, which is place 4.
    if (selectedFileSlot() + 1 - v > kSlots - 1 && v < scrollBar->maximum())
        scrollBar->setValue(v + 1);
    selectFileSlot(selectedFileSlot() + 1 - scrollBar->value());
}

void OwnFileBrowser::selectPreviousDocument()
{
    int target = selectedFileSlot() - 1 - scrollBar->value();
    if (target < 0) {
        // The previous document is above the page: scroll up to it, or at
        // the top of the list stay on the first slot.
        if (scrollBar->value() >= 1) {
            scrollBar->setValue(scrollBar->value() - 1);
            // Worked out again because the bar has moved: with place 4 selected and the page at 4
            // the target was -1; at 3 it is 0, which is place 3.
            target = selectedFileSlot() - 1 - scrollBar->value();
        }
        target = std::max(target, 0);
    }
    selectFileSlot(target);
}

QString OwnFileBrowser::nameText() const { return nameBox->text(); }

void OwnFileBrowser::setNameText(const QString& text) { nameBox->setText(text); }

QString OwnFileBrowser::pathFor(const QString& name) const
{
    auto inFolder = [this](const QString& file) { return cleanPath(folder_ + u'/' + file); };
    // The exact match runs first, so that where a folder holds both "Tree.qwp" and "tree.qwp" each
    // name finds its own file.
    for (const QString& file : files_)
        if (displayedName(file) == name)
            return inFolder(file);
    // A listed name with characters the name box does not keep comes back
    // in its plain form; it still stands for the document chosen.
    const int selected = selectedFileSlot();
    // The selected place is kept between uses and may lie past the end of a shorter list, so it is
    // compared with the count before files_ is indexed.
    if (selected < documentCount() && !name.isEmpty()
        && stripInvalidFileNameCharacters(displayedName(files_[selected])) == name)
        return inFolder(files_[selected]);
    // Typing "tree" when "Tree.qwp" is listed gives the listed file rather than a second one
    // differing only in case.
    for (const QString& file : files_)
        if (displayedName(file).compare(name, Qt::CaseInsensitive) == 0)
            return inFolder(file);
    // The file need not exist, as when saving under a new name. An empty name is not refused here,
    // so the caller has to look at the name first.
    return inFolder(name + QStringLiteral(".qwp"));
}

QString OwnFileBrowser::chosenPath() const { return pathFor(nameText()); }

void OwnFileBrowser::keepPlainCharacters()
{
    // The setText() below sends textChanged and comes straight back here; the flag ends that inner
    // call.
    if (filtering_)
        return;
    const QString text = nameBox->text();
    const QString kept = stripInvalidFileNameCharacters(text);
    if (kept == text)
        return;
    // The caret's position number and the selection's length are kept, not
    // their places in the text, as far as the shorter text allows.
    const int start = nameBox->hasSelectedText() ? nameBox->selectionStart() : nameBox->cursorPosition();
    const int length = static_cast<int>(nameBox->selectedText().size());
    const QScopedValueRollback busy(filtering_, true);
    nameBox->setText(kept);
    const int newStart = std::min(start, static_cast<int>(kept.size()));
    // Cut to what is left after the start: 4 characters selected from 6 become 2 when the text is
    // down to 8.
    const int newLength = std::min(length, static_cast<int>(kept.size()) - newStart);
    if (newLength > 0)
        nameBox->setSelection(newStart, newLength);
    else
        nameBox->setCursorPosition(newStart);
}

void OwnFileBrowser::answerWith(BrowserAnswer given)
{
    // Recorded before answer() is called, so that it is in place by the time the modal run ends.
    answer_ = given;
    answer(given == BrowserAnswer::Yes ? DialogAnswer::Yes : DialogAnswer::No);
}

void OwnFileBrowser::handOver()
{
    answer_ = BrowserAnswer::More;
    animationTimer->stop();
    hide();
    // The window is unloaded only if it is the one the forms hold. This has to stay the last step,
    // as the object may be gone afterwards.
    if (ctx_.forms.find<OwnFileBrowser>() == this)
        ctx_.forms.unload<OwnFileBrowser>();
}

bool OwnFileBrowser::browserKeyDown(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (!(mods & Qt::ControlModifier) || !(mods & Qt::ShiftModifier) || (mods & Qt::AltModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_C:
        // Going through the button's click() gives the key the same path as the mouse, and a
        // disabled button stays without effect.
        cancelButton->click();
        return true;
    case Qt::Key_Y:
        okButton->click();
        return true;
    case Qt::Key_D:
        selectNextDocument();
        return true;
    case Qt::Key_U:
        selectPreviousDocument();
        return true;
    default:
        // Any other key sends the focus to the name box, leaving its text
        // unselected, and goes on as usual.
        nameBox->setFocus(Qt::OtherFocusReason);
        return false;
    }
}

void OwnFileBrowser::keyPressEvent(QKeyEvent* event)
{
    // QLineEdit lets Enter go on to its parent, so Enter after typing a name arrives here and
    // counts as Yes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focused = focusWidget();
        if (focused == cancelButton)
            cancelButton->click();
        else if (focused == moreButton)
            moreButton->click();
        else
            okButton->click();
        return;
    }
    DialogFrame::keyPressEvent(event);
}

void OwnFileBrowser::setVisible(bool visible)
{
    DialogFrame::setVisible(visible);
    // The name is what the child works on first: the name the showing
    // started with is selected whole, so typing replaces it; any other name
    // has the caret at its end.
    if (visible) {
        // The order matters: focusNameBox() sets the caret and so drops any selection, which is
        // why selectAll() follows it. The exchange uses the wish up, so a later showing without
        // startWithName() has the caret at the end.
        focusNameBox();
        if (std::exchange(selectNameOnShow_, false))
            nameBox->selectAll();
    }
}

int OwnFileBrowser::slotOf(const QObject* control) const
{
    for (int k = 0; k < kSlots; ++k)
        if (control == previews[static_cast<size_t>(k)] || control == names[static_cast<size_t>(k)])
            return k;
    return -1;
}

bool OwnFileBrowser::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                       || type == QEvent::MouseButtonDblClick;
    if (mouse && watched == panel) {
        // A release on the panel outside the slots: four equal bands.
        const auto* e = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonRelease) {
            const double y = e->position().y();
            // A release can arrive from outside the panel when the press was inside, hence the
            // test. On the 265 pixel high panel y = 150 gives 150 * 4 / 265 = 2.26, so slot 2; the
            // clamp covers positions that round onto the edge.
            if (panel->rect().contains(e->position().toPoint()))
                selectFileSlot(std::clamp(wholePart(y * kSlots / panel->height()), 0, kSlots - 1));
        }
        // Presses are used up as well, though they do nothing, so that they do not travel on to
        // the window beneath.
        return true;
    }
    if (const int slot = slotOf(watched); mouse && slot >= 0) {
        // A click on a slot's picture or name selects it; a double click
        // selects it too, and when opening opens it at once.
        const auto* e = static_cast<QMouseEvent*>(event);
        auto* control = static_cast<QWidget*>(watched);
        if (type == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton
            && control->rect().contains(e->position().toPoint()))
            selectFileSlot(slot);
        else if (type == QEvent::MouseButtonDblClick && e->button() == Qt::LeftButton) {
            selectFileSlot(slot);
            // An empty slot opens nothing: okButton would otherwise answer with whatever the name
            // box still holds.
            if (mode_ == Mode::Open && !names[static_cast<size_t>(slot)]->text().isEmpty())
                okButton->click();
        }
        return true;
    }
    return DialogFrame::eventFilter(watched, event);
}

OwnFileBrowser& ownFileBrowser(ShellContext& ctx)
{
    return ctx.forms.get<OwnFileBrowser>([&ctx] { return new OwnFileBrowser(ctx); });
}

BrowserAnswer showOwnFileBrowser(ShellContext& ctx)
{
    // More can destroy the window while the modal run is still going on, so it is watched by a
    // QPointer. The null test comes first below, before answerGiven() is called, and isLoaded()
    // covers a window already unloaded but not yet deleted.
    QPointer<OwnFileBrowser> browser(&ownFileBrowser(ctx));
    const DialogAnswer answer = ctx.dialogs.runModal(*browser);
    if (!browser || !ctx.forms.isLoaded<OwnFileBrowser>() || browser->answerGiven() == BrowserAnswer::More)
        return BrowserAnswer::More;
    // A window closed without an answer counts as No.
    return answer == DialogAnswer::Yes ? BrowserAnswer::Yes : BrowserAnswer::No;
}

}  // namespace quilla
