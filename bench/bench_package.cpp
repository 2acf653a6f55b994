// Writing and opening a document package of four page-sized pictures (4 MB
// bitmaps, mostly white paper with a few strokes), beside its floors: libzip
// packing and unpacking the same bytes with no checks, and the finished
// package written to disk with a bare QSaveFile.
#include "files/package_archive.h"
#include "shell/draw_helpers.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

namespace {

// About 4 MB as a 24-bit bitmap.
constexpr int kSide = 1182;

// The seed shifts the hues and the height where the strokes start, so the four pictures differ
// while each run gets the same bytes. With seed 3 the last stroke (i = 11) has hue (120 + 319) %
// 360 = 79 and starts at y = 60 + 90 = 150.
QByteArray pageBitmap(int seed)
{
    QImage image(kSide, kSide, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 12; ++i) {
        painter.setPen(QPen(QColor::fromHsv((seed * 40 + i * 29) % 360, 200, 220), 6 + i));
        painter.drawLine(40 + i * 80, 60 + seed * 30, kSide - 60 - i * 50, kSide - 90 - i * 40);
    }
    // Painting has to finish before the image is turned into bytes, while the painter is still in
    // scope.
    painter.end();
    return quilla::bitmapFileBytes(image);
}

// The list is built on the first call and then shared by every benchmark here. It lives until the
// program ends, so libzip sources may point straight into its bytes.
const QList<quilla::PackageMember>& fourPictures()
{
    static const QList<quilla::PackageMember> members = [] {
        QList<quilla::PackageMember> list;
        for (int i = 0; i < 4; ++i)
            list.append({quilla::pictureMemberName(i), pageBitmap(i)});
        list.append({QStringLiteral("fileinfo.xml"), quilla::fileInfoBytes(0)});
        return list;
    }();
    return members;
}

// Pack and unpack rates both count these unpacked bytes, fileinfo.xml included, so they can be
// compared with each other.
qint64 unpackedBytes()
{
    qint64 total = 0;
    for (const quilla::PackageMember& m : fourPictures())
        total += m.bytes.size();
    return total;
}

void BM_WritePackageOfFourPictures(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qwp"));
    for (auto _ : state) {
        if (!quilla::writePackage(path, fourPictures()))
            state.SkipWithError("the package could not be written");
    }
    // The library wants the total over the whole run, hence the product with the iteration count.
    state.SetBytesProcessed(state.iterations() * unpackedBytes());
}
BENCHMARK(BM_WritePackageOfFourPictures)->Unit(benchmark::kMillisecond);

void BM_ReadPackageOfFourPictures(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qwp"));
    // Written once ahead of the loop, so that only reading is timed.
    if (!quilla::writePackage(path, fourPictures())) {
        state.SkipWithError("the package could not be written");
        return;
    }
    for (auto _ : state) {
        const quilla::PackageReadResult opened = quilla::readPackage(path);
        benchmark::DoNotOptimize(opened.members.size());
    }
    state.SetBytesProcessed(state.iterations() * unpackedBytes());
}
BENCHMARK(BM_ReadPackageOfFourPictures)->Unit(benchmark::kMillisecond);

// Floor: libzip deflating the same members into memory, nothing checked.
QByteArray zipUnchecked()
{
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
    // Closing the archive drops its reference to the buffer. This extra one keeps the packed bytes
    // readable afterwards, and zip_source_free below gives it back.
    zip_source_keep(buffer);
    for (const quilla::PackageMember& m : fourPictures()) {
        const QByteArray name = m.name.toLatin1();
        // The source borrows the member's bytes without copying them (last argument 0), so they
        // must stay alive until zip_close reads them.
        const zip_int64_t index = zip_file_add(
            archive, name.constData(), zip_source_buffer(archive, m.bytes.constData(), zip_uint64_t(m.bytes.size()), 0), 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);  // the package writer's level
    }
    // The deflating happens here, not in zip_file_add, so the buffer has its final size only after
    // this call.
    zip_close(archive);
    zip_stat_t stat;
    zip_source_stat(buffer, &stat);
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    zip_source_open(buffer);
    zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    return bytes;
}

void BM_FloorLibzipPackFourPictures(benchmark::State& state)
{
    qsizetype packed = 0;
    for (auto _ : state) {
        packed = zipUnchecked().size();
        benchmark::DoNotOptimize(packed);
    }
    state.counters["packed_kb"] = double(packed) / 1024;
    state.SetBytesProcessed(state.iterations() * unpackedBytes());
}
BENCHMARK(BM_FloorLibzipPackFourPictures)->Unit(benchmark::kMillisecond);

void BM_FloorLibzipUnpackFourPictures(benchmark::State& state)
{
    // Must outlive the loop: each archive reads from this array in place.
    const QByteArray packed = zipUnchecked();
    for (auto _ : state) {
        zip_t* archive = zip_open_from_source(
            zip_source_buffer_create(packed.constData(), zip_uint64_t(packed.size()), 0, nullptr), ZIP_RDONLY, nullptr);
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
            // Sized by the member's unpacked length and left unfilled, since zip_fread overwrites
            // it. The allocation is part of the measured time.
            QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
            zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
            zip_fread(file, bytes.data(), stat.size);
            zip_fclose(file);
            benchmark::DoNotOptimize(bytes.data());
        }
        // Closes the archive without writing anything and releases its source, but leaves the
        // packed bytes for the next iteration.
        zip_discard(archive);
    }
    state.SetBytesProcessed(state.iterations() * unpackedBytes());
}
BENCHMARK(BM_FloorLibzipUnpackFourPictures)->Unit(benchmark::kMillisecond);

// Floor: the finished package's bytes written with a bare QSaveFile.
void BM_FloorSaveFileOfThePackedBytes(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qwp"));
    const QByteArray packed = zipUnchecked();
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(packed);
        // QSaveFile writes to a temporary file, and only commit puts it in place under the path,
        // so the commit belongs in the timing.
        benchmark::DoNotOptimize(file.commit());
    }
    // Counts packed bytes, unlike the package benchmarks, so compare this floor with them by time
    // and not by rate.
    state.SetBytesProcessed(state.iterations() * packed.size());
}
BENCHMARK(BM_FloorSaveFileOfThePackedBytes)->Unit(benchmark::kMillisecond);

}  // namespace
