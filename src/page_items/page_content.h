// What the child has made on a page (pictures, texts, rich texts), kept while
// the page is rebuilt from another layout and poured back afterwards.
#pragma once

#include <QImage>
#include <QString>
#include <QVector>

namespace quilla {

class PageItems;

struct PageContent {
    QVector<QImage> pictures;
    QVector<QString> texts;
    QVector<QString> richTexts;  // as HTML, which keeps every format
};

PageContent keepPageContent(const PageItems& window);
// Puts the kept content into the items of the same numbers that the new page has.
void restorePageContent(PageItems& window, const PageContent& content);

}  // namespace quilla
