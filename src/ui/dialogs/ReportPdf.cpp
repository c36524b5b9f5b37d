#include "ReportPdf.h"

#include "base/AtomicFile.h"
#include "base/Error.h"
#include "report/ReportPainter.h"

#include <QIODevice>
#include <QPdfWriter>
#include <QPrinter>

#include <optional>

namespace lw {
namespace {

// What the PDF writer produces, in blocks, into the file being written; the
// first failure is kept with the system's reason, and nothing more is written.
class AtomicFileDevice : public QIODevice {
public:
    explicit AtomicFileDevice(AtomicFile& file) : file_(file) { QIODevice::open(QIODevice::WriteOnly); }

    // Writes what is still held; false after a failure.
    bool flushBlock()
    {
        if (!failure_ && !block_.isEmpty()) {
            try {
                file_.write(block_);
            } catch (const Error& e) {
                failure_ = e;
                setErrorString(e.message());
            }
        }
        block_.clear();
        return !failure_;
    }
    const std::optional<Error>& failure() const { return failure_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (failure_)
            return -1;
        block_.append(data, size);
        if (block_.size() >= kBlockSize && !flushBlock())
            return -1;
        return size;
    }

private:
    static constexpr qsizetype kBlockSize = 1 << 16;
    AtomicFile& file_;
    QByteArray block_;
    std::optional<Error> failure_;
};

} // namespace

void SaveReportPdf(const ReportLayout& layout, const QString& path, const QPageRanges& pages, int copies)
{
    AtomicFile file(path);
    file.setMode(0600); // passwords in clear
    file.open();
    AtomicFileDevice device(file);
    {
        QPdfWriter writer(&device);
        writer.setResolution(1200);
        writer.setPageLayout(ReportPageLayout(layout.page));
        writer.setPageRanges(pages);
        writer.setTitle(layout.documentName);
        writer.setCreator(QStringLiteral("Lockwell"));
        try {
            PaintReport(layout, writer, copies);
        } catch (const Error&) {
            // A file that could not be written is the cause to tell.
            if (device.failure())
                throw *device.failure();
            throw;
        }
    }
    if (!device.flushBlock())
        throw *device.failure();
    file.commit();
}

void PrintReport(const ReportLayout& layout, QPrinter& printer)
{
    // A PDF file holds the passwords in clear: it is written as a report
    // saved as PDF is, so that a failure or a kill leaves nothing half made.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        SaveReportPdf(layout, printer.outputFileName(), printer.pageRanges(), printer.copyCount());
        return;
    }
    PaintReport(layout, printer, printer.supportsMultipleCopies() ? 1 : printer.copyCount());
}

} // namespace lw
