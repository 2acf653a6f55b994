/*
 * Converts a circle to package members and checks a package back into a circle fitted to the
 * current screen. Checking runs in a fixed order: the layout gives the segment count, the paper
 * and count give the room for a picture, and only then are texts and pictures read. Paper size and
 * page scale come from the same fit, so text sizes match the page they stand on.
 */
#include "kinds/circle/circle_package.h"

#include "files/package_members.h"
#include "files/page_document.h"
#include "kinds/circle/circle_layout_file.h"
#include "kinds/paper_fitting.h"
#include "page_items/page_context.h"
#include "shell/document_kind.h"

#include <QVector>
#include <memory>

namespace quilla {

namespace {

PaperFit circleFit(int screenWidthPx, int screenHeightPx)
{
    const QSize screen(screenWidthPx, screenHeightPx);
    return computePaperFit(kindCircle, screenWidthPx, screenHeightPx, 297, 210, QRectF(QPointF(), screen));
}

}  // namespace

QList<PackageMember> circleMembers(const CircleDocument& circle)
{
    // Written first: it refuses a circle that cannot be saved.
    const QByteArray layout = writeCircleLayout(circle);
    QList<PackageMember> members;
    for (int n = 0; n < circle.segments; ++n) {
        const QImage& picture = circle.parts[n].picture;
        // A segment without a picture gets no member, and the check leaves its picture null again.
        // Texts are written for every segment, even empty ones.
        if (!picture.isNull())
            members.push_back({pictureMemberName(n), bitmapBytes(picture)});
    }
    for (int n = 0; n < circle.segments; ++n)
        members.push_back({textMemberName(n), textMemberBytes(storedLineBreaks(circle.parts[n].text))});
    members.push_back({QString::fromLatin1(kLayoutMember), layout});
    return members;
}

QSize circlePaperOnScreen(int screenWidthPx, int screenHeightPx)
{
    const PaperFit fit = circleFit(screenWidthPx, screenHeightPx);
    // When the fit fails, the paper is the whole screen, and circlePageScaleOnScreen falls back to
    // the scale of that same size.
    return fit.fitted ? fit.paper.size().toSize() : QSize(screenWidthPx, screenHeightPx);
}

float circlePageScaleOnScreen(int screenWidthPx, int screenHeightPx)
{
    const PaperFit fit = circleFit(screenWidthPx, screenHeightPx);
    return fit.fitted ? fit.pageScale : circlePageScale(QSize(screenWidthPx, screenHeightPx));
}

void checkCirclePackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                        CheckedDocument& document)
{
    const int screenWidth = ctx.program.screenWidthPx, screenHeight = ctx.program.screenHeightPx;
    auto checked = std::make_shared<CheckedCircle>();
    CircleDocument& circle = checked->circle;
    // Sizes come at the scale the editor's page takes on this screen.
    circle = readCircleLayout(layout, circlePageScaleOnScreen(screenWidth, screenHeight));
    // Must follow the reading of the layout, which replaces the whole circle and leaves its paper
    // empty; the geometry below needs it.
    circle.paper = circlePaperOnScreen(screenWidth, screenHeight);
    const CircleGeometry geometry = circleGeometry(circle.paper, circle.segments);

    for (int n = 0; n < circle.segments; ++n) {
        const QString member = textMemberName(n);
        if (reader.contains(member))
            circle.parts[n].text = readTextMember(reader, member, kMaxSegmentTextCharacters);
    }

    // Every picture's size is known and bounded before any is decoded.
    const QSize room = geometry.segmentPicture;
    // One budget serves all the pictures, so their sizes count together and not just one by one.
    PictureBudget budget(circle.paper);
    // A default QSize is invalid, which marks the segments that have no picture member; the
    // decoding loop passes over them.
    QVector<QSize> declared(circle.segments);
    for (int n = 0; n < circle.segments; ++n) {
        const QString member = pictureMemberName(n);
        if (reader.contains(member))
            declared[n] = declaredPicture(reader, member, room, budget);
    }
    for (int n = 0; n < circle.segments; ++n)
        if (declared[n].isValid())
            circle.parts[n].picture = decodedPicture(reader, pictureMemberName(n), declared[n], room);
    // Handed over last, so a check that throws earlier leaves the document's kindData as it was.
    document.kindData = std::move(checked);
}

}  // namespace quilla
