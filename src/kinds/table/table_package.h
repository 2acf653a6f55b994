// The table's document package: every cell's picture as a bitmap member, row
// by row, then the layout file with the title and the cells' texts; and the
// open's check of such a package on this screen.
#pragma once

#include "files/document_check.h"
#include "files/package_archive.h"
#include "kinds/table/table_document.h"

#include <QList>
#include <QSize>

namespace quilla {

struct PageContext;

// What the check takes from a table package: the table with its cells'
// pictures (null where the package holds none).
struct CheckedTable : KindPackageData {
    TableDocument table;
};

// The members of a table: "picr<R>c<C>.bmp" for every cell with a picture,
// rows in turn and within a row its columns, then "layout.xml". Throws
// std::runtime_error (or LayoutFileError) when the table cannot be written.
QList<PackageMember> tableMembers(const TableDocument& table, QChar decimalPoint);

// The table's landscape A4 page as its editor fits it to a screen of this
// size, pixels (the whole screen where it cannot be fitted).
QSize tablePaperOnScreen(int screenWidthPx, int screenHeightPx);

// Reads the layout, the cells' texts (within what a cell's text part can show)
// and the cells' pictures (each within its picture part on this screen, all
// within one allowance) into document as a CheckedTable; throws to refuse
// the file.
void checkTablePackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                       CheckedDocument& document);

}  // namespace quilla
