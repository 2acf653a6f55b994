// A webcam photo from the webcam button to the picture box, on the stand-in
// camera: the window's camera choice, effects and settings part, and what OK,
// the close box and every failure leave in the box and the undo store.
#include "app/app_context.h"
#include "app/dispatch.h"
#include "app/editors.h"
#include "editor/border_editor.h"
#include "editor/edit_target.h"
#include "editor/undo_steps.h"
#include "kinds/general_page/general_editor.h"
#include "kinds/my_layout/my_layout_page.h"
#include "painting/webcam_dialog.h"
#include "shell/camera.h"
#include "shell/picture_image.h"
#include "support/editor_fixture.h"

#include <QComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

class WebcamTest : public EditorFixture {
protected:
    // The same camera object that the dialog talks to, so a test can set its devices and failures,
    // and see afterwards whether it was let go.
    FakeCamera& camera = desk.system.webcam;
    GeneralEditor* f = nullptr;
    PictureBox* box = nullptr;

    // Leaves a blank 200 x 100 picture box as the current object, which is where webcamCommand
    // puts the photo.
    void SetUp() override
    {
        EditorFixture::SetUp();
        startNewDocument(ctx, kindSimple);
        f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
        ASSERT_NE(f, nullptr);
        box = f->pictureBoxes[0];
        box->resize(200, 100);
        box->clearPicture();
        selectEditTarget(ctx, *f, ObjectKind::PictureBox, 0);
    }
    // The next webcam window runs what the child does in it.
    void inWindow(std::function<void(WebcamDialog&)> child)
    {
        // The action waits under the form's name and runs once webcamCommand has opened the
        // window, so it must be set first. child is captured by value because it has to outlive
        // this call; what a test's own lambda captures by reference must live until webcamCommand
        // returns.
        ctx.dialogs.scriptAction(QStringLiteral("webCamForm"),
                                 [child](QDialog& d) { child(static_cast<WebcamDialog&>(d)); });
    }
    void pressOk()
    {
        inWindow([](WebcamDialog& d) { d.okButton->click(); });
    }
    // The copy has pixels of its own, so a picture kept for comparison does not change when the
    // box is painted later.
    QImage shown() const { return box->visiblePart().copy(); }
};

}  // namespace

TEST_F(WebcamTest, OkPlacesTheFramedPartWithItsEffectAsOneUndoStep)
{
    inWindow([](WebcamDialog& d) {
        EXPECT_EQ(d.size(), QSize(418, 560));
        EXPECT_TRUE(d.effectButtons[0]->isChecked()) << "no effect at first";
        // The box is twice as wide as it is high, so the part framed in the 352 wide preview is
        // 352 / 2 = 176 high.
        EXPECT_EQ(d.framing().targetHeight, 176);
        d.effectButtons[2]->click();
        d.okButton->click();
    });
    // Read before the command, so that the check below sees the steps added by the photo alone.
    const int stepsBefore = ctx.undo.lastStep;
    f->webcamCommand();

    // The 640 x 293 middle of the frame, in sepia, fills the 200 x 100 box.
    const QImage photo = shown();
    EXPECT_EQ(box->importTag, QStringLiteral("webcampic"));
    // The red mark (40..79, 40..79 of the frame) lies 94 rows above the crop:
    // at the top of the box only sky shows; the yellow corner squares are cut away.
    const QColor corner(photo.pixel(1, 1));
    EXPECT_NE(corner, QColor(255, 255, 0));
    EXPECT_EQ(corner.red() - corner.green(), 32) << "sepia: red over green by the brown's half";
    EXPECT_EQ(corner.green() - corner.blue(), 32);
    EXPECT_GT(ctx.undo.lastStep, stepsBefore);
    // isVisibleTo asks whether the button would show if its window did, so the check holds with
    // the window off the screen too.
    EXPECT_TRUE(f->undoButton->isVisibleTo(f)) << "the photo can be undone";
    EXPECT_FALSE(camera.isConnected()) << "the camera is let go";
    EXPECT_EQ(ctx.editor.webcamName, QStringLiteral("Test camera"));

    // Undo gives back the blank box.
    undoGeneralEditor(ctx);
    EXPECT_TRUE(isBlank(shown()));
}

TEST_F(WebcamTest, TheWholeFrameGoesIntoABoxOfThePreviewsShape)
{
    // 352 x 288 is the shape of the preview itself, so nothing is cut off. With no effect chosen,
    // the yellow of the corners must arrive unchanged.
    box->resize(352, 288);
    pressOk();
    f->webcamCommand();
    const QImage photo = shown();
    // The yellow corners of the frame reach the box's corners.
    for (const QPoint p : {QPoint(1, 1), QPoint(350, 1), QPoint(1, 286), QPoint(350, 286)})
        EXPECT_EQ(QColor(photo.pixel(p)), QColor(255, 255, 0)) << p.x() << "," << p.y();
}

