// The header of a Flash movie file: enough to tell a movie from anything
// else before it is handed to the player, and its frame count and rate.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quilla::videos {

struct SwfHeader {
    enum class Compression { None, Zlib, Lzma };
    Compression compression = Compression::None;
    int version = 0;
    quint32 fileLength = 0;  // as the header states it, uncompressed
    // Known for uncompressed and zlib-compressed movies; for LZMA-compressed
    // ones the rest of the header is not read and these stay unknown.
    std::optional<double> frameRate;  // frames per second
    std::optional<int> frameCount;
};

// Nothing when the bytes do not begin like a Flash movie ("FWS", "CWS" or
// "ZWS", a stated length of at least the 8 header bytes) or end inside the
// part of the header they begin.
std::optional<SwfHeader> readSwfHeader(const QByteArray& bytes);
// The header of a file; only its first bytes are read.
std::optional<SwfHeader> readSwfHeaderOfFile(const QString& path);

}  // namespace quilla::videos
