#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace lw {

// One record of a CSV file and its place: the file's first record is row 1.
struct CsvRecord {
    int row = 0;
    QStringList fields;
};

// The records of a CSV file as RFC 4180 writes them: fields separated by
// commas, a field in double quotes may hold commas, line breaks and doubled
// quotes. The text is UTF-8, with or without a byte-order mark. Values are
// kept exactly, blanks included; blank lines are passed over.
//
// Throws an Error saying what is wrong and in which row: bytes that are not
// text, a quote out of place, a quote that is never closed.
std::vector<CsvRecord> ReadCsv(const QByteArray& bytes);
// The same, handing each record to `take` as soon as it is read, so that the
// records of a large file are never all held at once.
void ReadCsv(const QByteArray& bytes, const std::function<void(CsvRecord&&)>& take);

// The same for a file read piece by piece: each piece is given to feed() as
// it comes, then finish() reads what is left. Throws as ReadCsv does.
class CsvStream {
public:
    explicit CsvStream(std::function<void(CsvRecord&&)> take);
    ~CsvStream();
    CsvStream(const CsvStream&) = delete;
    CsvStream& operator=(const CsvStream&) = delete;

    void feed(QByteArrayView piece);
    void finish();

private:
    void start();

    struct State;
    std::unique_ptr<State> state_;
};

} // namespace lw
