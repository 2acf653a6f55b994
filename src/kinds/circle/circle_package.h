// The round page's document package: every segment's picture as a bitmap
// member, every segment's text as a text member, then the layout file with
// the segment count and the texts' styles; and the open's check of such a
// package on this screen.
#pragma once

#include "files/document_check.h"
#include "files/package_archive.h"
#include "kinds/circle/circle_document.h"

#include <QList>
#include <QSize>

namespace quilla {

struct PageContext;

// What the check takes from a circle package: the circle on this screen's
// page (paper set), segment 0 at the top, each segment with its picture
// (null where the package holds none), its text (empty where it holds none)
// and its style, sizes already at this screen's page scale.
struct CheckedCircle : KindPackageData {
    CircleDocument circle;
};

// The members of a circle: "pic<N>.bmp" for every segment with a picture,
// then "text<N>.txt" for every segment, then "layout.xml". Throws
// LayoutFileError (or std::runtime_error) when the circle cannot be written,
// before any member is made.
QList<PackageMember> circleMembers(const CircleDocument& circle);

// The circle's landscape A4 page as its editor fits it to a screen of this
// size, pixels (the whole screen where it cannot be fitted).
QSize circlePaperOnScreen(int screenWidthPx, int screenHeightPx);
// The page scale the circle's editor takes on such a screen, pixels per
// millimetre (the paper's width / 297 where it cannot be fitted).
float circlePageScaleOnScreen(int screenWidthPx, int screenHeightPx);

// Reads the layout at this screen's page scale, the segments' texts (each
// within what a segment's text box can show) and pictures (each within a
// segment's picture on this screen, all within one allowance) into document
// as a CheckedCircle; throws to refuse the file.
void checkCirclePackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                        CheckedDocument& document);

}  // namespace quilla
