/*
 * Reads a Flash movie's signature, version and stated length from the first 8 bytes, then its
 * frame rate and count from the body behind them. bodyStart() supplies that body, copied or
 * inflated, so the parsing after it is the same for both. LZMA movies return early, without rate
 * and count.
 */
#include "videos/swf_header.h"

#include <QFile>
#include <QtEndian>

#include <zlib.h>

namespace quilla::videos {

namespace {

// The frame rectangle takes at most 5 + 4 x 31 bits (17 bytes); rate and
// count follow it.
constexpr int kRestBytes = 17 + 4;
// Compressed input, of which only the first few inflated bytes are needed, so a long movie is not
// read whole.
constexpr qint64 kReadBytes = 4096;

// The first bytes after the 8-byte header, inflated when the movie is zlib-compressed.
std::optional<QByteArray> bodyStart(const QByteArray& bytes, SwfHeader::Compression compression)
{
    if (compression == SwfHeader::Compression::None)
        return bytes.mid(8, kRestBytes);
    QByteArray out(kRestBytes, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData() + 8));
    // Relies on the caller having checked for at least 8 bytes; with fewer the subtraction would
    // wrap to a huge count.
    stream.avail_in = static_cast<uInt>(bytes.size() - 8);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    const qsizetype produced = out.size() - static_cast<qsizetype>(stream.avail_out);
    inflateEnd(&stream);
    // The small output buffer usually fills before the stream ends, so Z_OK is normal here.
    // Z_BUF_ERROR means no progress was possible, for example with no input left; the caller's
    // size checks then decide.
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
        return std::nullopt;
    // Drops the unfilled zero bytes, which would otherwise pass for header data.
    out.truncate(produced);
    return out;
}

}  // namespace

std::optional<SwfHeader> readSwfHeader(const QByteArray& bytes)
{
    if (bytes.size() < 8 || bytes[1] != 'W' || bytes[2] != 'S')
        return std::nullopt;
    SwfHeader header;
    switch (bytes[0]) {
    case 'F': header.compression = SwfHeader::Compression::None; break;
    case 'C': header.compression = SwfHeader::Compression::Zlib; break;
    case 'Z': header.compression = SwfHeader::Compression::Lzma; break;
    default: return std::nullopt;
    }
    header.version = static_cast<unsigned char>(bytes[3]);
    header.fileLength = qFromLittleEndian<quint32>(bytes.constData() + 4);
    if (header.fileLength < 8)
        return std::nullopt;
    if (header.compression == SwfHeader::Compression::Lzma)
        return header;

    const std::optional<QByteArray> body = bodyStart(bytes, header.compression);
    if (!body || body->isEmpty())
        return std::nullopt;
    // The top five bits give the width of each of the four rectangle fields. A first byte of 0x78
    // gives 15, so 5 + 4 x 15 = 65 bits, rounded up to 9 bytes; the rate is then at 9 and the
    // count at 11.
    const int rectBits = 5 + 4 * (static_cast<unsigned char>(body->at(0)) >> 3);
    const qsizetype at = (rectBits + 7) / 8;
    if (body->size() < at + 4)
        return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(body->constData() + at);
    header.frameRate = p[1] + p[0] / 256.0;  // 8.8 fixed point, low byte first
    // Low byte first as well: bytes 44 and 1 make 300 frames.
    header.frameCount = p[2] | (p[3] << 8);
    return header;
}

std::optional<SwfHeader> readSwfHeaderOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A failed or empty read yields no bytes, which the size check in readSwfHeader turns into no
    // header.
    return readSwfHeader(file.read(kReadBytes));
}

}  // namespace quilla::videos
