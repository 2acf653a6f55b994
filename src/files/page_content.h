// What the child has made on a page (pictures, texts, rich texts), kept while
// the page is rebuilt from another layout and poured back afterwards.
#pragma once

#include <QImage>
#include <QString>
#include <QVector>

namespace quilla {

struct AppContext;
class EditorForm;

struct PageContent {
    QVector<QImage> pictures;
    QVector<QString> texts;
    QVector<QString> richTexts;  // as HTML, which keeps every format
};

PageContent storeForm1Content(const AppContext& ctx, const EditorForm& window);
// Puts the kept content into the items of the same numbers that the new page has.
void restoreForm1Content(const AppContext& ctx, EditorForm& window, const PageContent& content);

}  // namespace quilla
