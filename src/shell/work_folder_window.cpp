/*
 * Lets the user keep work files in the documents folder or in a folder of their own, and stores
 * the choice only on OK. A combo box of drive roots and a folder list follow each other: picking a
 * drive opens a folder in the list, and each successful opening emits folderOpened, which moves
 * the combo box and remembers that folder for its drive. Signal blockers on the combo box stop
 * this from running in a circle. Paths are compared as cleaned absolute strings, with "/" handled
 * as a special root.
 */
#include "shell/work_folder_window.h"

#include "common/fonts.h"
#include "common/misc.h"
#include "shell/shell_context.h"
#include "shell/options_window.h"
#include "shell/picture_image.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QStyledItemDelegate>
#include <algorithm>

namespace quilla {

namespace {

// Stored in workFolderSetting in place of a path; any other text there counts as a folder of the
// user's own choosing.
const QString kMyDocs = QStringLiteral("MYDOCS");
constexpr int kIndent = 14;

QString normalFolder(const QString& folder)
{
    // Gives one spelling per path, so plain string comparison works: "/mnt/a/../b/" becomes
    // "/mnt/b". Symbolic links are not resolved.
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

bool isFolder(const QString& folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); }

bool liesUnder(const QString& folder, const QString& root)
{
    // Adding a slash to this root would give "//", which no cleaned path starts with.
    if (root == QStringLiteral("/"))
        return folder.startsWith(u'/');
    // The added slash keeps "/mnt/usb2" from counting as part of "/mnt/usb".
    return folder == root || folder.startsWith(root + u'/');
}

// Rows drawn further right the deeper their folder lies.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem shifted(option);
        // Only the left edge moves, 14 pixels a level, so a row at depth 3 starts 42 pixels in and
        // still ends at the same right edge.
        shifted.rect.adjust(index.data(FolderList::kDepthRole).toInt() * kIndent, 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }
};


}  // namespace

QStringList driveRoots()
{
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // A volume mounted twice at the same place is listed once.
        if (!volume.isValid() || !volume.isReady() || roots.contains(root))
            continue;
        if (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/mnt/"))
            || root.startsWith(QStringLiteral("/run/media/")))
            roots << root;
    }
    // "/" stays first and the rest are sorted behind it; begin() + 1 is valid because the list
    // starts with that entry.
    std::sort(roots.begin() + 1, roots.end());
    return roots;
}

// The longest matching root wins: with "/" and "/mnt/usb" listed, "/mnt/usb/work" lies under both
// and gives "/mnt/usb". A folder under no other root belongs to "/".
QString driveOf(const QString& folder, const QStringList& roots)
{
    QString best = QStringLiteral("/");
    for (const QString& root : roots)
        if (liesUnder(folder, root) && root.size() > best.size())
            best = root;
    return best;
}

// ---- folder list ----------------------------------------------------------

FolderList::FolderList(ShellContext& ctx, QWidget* parent) : QListWidget(parent), ctx_(ctx)
{
    setItemDelegate(new IndentDelegate(this));
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // toString() yields a string of its own, so the path outlives the item, which openFolder
    // deletes when it clears the list.
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openFolder(item->data(kPathRole).toString(), root_); });
}