TEST_F(WebcamTest, TheCloseBoxAndEveryFailureLeaveTheBoxAndTheUndoStoreAlone)
{
    // Something in the box, with its step, so the store has a known state.
    box->visiblePart().fill(qRgb(10, 200, 30));
    recordUndoStep(ctx, *f, UndoKind::Picture, box);
    const QImage before = shown();

    struct Case {
        const char* what;
        // Breaks one thing for this case. It runs after the loop has put the camera in order, so a
        // failure does not carry over from the case before.
        std::function<void()> arrange;
        // Without a camera, or with one that will not start, the command gives up before the
        // window opens. A photo that fails is noticed only after OK, so there the window has been
        // shown and the message still comes.
        bool windowShown;
        bool message;
    };
    const Case cases[] = {
        {"close box", [&] { inWindow([](WebcamDialog& d) { d.closeBox->released(nullptr); }); }, true, false},
        {"no camera", [&] { camera.devices.clear(); }, false, true},
        {"camera will not start", [&] { camera.failsToConnect = true; }, false, true},
        {"photo not taken", [&] {
             camera.failsToCapture = true;
             // Only the close box and this case set an action for the window. In the other two no
             // window opens, and an action left waiting would run in a later case.
             pressOk();
         }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        camera.devices = {QStringLiteral("Test camera")};
        camera.failsToConnect = camera.failsToCapture = false;
        desk.infos.clear();
        // The list of shown dialogs grows from case to case, so the check below compares the count
        // before and after.
        const int shownBefore = ctx.dialogs.shownDialogs().count(QStringLiteral("webCamForm"));
        // Both numbers are kept, because a step recorded and then undone would leave currentStep
        // as it was but not lastStep.
        const int steps = ctx.undo.lastStep, current = ctx.undo.currentStep;
        c.arrange();
        f->webcamCommand();
        EXPECT_EQ(shown(), before);
        EXPECT_TRUE(box->importTag.isEmpty());
        EXPECT_EQ(ctx.undo.lastStep, steps);
        EXPECT_EQ(ctx.undo.currentStep, current);
        EXPECT_EQ(ctx.dialogs.shownDialogs().count(QStringLiteral("webCamForm")) - shownBefore, c.windowShown ? 1 : 0);
        EXPECT_EQ(desk.infos, c.message ? QStringList{QStringLiteral("There is a problem with your webcam.")} : QStringList{});
        EXPECT_FALSE(camera.isConnected());
        // A depth of 0 means that every busy pointer put up on the way was taken down again, on
        // the failing paths as well.
        EXPECT_EQ(desk.system.busyPointerDepth, 0);
    }
}

TEST_F(WebcamTest, TheStoredCameraIsChosenOrTheFirstInItsPlace)
{
    camera.devices = {QStringLiteral("Front"), QStringLiteral("Document camera")};
    struct Case {
        QString stored;
        int expectedDevice;
        QString expectedName;
    };
    const Case cases[] = {
        {QStringLiteral("Document camera"), 1, QStringLiteral("Document camera")},
        {QString(), 0, QStringLiteral("Front")},
        {QStringLiteral("Unplugged"), 0, QStringLiteral("Front")},
        {QStringLiteral("document camera"), 0, QStringLiteral("Front")},  // names match exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        ctx.editor.webcamName = c.stored;
        // -1 is no device index, so the check after the command fails if the window never opened.
        int device = -1;
        inWindow([&](WebcamDialog& d) {
            // The connected device has to be read while the window is open, since the camera is
            // let go when it closes.
            device = camera.connectedDevice();
            EXPECT_EQ(d.cameraList->count(), 2);
            EXPECT_EQ(d.cameraList->currentIndex(), c.expectedDevice);
            d.closeBox->released(nullptr);
        });
        f->webcamCommand();
        EXPECT_EQ(device, c.expectedDevice);
        // The name of the camera really used replaces the stored one, even though the window was
        // left by its close box: "Unplugged" becomes "Front".
        EXPECT_EQ(ctx.editor.webcamName, c.expectedName);
    }
}

TEST_F(WebcamTest, ChoosingFromTheListSwitchesCamerasAndTheSettingsPartOpensBelow)
{
    camera.devices = {QStringLiteral("Front"), QStringLiteral("Back")};
    inWindow([&](WebcamDialog& d) {
        EXPECT_TRUE(d.showSettingsButton->isVisibleTo(&d));
        EXPECT_FALSE(d.hideSettingsButton->isVisibleTo(&d));
        d.showSettingsButton->released(nullptr);
        // The settings part adds 606 - 560 = 46 rows at the bottom, and hiding it takes the same
        // rows away.
        EXPECT_EQ(d.size(), QSize(418, 606));
        EXPECT_TRUE(d.hideSettingsButton->isVisibleTo(&d));
        EXPECT_TRUE(QRect(QPoint(), d.size()).contains(d.cameraList->geometry()));
        // activated is the signal a combo box sends when the user picks an entry. Setting the
        // index from code would not send it, so the test sends it directly.
        d.cameraList->activated(1);
        EXPECT_EQ(camera.connectedDevice(), 1);
        d.hideSettingsButton->released(nullptr);
        EXPECT_EQ(d.size(), QSize(418, 560));
        d.closeBox->released(nullptr);
    });
    f->webcamCommand();
    EXPECT_EQ(ctx.editor.webcamName, QStringLiteral("Back"));
}

TEST_F(WebcamTest, AnEffectShowsItsPreviewOverTheLivePictureUnderTheBars)
{
    // A square box keeps a 288 x 288 part of the 352 x 288 preview. That leaves (352 - 288) / 2 =
    // 32 columns for the bar on each side.
    box->resize(100, 100);
    inWindow([&](WebcamDialog& d) {
        EXPECT_FALSE(d.effectPreview->isVisibleTo(&d));
        d.effectButtons[2]->click();
        EXPECT_TRUE(d.effectPreview->isVisibleTo(&d));
        EXPECT_TRUE(d.previewTimer->isActive());
        EXPECT_EQ(d.effect(), WebcamEffect::Sepia);
        // The bars lie above the preview: the side bars are 32 wide.
        EXPECT_EQ(d.bars[2]->geometry(), QRect(32, 164, 32, 288));
        // childAt gives the topmost visible child at a point. x 40 falls in the side bar, which
        // covers 32 to 63, and x 200 falls in the open middle, so the two answers together prove
        // the stacking order.
        EXPECT_EQ(d.childAt(40, 300), d.bars[2]);
        EXPECT_EQ(d.childAt(200, 300), d.effectPreview);
        const QImage preview = d.effectPreview->picture().toImage();
        // The values fit white halved to 127, with 64, 32 and 0 added for the brown: 191, 159 and
        // 127.
        EXPECT_EQ(QColor(preview.pixel(FakeCamera::kWhiteMark.center())), QColor(191, 159, 127));
        screenshot(d, QStringLiteral("webcam_sepia"));

        // Button 0 stands for no effect: the preview is hidden so the live picture shows again,
        // and the timer stops, since there is nothing left to refresh.
        d.effectButtons[0]->click();
        EXPECT_FALSE(d.effectPreview->isVisibleTo(&d));
        EXPECT_FALSE(d.previewTimer->isActive());
        EXPECT_TRUE(d.effectButtons[0]->isChecked());
        EXPECT_FALSE(d.effectButtons[2]->isChecked());
        d.closeBox->released(nullptr);
    });
    f->webcamCommand();
}

TEST_F(WebcamTest, ThePhotosTargetFollowsTheCurrentObject)
{
    // The border tile while its editor shows.
    startNewDocument(ctx, kindShapes);
    f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->borderTile, nullptr);
    // The border editor is hidden and its tile cleared first, so that the checks can credit both
    // the showing and the picture to webcamCommand.
    f->borderEditor->hide();
    f->borderTile->clearPicture();
    pressOk();
    f->webcamCommand();
    EXPECT_TRUE(f->borderEditor->isShowing()) << "the Shapes page shows its tile for the photo";
    EXPECT_FALSE(isBlank(f->borderTile->visiblePart()));
    EXPECT_EQ(f->borderTile->importTag, QStringLiteral("webcampic"));

    // A text box current on a Simple page: the last picture worked on takes the photo.
    startNewDocument(ctx, kindSimple);
    f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    ASSERT_GE(f->textBoxes.size(), 1);
    // The order of these two calls is the point: the picture box is selected first and so remains
    // the last picture worked on when the text box becomes current.
    selectEditTarget(ctx, *f, ObjectKind::PictureBox, 0);
    selectEditTarget(ctx, *f, ObjectKind::TextBox, 0);
    f->pictureBoxes[0]->clearPicture();
    pressOk();
    f->webcamCommand();
    // The photo also moves the selection, from the text box to the picture that received it.
    EXPECT_EQ(ctx.page.currentKind, ObjectKind::PictureBox);
    EXPECT_FALSE(isBlank(f->pictureBoxes[0]->visiblePart()));
}

