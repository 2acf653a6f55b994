// What every editor window has: a borderless window filling the screen, its
// own title bar with the New, Open, Save, Print, Exit and minimise buttons,
// and the page (Paper) with its shadow.
#pragma once

#include "shell/document_kind.h"

#include <QRectF>
#include <QVector>
#include <QWidget>

class QTimer;

namespace quilla {

struct AppContext;
class PictureImage;

class EditorForm : public QWidget {
    Q_OBJECT
public:
    EditorForm(AppContext& ctx, EditorWindow which);

    EditorWindow which() const { return which_; }

    QWidget* MaxToolbar = nullptr;
    PictureImage* MaxTopSmoother = nullptr;
    PictureImage* NewBut = nullptr;
    PictureImage* openBut = nullptr;
    PictureImage* saveBut = nullptr;
    PictureImage* printBut = nullptr;
    PictureImage* ExitBut = nullptr;
    PictureImage* MinBut = nullptr;
    QWidget* Paper = nullptr;
    QWidget* PaperShadow = nullptr;
    QTimer* hide_printer_but = nullptr;
    // The window's picture boxes, indexed like the page's items.
    QVector<QWidget*> PicBox;

    // The page's place and size in window pixels; its left and top may fall on
    // half pixels, the widgets stand at the nearest whole pixels.
    const QRectF& paperRect() const { return paperRect_; }
    void setPaperRect(const QRectF& rect);
    // The shadow's place and size (8 pixels right of and below the page once placed).
    const QRectF& shadowRect() const { return shadowRect_; }
    void setShadowRect(const QRectF& rect);

    static constexpr int kToolbarHeight = 44;
    static constexpr int kToolsPanelWidth = 106;
    static constexpr int kButtonSize = 40;

protected:
    AppContext& ctx_;
    // A picture button of the title bar with the pressed look; command runs on release.
    PictureImage* addToolbarButton(const QString& name, const QString& art, int left, const QString& tip,
                                   void (*command)(AppContext&));
    void keyPressEvent(QKeyEvent* event) override;
    // Closing the window from outside asks "Exit?" like the Exit button.
    void closeEvent(QCloseEvent* event) override;

private:
    EditorWindow which_;
    QRectF paperRect_;
    QRectF shadowRect_;
};

}  // namespace quilla
