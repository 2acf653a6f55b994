// The general page editor: the ten page-like kinds of document.
#pragma once

#include "shell/editor_form.h"

#include <QLabel>
#include <QStringList>

namespace quilla {

class Form1 : public EditorForm {
    Q_OBJECT
public:
    explicit Form1(AppContext& ctx);

    // The layout options menu down the right edge: one picture and caption per
    // template of a layouts folder.
    QWidget* OpsMenu = nullptr;
    QVector<PictureImage*> opBut;
    QVector<QLabel*> opDesc;
    QString optionsFolder;  // the folder the menu lists
    QStringList optionFiles;

    static constexpr int kOpsMenuWidth = 88;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handlePress(int index, int y);
    void handleMove(int index, int y, bool buttonDown);
    void handleRelease(int index, int y);
};

// Fills the window's options menu with the templates of a layouts sub-folder;
// false (with the program's message) when the folder or a thumbnail is missing.
bool loadLayoutOptions(AppContext& ctx, Form1& window, const QString& folderName);
// Choosing option index: the page is rebuilt from that template and keeps
// what the child has made.
void reloadLayoutForForm(AppContext& ctx, int index);

}  // namespace quilla
