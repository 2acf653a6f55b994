/*
 * Connects the general document-kind interface to the circle editor and to the circle's package,
 * print and drawing code. Setting up and opening show the editor and fill it; printing, saving and
 * taking the page picture look for an existing editor and read from it. Opening comes in two
 * steps: checkPackage leaves a CheckedCircle in the document's kindData, and open or
 * previewPicture takes it from there. The preview is drawn from the checked data alone, without an
 * editor.
 */
#include "kinds/circle/circle_family.h"

#include "editor/editor_context.h"
#include "editor/editor_directory.h"
#include "kinds/circle/circle_drawing.h"
#include "kinds/circle/circle_editor.h"
#include "kinds/circle/circle_geometry.h"
#include "kinds/circle/circle_package.h"
#include "kinds/circle/circle_print.h"

#include <stdexcept>

namespace quilla {

// Null when find gives no circle editor. Callers choose what that means: print returns false, the
// page picture is empty and saving throws. The cast relies on EditorType::Circle standing for a
// CircleEditor.
CircleEditor* CircleFamily::circleEditor(EditorContext& ctx)
{
    return static_cast<CircleEditor*>(ctx.editors->find(EditorType::Circle));
}

void CircleFamily::setUp(EditorContext& ctx, DocumentKind) const
{
    auto& circle = static_cast<CircleEditor&>(ctx.editors->show(EditorType::Circle));
    circle.newCircle(CircleEditor::lastSegmentCount());
    circle.askSegmentCount();
}

bool CircleFamily::print(EditorContext& ctx, DocumentKind, PrintSurface& surface) const
{
    CircleEditor* circle = circleEditor(ctx);
    if (!circle)
        return false;
    // The live text is baked first, so every picture shows its own text.
    const CircleDocument document = circle->document();
    return printCircle(ctx, document, surface, circle->printTexts());
}

QList<PackageMember> CircleFamily::documentMembers(EditorContext& ctx, DocumentKind) const
{
    CircleEditor* circle = circleEditor(ctx);
    if (!circle)
        throw std::runtime_error("there is no circle to save");
    return circleMembers(circle->document());
}

void CircleFamily::checkPackage(const PageContext& ctx, PageChrome, DocumentKind, PackageReader& reader,
                                const QByteArray& layout, CheckedDocument& document) const
{
    checkCirclePackage(ctx, reader, layout, document);
}

void CircleFamily::open(EditorContext& ctx, const CheckedDocument& document) const
{
    // The cast gives null both for missing kindData and for another kind's data, so either one is
    // refused before the editor is shown.
    const auto* checked = dynamic_cast<const CheckedCircle*>(document.kindData.get());
    if (!checked)
        throw std::runtime_error("the circle was not checked");
    auto& circle = static_cast<CircleEditor&>(ctx.editors->show(EditorType::Circle));
    ctx.files.isLoadingFile = true;
    circle.applyDocument(checked->circle);
    ctx.files.isLoadingFile = false;
}

QImage CircleFamily::pagePicture(EditorContext& ctx, DocumentKind) const
{
    CircleEditor* circle = circleEditor(ctx);
    return circle ? circle->pagePicture() : QImage();
}

QImage CircleFamily::previewPicture(const PageContext&, const CheckedDocument& document, QSize box) const
{
    const auto* checked = dynamic_cast<const CheckedCircle*>(document.kindData.get());
    if (!checked)
        return {};
    // Every segment in its place with the outline and the boundaries, segment 0 at the top.
    const CircleDocument& circle = checked->circle;
    const CircleGeometry shape = circleGeometry(circle.paper, circle.segments);
    QVector<QImage> pictures;
    for (const CircleDocument::Segment& part : circle.parts) {
        QImage picture = part.picture;
        if (picture.isNull()) {
            // A segment saved without a picture gets a white one of full segment size, which keeps
            // the list at one picture per segment.
            picture = QImage(shape.segmentPicture, QImage::Format_RGB32);
            picture.fill(Qt::white);
        }
        pictures << picture;
    }
    // The radius comes to 0 on a page 1 pixel high, as 0.47 rounds down; there is then nothing to
    // draw.
    if (pictures.size() != circle.segments || shape.radius <= 0)
        return {};
    return fittedPreview(circleComposite(pictures, 0, shape.radius, true), box);
}

}  // namespace quilla
