#include "shell/work_folder_window.h"

#include "common/misc.h"
#include "app/app_context.h"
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

const QString kMyDocs = QStringLiteral("MYDOCS");
constexpr int kIndent = 14;

QString normalFolder(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

bool isFolder(const QString& folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); }

bool liesUnder(const QString& folder, const QString& root)
{
    if (root == QStringLiteral("/"))
        return folder.startsWith(u'/');
    return folder == root || folder.startsWith(root + u'/');
}

// Rows drawn further right the deeper their folder lies.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem shifted(option);
        shifted.rect.adjust(index.data(FolderList::kDepthRole).toInt() * kIndent, 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }
};

QFont arial(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace

QStringList driveRoots()
{
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || roots.contains(root))
            continue;
        if (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/mnt/"))
            || root.startsWith(QStringLiteral("/run/media/")))
            roots << root;
    }
    std::sort(roots.begin() + 1, roots.end());
    return roots;
}

QString driveOf(const QString& folder, const QStringList& roots)
{
    QString best = QStringLiteral("/");
    for (const QString& root : roots)
        if (liesUnder(folder, root) && root.size() > best.size())
            best = root;
    return best;
}

// ---- folder list ----------------------------------------------------------

FolderList::FolderList(AppContext& ctx, QWidget* parent) : QListWidget(parent), ctx_(ctx)
{
    setItemDelegate(new IndentDelegate(this));
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openFolder(item->data(kPathRole).toString(), root_); });
}

bool FolderList::openFolder(const QString& folder, const QString& root)
{
    const QString open = normalFolder(folder);
    if (!isFolder(open) || !QFileInfo(open).isReadable())
        return false;
    const QString drive = liesUnder(open, root) ? root : QStringLiteral("/");

    clear();
    const QPixmap openIcon = ctx_.art.picture(QStringLiteral("folder_open"), QSize(16, 16));
    const QPixmap closedIcon = ctx_.art.picture(QStringLiteral("folder_closed"), QSize(16, 16));

    // The path from the drive's root down to the open folder.
    QStringList chain{drive};
    const QString below = drive == QStringLiteral("/") ? open.mid(1) : open.mid(drive.size() + 1);
    QString walked = drive == QStringLiteral("/") ? QString() : drive;
    for (const QString& part : below.split(u'/', Qt::SkipEmptyParts)) {
        walked += u'/' + part;
        chain << walked;
    }
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& at = chain[depth];
        auto* item = new QListWidgetItem(QIcon(openIcon), depth == 0 ? at : QFileInfo(at).fileName(), this);
        item->setData(kPathRole, at);
        item->setData(kDepthRole, depth);
    }
    setCurrentRow(count() - 1);

    // Its sub-folders.
    const QStringList children =
        QDir(open).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children) {
        auto* item = new QListWidgetItem(QIcon(closedIcon), child, this);
        item->setData(kPathRole, QDir::cleanPath(open + u'/' + child));
        item->setData(kDepthRole, static_cast<int>(chain.size()));
    }

    path_ = open;
    root_ = drive;
    emit folderOpened(open);
    return true;
}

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
        return;
    }
    QListWidget::keyPressEvent(event);
}

// ---- the window ---------------------------------------------------------------

