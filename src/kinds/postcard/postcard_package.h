// The postcard's document package: its two paintings (the stamp, then the
// picture side), its six texts and the layout file the page writer makes of
// the card; and the open's check of such a package on this screen.
#pragma once

#include "files/document_check.h"
#include "files/package_archive.h"
#include "files/page_document.h"
#include "kinds/postcard/postcard_layout_file.h"

#include <QSize>

namespace quilla {

struct PageContext;

// What the check takes from a postcard package: the paintings (null where
// the package holds none), the texts (empty where it holds none) and the
// texts' styles. The card's places come from its template, not the file.
struct CheckedPostcard : KindPackageData {
    QImage stamp;
    QImage picture;
    QVector<QString> texts;
    QVector<PostcardTextStyle> styles;
};

// The card as a page-like document: its layout, both paintings and all six texts.
PageDocument postcardDocument(const PageLayout& layout, const QImage& stamp, const QImage& picture,
                              const QVector<QString>& texts);

// Reads the layout's text styles, the six texts and the two paintings, each
// within what the card on this screen can show, all pictures within one
// allowance, into document as a CheckedPostcard; throws to refuse the file.
void checkPostcardPackage(const PageContext& ctx, PackageReader& reader, const QByteArray& layout,
                          CheckedDocument& document);

}  // namespace quilla
