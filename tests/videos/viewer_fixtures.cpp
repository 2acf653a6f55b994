/*
 * Builds the movies, pictures and translation files that the viewer's tests read, and the fake
 * player that stands in for a Flash player. ViewerFolder writes its files as it is constructed,
 * using tinySwf for the movies. FakePlayer::load later reads the frame count back out of such a
 * file, so the bytes written here must stay a header that readSwfHeaderOfFile accepts.
 */
#include "viewer_fixtures.h"

#include "common/misc.h"
#include "videos/swf_header.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cmath>
#include <zlib.h>

namespace quilla::videos::test {

namespace {

class BitWriter {
public:
    // Takes the lowest count bits of value, highest bit first, and carries on in the middle of a
    // byte where the last field ended.
    void bits(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            current_ = static_cast<quint8>((current_ << 1) | ((value >> i) & 1));
            if (++used_ == 8)
                flush();
        }
    }
    QByteArray finish()
    {
        // Pads the last byte with zero bits on the right. The movie's rectangle takes 5 + 4 * 15 =
        // 65 bits, so it fills 9 bytes with 7 bits of padding.
        if (used_ > 0) {
            current_ = static_cast<quint8>(current_ << (8 - used_));
            flush();
        }
        return bytes_;
    }

private:
    void flush()
    {
        bytes_ += static_cast<char>(current_);
        current_ = 0;
        used_ = 0;
    }
    QByteArray bytes_;
    quint8 current_ = 0;
    int used_ = 0;
};

void putU16(QByteArray& out, int v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void putTag(QByteArray& out, int code, const QByteArray& body)
{
    // The short tag header keeps the length in the low six bits, where 63 announces a long header,
    // so a body must stay under 63 bytes. Code 9 with 3 bytes gives 9 * 64 + 3 = 579.
    putU16(out, (code << 6) | static_cast<int>(body.size()));
    out += body;
}

}  // namespace

QByteArray tinySwf(int frameCount, double frameRate, bool compressed, int stopFrame)
{
    QByteArray body;
    BitWriter rect;  // the frame: 0..8000 by 0..6000 twips, 15 bits a field
    rect.bits(15, 5);
    rect.bits(0, 15);
    rect.bits(8000, 15);
    rect.bits(0, 15);
    rect.bits(6000, 15);
    body += rect.finish();
    // A rate of 12.0 becomes 3072, or 0x0C00, written as the bytes 00 0C.
    const int rate = static_cast<int>(std::lround(frameRate * 256));
    body += static_cast<char>(rate & 0xFF);  // 8.8 fixed point, fraction first
    body += static_cast<char>((rate >> 8) & 0xFF);
    putU16(body, frameCount);
    putTag(body, 69, QByteArray(4, '\0'));          // file attributes: nothing special
    putTag(body, 9, QByteArray("\x30\x90\xe0", 3)); // background colour
    for (int i = 0; i < frameCount; ++i) {
        // Frames count from 1 here, so the default stopFrame of 0 matches none. The action must
        // come before the show-frame tag to belong to that frame.
        if (i + 1 == stopFrame)
            putTag(body, 12, QByteArray("\x07\x00", 2)); // do action: stop, end of actions
        putTag(body, 1, QByteArray());               // show frame
    }
    putTag(body, 0, QByteArray());                   // end

    QByteArray swf(compressed ? "CWS" : "FWS");
    swf += static_cast<char>(10);
    // The length is that of the unpacked movie with its 8 header bytes, even when the body is
    // compressed.
    const quint32 length = static_cast<quint32>(8 + body.size());
    for (int i = 0; i < 4; ++i)
        swf += static_cast<char>((length >> (8 * i)) & 0xFF);
    if (!compressed)
        return swf + body;
    // compress reads size as the room available and overwrites it with the length used, which is
    // why the buffer is cut afterwards.
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    QByteArray packed(static_cast<qsizetype>(size), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.constData()),
             static_cast<uLong>(body.size()));
    packed.truncate(static_cast<qsizetype>(size));
    return swf + packed;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void writeBmp(const QString& path, QColor colour, QSize size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "BMP");
}

ViewerFolder::ViewerFolder()
{
    const QByteArray movie = tinySwf(5);
    for (const char* name : {"art/01.Colours.swf", "art/02.Shapes.swf", "art/03.Lines.swf", "help/help.swf",
                             "maths/04.Add.swf", "maths/05.Take.swf", "maths/p12a.swf", "maths/p13.swf"})
        writeFile(in(QString::fromLatin1(name)), movie);
    writeBmp(in("art/02.Shapes.bmp"), Qt::red);
    writeBmp(in("maths/p12a.bmp"), Qt::blue);
    writeFile(in("maths/p12a.zqk"), "\"Counting, fast\",\"Count to ten\"\r\n");
    writeFile(in("maths/notvideos.txt"), "");
    writeFile(in("Form1.txt"), "\"Video\",\"Film\"\r\n");
}

FakePlayer::FakePlayer(QWidget* parent) : widget_(new QWidget(parent))
{
    widget_->setObjectName(QStringLiteral("fakeMovie"));
    // The same colour as tinySwf's background tag, which the player window's pixel test looks for.
    fillBackground(*widget_, QColor(0x30, 0x90, 0xe0));
}

void FakePlayer::load(const QString& path)
{
    loaded = path;
    frame = 0;
    const auto header = readSwfHeaderOfFile(path);
    // An unreadable header or a missing count leaves 0 frames, and then play() cannot start the
    // movie.
    frames = header && header->frameCount ? *header->frameCount : 0;
    playing = frames > 0;
}

std::unique_ptr<MoviePlayer> FakeViewerSystem::makePlayer(QWidget* parent)
{
    auto player = std::make_unique<FakePlayer>(parent);
    // A borrowed pointer: the caller owns the player, so this is valid only as long as the caller
    // keeps it.
    lastPlayer = player.get();
    return player;
}

QImage grabAndSave(QWidget& widget, const QString& name)
{
    const QImage image = widget.grab().toImage();
    const QString folder = QStringLiteral(QUILLA_SCREENSHOTS);
    QDir().mkpath(folder);
    image.save(folder + u'/' + name + QStringLiteral(".png"));
    return image;
}

}  // namespace quilla::videos::test
