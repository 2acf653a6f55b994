// The browser's preview of a package reads only the members it draws, each
// within what the open allows it: a picture member whose bytes are more than
// its stated size takes is left out unread, as the open refuses it.
#include "files/document_preview.h"
#include "files/package_archive.h"
#include "support/fake_system.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quilla;
using namespace quilla::test;

namespace {

QByteArray bitmapOf(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

}  // namespace

TEST(DocumentPreview, APictureMemberIsDrawnOnlyWhenItsBytesAreWhatItsStatedSizeTakes)
{
    // A page of one box over its top half.
    const QByteArray layout = "<layout name='usermade' width='200' height='200' numtextboxes='0' numrtbs='0' "
                              "numpicboxes='1' numhandles='0' numLines='0' numBoxes='0'>\r\n"
                              "<picbox name='pb0' x='0' y='0' width='200' height='100' />\r\n</layout>\r\n";
    const QByteArray red = bitmapOf(QSize(200, 100), QColor(220, 30, 40));
    struct Case {
        const char* what;
        QByteArray picture;
        QColor top;
    };
    const Case cases[] = {
        {"a picture as saved", red, QColor(220, 30, 40)},
        // The same header and pixels with 8 MB after them: the open refuses
        // such a member by its size, and the preview leaves it unread.
        {"a picture padded far past its pixels", red + QByteArray(8 << 20, '\0'), Qt::white},
        {"bytes that are no picture", QByteArray(4096, 'x'), Qt::white},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.filePath(QStringLiteral("work.qwp"));
        writeFile(path, buildPackage({{QStringLiteral("layout.xml"), layout}, {QStringLiteral("pic0.bmp"), c.picture}}).bytes);
        const QImage preview = documentPreviewPicture(path, QSize(80, 60));
        ASSERT_EQ(preview.size(), QSize(60, 60));
        EXPECT_EQ(preview.pixelColor(30, 15), c.top);
        EXPECT_EQ(preview.pixelColor(30, 45), QColor(Qt::white));
    }
}
