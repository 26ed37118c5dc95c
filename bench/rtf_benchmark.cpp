// Reading and writing a large formatted RTF document. bench/rtf_compare.sh hands over the file that
// LibreOffice Writer wrote from thousands of formatted paragraphs (SYNTAVO_BENCH_RTF); without
// it the benchmark makes a document of the same shape and uses our own RTF of it.
#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// Together these make 4000 * 30 = 120000 formatted runs.
constexpr int Paragraphs = 4000;
constexpr int RunsPerParagraph = 30;

// Every format is worked out from the paragraph and run numbers, so each run of the program
// measures the same content.
QByteArray madeDocument()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    const QStringList families{QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                               QStringLiteral("Courier New")};
    for (int p = 0; p < Paragraphs; ++p) {
        QTextBlockFormat block;
        block.setAlignment(p % 3 == 0 ? Qt::AlignLeft : p % 3 == 1 ? Qt::AlignHCenter : Qt::AlignRight);
        // A new QTextDocument already holds one empty block. The first paragraph formats that
        // block, since inserting one would leave a blank paragraph at the top.
        if (p > 0)
            cursor.insertBlock(block);
        else
            cursor.setBlockFormat(block);
        for (int r = 0; r < RunsPerParagraph; ++r) {
            QTextCharFormat format;
            // Adding p shifts the font by one run per paragraph. For p = 1, r = 4 the run is
            // Courier New, 18 point, normal weight and red.
            format.setFontFamilies({families[(p + r) % 3]});
            format.setFontPointSize(10 + (r % 5) * 2);
            format.setFontWeight(r % 2 ? QFont::Bold : QFont::Normal);
            format.setFontItalic(r % 3 == 0);
            format.setFontUnderline(r % 7 == 0);
            if (r % 4 == 0)
                format.setForeground(QColor(255, 0, 0));
            cursor.insertText(QStringLiteral(u"Word%1 caf\u00e9 ").arg(r), format);
        }
    }
    return rtf::writeDocument(document);
}

// The bytes are read or made once and shared by both benchmarks. A path that is set but cannot be
// opened stops the program instead of falling back to the made document.
const QByteArray& source()
{
    static const QByteArray bytes = [] {
        const QString path = qEnvironmentVariable("SYNTAVO_BENCH_RTF");
        if (!path.isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                return file.readAll();
            qFatal("cannot read SYNTAVO_BENCH_RTF");
        }
        return madeDocument();
    }();
    return bytes;
}

void readRtf(benchmark::State& state)
{
    // Fetched before the loop, so loading or making the source is not timed.
    const QByteArray& rtf = source();
    for (auto _ : state) {
        // A fresh document for each pass, so its construction and destruction are part of the
        // time.
        QTextDocument document;
        rtf::readDocument(rtf, document);
        benchmark::DoNotOptimize(document.blockCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(readRtf)->Unit(benchmark::kMillisecond);

// The source is parsed once, outside the timing; only the writing is measured.
void writeRtf(benchmark::State& state)
{
    QTextDocument document;
    rtf::readDocument(source(), document);
    qint64 written = 0;
    for (auto _ : state) {
        const QByteArray rtf = rtf::writeDocument(document);
        // Throughput counts the bytes written, whose number can differ from the size of the
        // source.
        written += rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.SetBytesProcessed(written);
}
BENCHMARK(writeRtf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede QGuiApplication, which chooses the platform as it is constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
