// The Anywhere page's document package: its painting as a bitmap member and
// its layout file with the free texts; the open's check of both and the open
// that puts them back on the page.
#pragma once

#include "files/document_check.h"
#include "files/package_archive.h"
#include "kinds/anywhere/anywhere_layout_file.h"

#include <QImage>
#include <QList>

namespace quilla {

struct EditorContext;
class AnywhereEditor;

// What the check takes from an Anywhere package.
struct CheckedAnywherePage : KindPackageData {
    StoredAnywherePage page;
    QImage painting;  // null where the package holds none
};

// The members of the page in hand: the painting, then the layout file.
QList<PackageMember> anywhereMembers(const EditorContext& ctx, AnywhereEditor& page);

// Reads the layout and the painting (never larger than the screen) into
// document; throws to refuse the file.
void checkAnywherePackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                          CheckedDocument& document);

// Shows the page in the stored orientation with its texts and painting; the
// opened page is the first step of its undo store.
void openAnywherePage(EditorContext& ctx, const CheckedDocument& document);

}  // namespace quilla
