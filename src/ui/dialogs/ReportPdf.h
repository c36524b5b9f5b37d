#pragma once

#include "report/ReportLayout.h"

#include <QPageRanges>
#include <QString>

class QPrinter;

namespace lw {

// Writes the pages as a PDF file (those of `pages`, all when it is empty,
// `copies` times). The file holds passwords in clear, so only its owner may
// read it (0600). It is written through AtomicFile: beside the target
// without a name where the file system allows, checked, synced and then put
// in the target's place in one step, so a failed or killed write leaves an
// existing file as it was and nothing else. Throws lw::Error naming the file
// and the system's reason.
void SaveReportPdf(const ReportLayout& layout, const QString& path, const QPageRanges& pages = {}, int copies = 1);

// Prints the pages on a printer set up by the print dialog (its pages and
// copies); a print to a PDF file is written as SaveReportPdf writes it.
// Throws lw::Error.
void PrintReport(const ReportLayout& layout, QPrinter& printer);

} // namespace lw
