// The work-folder window: where the children's work is stored by default, the
// user's documents folder or a folder picked from a drive list and a folder
// list. OK changes the work folder at once; it is written to the settings at exit.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QMap>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace quilla {

struct ShellContext;
class PictureImage;

// The mounted places the drive list offers: the file system's root and the
// removable and extra volumes mounted under /media, /mnt and /run/media.
QStringList driveRoots();
// The drive of a folder: the longest drive root it lies in.
QString driveOf(const QString& folder, const QStringList& roots);

// A folder list in the classic style: the open folder's path from its drive's
// root down, then the open folder's sub-folders. A double click (or Enter)
// opens a folder; a single click only highlights it.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(ShellContext& ctx, QWidget* parent = nullptr);

    static constexpr int kPathRole = Qt::UserRole;
    static constexpr int kDepthRole = Qt::UserRole + 1;

    // The folder open in the list.
    const QString& path() const { return path_; }
    // Opens folder, under the drive root; false (and nothing changed) when it
    // is not a readable folder.
    bool openFolder(const QString& folder, const QString& root);
    // The row of a folder shown in the list, -1 when it is not shown.
    int rowOf(const QString& folder) const;

signals:
    void folderOpened(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ShellContext& ctx_;
    QString path_;
    QString root_;
};

class WorkFolderWindow : public QDialog {
    Q_OBJECT
public:
    explicit WorkFolderWindow(ShellContext& ctx);

    QGroupBox* locationGroup = nullptr;
    QRadioButton* documentsFolderOption = nullptr;
    QRadioButton* otherFolderOption = nullptr;
    QComboBox* driveList = nullptr;
    FolderList* folderList = nullptr;
    PictureImage* listsCover = nullptr;  // the click area over the greyed lists
    QPushButton* cancelButton = nullptr;
    QPushButton* okButton = nullptr;

private:
    ShellContext& ctx_;
    QStringList roots_;
    QMap<QString, QString> driveFolder_;  // the folder last open on each drive

    void setListsEnabled(bool enabled);
    void openAt(const QString& folder);
    void driveChosen(int index);
    void accept() override;
};

}  // namespace quilla