bool FolderList::openFolder(const QString& folder, const QString& root)
{
    const QString open = normalFolder(folder);
    // All refusals come before clear(), so a failed opening leaves the rows, path_ and root_ as
    // they were and emits nothing.
    if (!isFolder(open) || !QFileInfo(open).isReadable())
        return false;
    // A folder outside the given root is shown from "/" instead.
    const QString drive = liesUnder(open, root) ? root : QStringLiteral("/");

    clear();
    const QPixmap openIcon = ctx_.art.picture(QStringLiteral("folder_open"), QSize(16, 16));
    const QPixmap closedIcon = ctx_.art.picture(QStringLiteral("folder_closed"), QSize(16, 16));

    // The path from the drive's root down to the open folder.
    QStringList chain{drive};
    // For drive "/mnt/usb" and folder "/mnt/usb/work/a" this leaves "work/a", and the chain
    // becomes "/mnt/usb", "/mnt/usb/work", "/mnt/usb/work/a". Under "/" the walk starts from an
    // empty string, so the first step gives "/home" and not "//home". Opening the drive itself
    // leaves nothing to split, and the chain holds the drive alone.
    const QString below = drive == QStringLiteral("/") ? open.mid(1) : open.mid(drive.size() + 1);
    QString walked = drive == QStringLiteral("/") ? QString() : drive;
    for (const QString& part : below.split(u'/', Qt::SkipEmptyParts)) {
        walked += u'/' + part;
        chain << walked;
    }
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& at = chain[depth];
        // The top row shows its whole path, since fileName() of "/" is empty.
        auto* item = new QListWidgetItem(QIcon(openIcon), depth == 0 ? at : QFileInfo(at).fileName(), this);
        item->setData(kPathRole, at);
        item->setData(kDepthRole, depth);
    }
    // Must run before the sub-folders are added, while the last row is still the open folder.
    setCurrentRow(count() - 1);

    // Its sub-folders.
    const QStringList children =
        QDir(open).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children) {
        auto* item = new QListWidgetItem(QIcon(closedIcon), child, this);
        // Under "/" the joined path would begin with two slashes; cleaning keeps it comparable
        // with normalFolder's results.
        item->setData(kPathRole, QDir::cleanPath(open + u'/' + child));
        // The chain's length is one more than the open folder's depth, so the children sit one
        // level below it.
        item->setData(kDepthRole, static_cast<int>(chain.size()));
    }

    path_ = open;
    root_ = drive;
    // Emitted after path_ and root_ are set, so a receiver that asks the list sees the new folder.
    emit folderOpened(open);
    return true;
}

// Finds only folders that have a row at present; -1 means the folder is not listed.
int FolderList::rowOf(const QString& folder) const
{
    const QString wanted = normalFolder(folder);
    for (int row = 0; row < count(); ++row)
        if (item(row)->data(kPathRole).toString() == wanted)
            return row;
    return -1;
}

void FolderList::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        openFolder(currentItem()->data(kPathRole).toString(), root_);
        // The key stops here; passed on to the dialog, Enter could press its default button.
        return;
    }
    QListWidget::keyPressEvent(event);
}

// ---- the window ---------------------------------------------------------------

WorkFolderWindow::WorkFolderWindow(ShellContext& ctx)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ctx_(ctx)
{
    setObjectName(QStringLiteral("FileStoreForm"));
    setWindowTitle(QStringLiteral("Where to store files"));
    setFixedSize(440, 400);
    setFont(arialFont(10));
    fillBackground(*this, OptionsWindow::kBody);

    locationGroup = new QGroupBox(QStringLiteral("Choose the default location to store files of work:"), this);
    locationGroup->setObjectName(QStringLiteral("fileStoreExpCap"));
    locationGroup->setFont(arialFont(10, true));
    locationGroup->setGeometry(12, 10, 416, 330);

    documentsFolderOption = new QRadioButton(QStringLiteral("Use 'My Documents' folder"), locationGroup);
    documentsFolderOption->setObjectName(QStringLiteral("UseMyDocs"));
    documentsFolderOption->setFont(arialFont(11, true));
    documentsFolderOption->setGeometry(16, 30, 380, 24);
    otherFolderOption = new QRadioButton(QStringLiteral("Use:"), locationGroup);
    otherFolderOption->setObjectName(QStringLiteral("UseOtherFolder"));
    otherFolderOption->setFont(arialFont(11, true));
    otherFolderOption->setGeometry(16, 66, 64, 24);

    driveList = new QComboBox(locationGroup);
    driveList->setObjectName(QStringLiteral("Drive1"));
    driveList->setFont(arialFont(10));
    driveList->setGeometry(84, 64, 316, 28);
    folderList = new FolderList(ctx, locationGroup);
    folderList->setObjectName(QStringLiteral("Dir1"));
    folderList->setFont(arialFont(10));
    folderList->setGeometry(84, 98, 316, 218);

    // Lies over both lists; it only takes clicks while they are greyed.
    listsCover = new PictureImage(locationGroup);
    listsCover->setObjectName(QStringLiteral("dumEnabler"));
    // Spans both lists: from the combo box's top at 64 down to 316, where the folder list ends (98
    // + 218).
    listsCover->setGeometry(84, 64, 316, 252);

    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelBut"));
    cancelButton->setFont(arialFont(12, true));
    cancelButton->setGeometry(242, 352, 88, 36);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("Okbut"));
    okButton->setFont(arialFont(12, true));
    okButton->setGeometry(340, 352, 88, 36);

    // The two radio buttons share a parent and exclude each other, so this one signal reports
    // changes in both directions.
    connect(otherFolderOption, &QRadioButton::toggled, this, &WorkFolderWindow::setListsEnabled);
    // Checking the button fires toggled, which enables the lists and hides the cover.
    connect(listsCover, &PictureImage::clicked, this, [this] { otherFolderOption->setChecked(true); });
    connect(folderList, &FolderList::folderOpened, this, [this](const QString& folder) {
        const QString drive = driveOf(folder, roots_);
        driveFolder_[drive] = folder;
        // Without the blocker, moving the combo box would call driveChosen and open a folder again
        // from inside this handler.
        const QSignalBlocker quiet(driveList);
        driveList->setCurrentIndex(driveList->findText(drive));
    });
    connect(driveList, &QComboBox::currentIndexChanged, this, &WorkFolderWindow::driveChosen);
    connect(okButton, &QPushButton::clicked, this, &WorkFolderWindow::accept);
    connect(cancelButton, &QPushButton::clicked, this, [this] { done(static_cast<int>(DialogAnswer::Cancelled)); });

    move((ctx_.program.screenWidthPx - width()) / 2, (ctx_.program.screenHeightPx - height()) / 2);

    // Loading: the lists open at the work folder, usable only for a folder of
    // the user's own choosing.
    roots_ = driveRoots();
    {
        // Filling an empty combo box selects its first entry, which would open "/" through
        // driveChosen before the work folder is tried.
        const QSignalBlocker quiet(driveList);
        driveList->addItems(roots_);
    }
    // Needs the connections and roots_ in place, because folderOpened is what selects the matching
    // drive.
    openAt(ctx_.program.workFolder);
    const bool other = ctx_.settings.workFolderSetting != kMyDocs;
    (other ? otherFolderOption : documentsFolderOption)->setChecked(true);
    // Called directly because toggled does not fire when otherFolderOption starts unchecked and
    // stays so.
    setListsEnabled(other);
    ctx_.lang.localiseWindow(*this);
}

