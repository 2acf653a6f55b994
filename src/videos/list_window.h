// The viewer's list window: the groups of its folder in a drop-down, and
// the movies of the chosen group four rows at a time, each with its preview
// picture, title, description and a button that plays it.
#pragma once

#include "common/pressed_look.h"
#include "videos/activity_list.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace quilla::videos {

class PictureButton;
class TitleStrip;
class ViewerSystem;

class ListWindow : public QWidget {
    Q_OBJECT
public:
    // Lists the viewer's folder and translates itself; shown by the caller.
    explicit ListWindow(ViewerSystem& system, QWidget* parent = nullptr);

    // The window's designed size, centred on the screen.
    static constexpr QSize kSize{531, 434};

    // Lists a group (as choosing it in the drop-down does).
    void chooseGroup(int index);
    // The folder whose movies are listed.
    const QString& currentFolder() const { return folder_; }
    // Opens the player for a row's movie and returns when it is closed.
    void playRow(int row);

    TitleStrip* toolBar;
    QLabel* titleLabel;
    PictureButton* exitButton;
    QComboBox* groupList;
    QWidget* rowsFrame;
    std::array<QLabel*, kActivityRows> previewPictures{};
    std::array<QLabel*, kActivityRows> rowTitles{};
    std::array<QLabel*, kActivityRows> rowDescriptions{};
    std::array<QToolButton*, kActivityRows> rowButtons{};
    QScrollBar* scrollBar;
    QLabel* noVideosLabel;    // shown in place of the rows when there is no movie to list
    QLabel* videoCaption;     // holds the buttons' caption for videos, so it can be translated
    QLabel* showCaption;      // the same for activities
    QPushButton* focusSink;   // takes the focus away from the rows

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lists the movies of folder from the top.
    void listMovies(const QString& folder);
    void fillRows();
    void setRowPicture(int row, const QString& previewPath);

    ViewerSystem& system_;
    PressedLook pressedLook_;
    QString folder_;
    QStringList movies_;
    bool activities_ = false;
    QPixmap videoPicture_, activityPicture_;
};

}  // namespace quilla::videos