TEST_F(WebcamTest, APhotoTakenWhileTextHadTheFocusIsUndoneAndRedoneInItsPicture)
{
    // The child paints or leaves a picture, writes in a text, then takes a
    // photo with the webcam button: Undo takes the photo away, Redo brings it back.
    struct Case {
        const char* what;
        int kind;
    };
    const Case cases[] = {{"a text box of a Simple page", kindSimple}, {"a rich-text box of My layout", kindMyLayout}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desk.infos.clear();
        ctx.program.layoutChoiceIndex = 1;
        startNewDocument(ctx, c.kind);
        // The editor is looked up again after each new document, and box is set again in both
        // branches below, so that no pointer from the previous case is used.
        f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
        ASSERT_NE(f, nullptr);
        QWidget* text = nullptr;
        if (c.kind == kindSimple) {
            box = f->pictureBoxes[0];
            // A stroke across the middle of the picture.
            const QPoint from(40, box->height() / 2), to(box->width() - 40, box->height() / 2);
            sendMouse(box, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            // A move event carries no button of its own; the held left button is passed as the
            // state, which is what makes this a stroke and not a plain move.
            sendMouse(box, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            sendMouse(box, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
            ASSERT_FALSE(isBlank(shown()));
            TextItem* words = f->textBoxes[0];
            QTest::mouseClick(words->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            text = words;
        } else {
            // The picture is added before the rich text, so the rich text ends up current. In this
            // case the picture stays blank, where the Simple page's has a stroke.
            ASSERT_TRUE(addMyLayoutObject(ctx, 100, 100, ObjectKind::PictureBox));
            box = f->pictureBoxes[0];
            ASSERT_TRUE(addMyLayoutObject(ctx, 200, 300, ObjectKind::RichTextBox));
            RichTextItem* words = f->richTextBoxes[0];
            QTest::mouseClick(words->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            text = words;
        }
        ASSERT_EQ(ctx.page.currentKind, c.kind == kindSimple ? ObjectKind::TextBox : ObjectKind::RichTextBox);
        QTest::keyClicks(text, QStringLiteral("Hi"));
        // Both kinds of text box can be read as a QTextEdit, so one lambda serves the two cases.
        auto words = [text] { return static_cast<QTextEdit*>(text)->toPlainText(); };
        ASSERT_EQ(words(), QStringLiteral("Hi"));
        const QImage before = shown();

        pressOk();
        // A click on the real button, not a direct call of webcamCommand, so that whatever the
        // click does to the focus and the current object is part of the test.
        QTest::mouseClick(f->webcamButton, Qt::LeftButton, {}, QPoint(5, 5));
        const QImage photo = shown();
        ASSERT_FALSE(photo == before) << "the photo went into the picture";
        EXPECT_EQ(box->importTag, QStringLiteral("webcampic"));
        EXPECT_EQ(ctx.page.currentKind, ObjectKind::PictureBox);
        EXPECT_TRUE(f->undoButton->isVisibleTo(f));
        EXPECT_FALSE(f->redoButton->isVisibleTo(f));

        QTest::mouseClick(f->undoButton, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(shown() == before) << "Undo takes the photo away";
        EXPECT_EQ(words(), QStringLiteral("Hi")) << "and leaves the words alone";
        // The stroke and the typing came earlier, but one undo from the photo already reaches the
        // start. The history at this point begins with the picture as it was just before the
        // photo, so Undo cannot run on into the words.
        EXPECT_FALSE(f->undoButton->isVisibleTo(f)) << "nothing earlier in this picture";
        EXPECT_TRUE(f->redoButton->isVisibleTo(f));

        QTest::mouseClick(f->redoButton, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(shown() == photo) << "Redo brings it back";
        EXPECT_EQ(words(), QStringLiteral("Hi"));
        EXPECT_TRUE(f->undoButton->isVisibleTo(f));
        EXPECT_FALSE(f->redoButton->isVisibleTo(f));
        EXPECT_TRUE(desk.infos.isEmpty()) << desk.infos.join(u'|').toStdString();
    }
}

TEST_F(WebcamTest, TheButtonShowsOnlyWhileTheWebcamIsSwitchedOn)
{
    EXPECT_TRUE(f->webcamButton->isVisibleTo(f));
    // The setting is changed before a new document is started, and the button is checked in the
    // editor that this opens. The test does not ask that a window already open follow the setting.
    ctx.editor.useWebCam = false;
    startNewDocument(ctx, kindSimple);
    f = static_cast<GeneralEditor*>(findEditor(ctx, EditorType::General));
    EXPECT_FALSE(f->webcamButton->isVisibleTo(f));
}