FileStoreForm::FileStoreForm(AppContext& ctx)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ctx_(ctx)
{
    setObjectName(QStringLiteral("FileStoreForm"));
    setWindowTitle(QStringLiteral("Where to store files"));
    setFixedSize(440, 400);
    setFont(arial(10));
    fillBackground(*this, optForm::kBody);

    fileStoreExpCap = new QGroupBox(QStringLiteral("Choose the default location to store files of work:"), this);
    fileStoreExpCap->setObjectName(QStringLiteral("fileStoreExpCap"));
    fileStoreExpCap->setFont(arial(10, true));
    fileStoreExpCap->setGeometry(12, 10, 416, 330);

    UseMyDocs = new QRadioButton(QStringLiteral("Use 'My Documents' folder"), fileStoreExpCap);
    UseMyDocs->setObjectName(QStringLiteral("UseMyDocs"));
    UseMyDocs->setFont(arial(11, true));
    UseMyDocs->setGeometry(16, 30, 380, 24);
    UseOtherFolder = new QRadioButton(QStringLiteral("Use:"), fileStoreExpCap);
    UseOtherFolder->setObjectName(QStringLiteral("UseOtherFolder"));
    UseOtherFolder->setFont(arial(11, true));
    UseOtherFolder->setGeometry(16, 66, 64, 24);

    Drive1 = new QComboBox(fileStoreExpCap);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setFont(arial(10));
    Drive1->setGeometry(84, 64, 316, 28);
    Dir1 = new FolderList(ctx, fileStoreExpCap);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setFont(arial(10));
    Dir1->setGeometry(84, 98, 316, 218);

    // Lies over both lists; it only takes clicks while they are greyed.
    dumEnabler = new PictureImage(fileStoreExpCap);
    dumEnabler->setObjectName(QStringLiteral("dumEnabler"));
    dumEnabler->setGeometry(84, 64, 316, 252);

    CancelBut = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBut->setObjectName(QStringLiteral("CancelBut"));
    CancelBut->setFont(arial(12, true));
    CancelBut->setGeometry(242, 352, 88, 36);
    Okbut = new QPushButton(QStringLiteral("OK"), this);
    Okbut->setObjectName(QStringLiteral("Okbut"));
    Okbut->setFont(arial(12, true));
    Okbut->setGeometry(340, 352, 88, 36);

    connect(UseOtherFolder, &QRadioButton::toggled, this, &FileStoreForm::setListsEnabled);
    connect(dumEnabler, &PictureImage::clicked, this, [this] { UseOtherFolder->setChecked(true); });
    connect(Dir1, &FolderList::folderOpened, this, [this](const QString& folder) {
        const QString drive = driveOf(folder, roots_);
        driveFolder_[drive] = folder;
        const QSignalBlocker quiet(Drive1);
        Drive1->setCurrentIndex(Drive1->findText(drive));
    });
    connect(Drive1, &QComboBox::currentIndexChanged, this, &FileStoreForm::driveChosen);
    connect(Okbut, &QPushButton::clicked, this, &FileStoreForm::accept);
    connect(CancelBut, &QPushButton::clicked, this, [this] {
        ctx_.program.pickerAnswer = QStringLiteral("Cancel");
        done(QDialog::Rejected);
    });

    move((ctx_.program.screenWidthPx - width()) / 2, (ctx_.program.screenHeightPx - height()) / 2);

    // Loading: the lists open at the work folder, usable only for a folder of
    // the user's own choosing.
    roots_ = driveRoots();
    {
        const QSignalBlocker quiet(Drive1);
        Drive1->addItems(roots_);
    }
    openAt(ctx_.program.workingDir);
    const bool other = ctx_.settings.workingDirSetting != kMyDocs;
    (other ? UseOtherFolder : UseMyDocs)->setChecked(true);
    setListsEnabled(other);
    ctx_.lang.localiseForm(*this);
}

void FileStoreForm::openAt(const QString& folder)
{
    // A folder that is gone opens the documents folder instead, then the home
    // folder, then the root.
    for (const QString& candidate : {folder, getMyDocumentsPath(ctx_), QDir::homePath(), QStringLiteral("/")}) {
        if (!isFolder(candidate))
            continue;
        const QString open = normalFolder(candidate);
        if (Dir1->openFolder(open, driveOf(open, roots_)))
            return;
    }
}

void FileStoreForm::setListsEnabled(bool enabled)
{
    Drive1->setEnabled(enabled);
    Dir1->setEnabled(enabled);
    dumEnabler->setVisible(!enabled);
    if (!enabled)
        dumEnabler->raise();
}

void FileStoreForm::driveChosen(int index)
{
    if (index < 0 || index >= roots_.size())
        return;
    const QString drive = roots_[index];
    // The drive's own current folder; a drive that cannot be read keeps the list as it was.
    const QString folder = driveFolder_.value(drive, drive);
    if (!Dir1->openFolder(folder, drive) && !Dir1->openFolder(drive, drive)) {
        const QSignalBlocker quiet(Drive1);
        Drive1->setCurrentIndex(Drive1->findText(driveOf(Dir1->path(), roots_)));
    }
}

void FileStoreForm::accept()
{
    if (UseMyDocs->isChecked()) {
        ctx_.settings.workingDirSetting = kMyDocs;
        ctx_.program.workingDir = getMyDocumentsPath(ctx_);
    } else {
        ctx_.settings.workingDirSetting = Dir1->path();
        ctx_.program.workingDir = Dir1->path();
    }
    ctx_.program.pickerAnswer = QStringLiteral("OK");
    // The options window shows the new setting at once; the picture import
    // starts in the work folder from now on.
    if (optForm* options = ctx_.forms.find<optForm>())
        options->FileStoreText->setText(ctx_.settings.workingDirSetting);
    done(QDialog::Accepted);
}

}  // namespace quilla