void WorkFolderWindow::openAt(const QString& folder)
{
    // A folder that is gone opens the documents folder instead, then the home
    // folder, then the root.
    for (const QString& candidate : {folder, userDocumentsFolder(ctx_), QDir::homePath(), QStringLiteral("/")}) {
        if (!isFolder(candidate))
            continue;
        const QString open = normalFolder(candidate);
        // openFolder also refuses an existing folder that cannot be read, and the loop then moves
        // on to the next candidate.
        if (folderList->openFolder(open, driveOf(open, roots_)))
            return;
    }
}

// Greyed lists do not react to clicks, so the cover is shown and raised above them to catch the
// click that switches to the other folder.
void WorkFolderWindow::setListsEnabled(bool enabled)
{
    driveList->setEnabled(enabled);
    folderList->setEnabled(enabled);
    listsCover->setVisible(!enabled);
    if (!enabled)
        listsCover->raise();
}

void WorkFolderWindow::driveChosen(int index)
{
    // The index is -1 when nothing is selected. Otherwise it fits roots_, since the entries were
    // added from that list in the same order.
    if (index < 0 || index >= roots_.size())
        return;
    const QString drive = roots_[index];
    // The drive's own current folder; a drive that cannot be read keeps the list as it was.
    const QString folder = driveFolder_.value(drive, drive);
    // The remembered folder may have gone since, so the drive's root is tried next. If both fail,
    // the combo box returns to the drive of the folder still shown, blocked so that this does not
    // count as a new choice.
    if (!folderList->openFolder(folder, drive) && !folderList->openFolder(drive, drive)) {
        const QSignalBlocker quiet(driveList);
        driveList->setCurrentIndex(driveList->findText(driveOf(folderList->path(), roots_)));
    }
}

// The setting keeps the marker for the documents folder, while workFolder gets the real path; for
// a chosen folder both hold the same path.
void WorkFolderWindow::accept()
{
    if (documentsFolderOption->isChecked()) {
        ctx_.settings.workFolderSetting = kMyDocs;
        ctx_.program.workFolder = userDocumentsFolder(ctx_);
    } else {
        ctx_.settings.workFolderSetting = folderList->path();
        ctx_.program.workFolder = folderList->path();
    }
    // The options window shows the new setting at once; the picture import
    // starts in the work folder from now on.
    if (OptionsWindow* options = ctx_.forms.find<OptionsWindow>())
        options->workFolderText->setText(ctx_.settings.workFolderSetting);
    // Ends the dialog with the program's own answer code instead of QDialog::Accepted.
    done(static_cast<int>(DialogAnswer::Yes));
}

}  // namespace quilla
