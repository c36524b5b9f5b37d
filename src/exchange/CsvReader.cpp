#include "CsvReader.h"

#include "base/Error.h"

#include <QStringDecoder>
#include <csv.h>

namespace lw {
namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// What the parser's callbacks build up.
struct Collector {
    const std::function<void(CsvRecord&&)>& take;
    int rows = 0;
    QStringList fields;
    int badTextRow = 0; // the first record with bytes that are no UTF-8 text

    int nextRow() const { return rows + 1; }
};

void addField(void* bytes, size_t size, void* data)
{
    auto& c = *static_cast<Collector*>(data);
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(QByteArrayView(static_cast<const char*>(bytes), qsizetype(size)));
    if (utf8.hasError() && c.badTextRow == 0)
        c.badTextRow = c.nextRow();
    c.fields.append(std::move(text));
}

void endRecord(int, void* data)
{
    auto& c = *static_cast<Collector*>(data);
    CsvRecord record{c.nextRow(), std::move(c.fields)};
    c.fields.clear();
    ++c.rows;
    if (c.badTextRow == 0)
        c.take(std::move(record));
}

// Blanks around a field are part of its value (a password may end in one).
int noBlanks(unsigned char)
{
    return 0;
}

// The parser, released however the reading ends.
class Parser {
public:
    Parser()
    {
        if (csv_init(&p_, CSV_STRICT | CSV_STRICT_FINI) != 0)
            throw Error(QStringLiteral("there is not enough memory to read the file."));
        csv_set_space_func(&p_, noBlanks);
    }
    ~Parser() { csv_free(&p_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    csv_parser* get() { return &p_; }

private:
    csv_parser p_{};
};

enum class Where { Inside, AtEnd };

[[noreturn]] void refuseParse(int error, int row, Where where)
{
    if (error != CSV_EPARSE)
        throw Error(QStringLiteral("there is not enough memory to read row %1.").arg(row));
    if (where == Where::AtEnd)
        throw Error(QStringLiteral("a double quote that opens a field in row %1 is never closed.").arg(row));
    throw Error(QStringLiteral("row %1 has a double quote out of place or never closed (a field in quotes ends "
                               "with a quote, and a quote inside it is written twice).")
                    .arg(row));
}

} // namespace

std::vector<CsvRecord> ReadCsv(const QByteArray& bytes)
{
    std::vector<CsvRecord> records;
    ReadCsv(bytes, [&](CsvRecord&& r) { records.push_back(std::move(r)); });
    return records;
}

void ReadCsv(const QByteArray& file, const std::function<void(CsvRecord&&)>& take)
{
    CsvStream stream(take);
    stream.feed(file);
    stream.finish();
}

struct CsvStream::State {
    explicit State(std::function<void(CsvRecord&&)> give) : take(std::move(give)), c{take, 0, {}, 0} { }
    std::function<void(CsvRecord&&)> take; // the collector refers to this copy
    Collector c;
    Parser parser;
    bool started = false;
    QByteArray head; // the first bytes, while they may still be a byte-order mark
};

CsvStream::CsvStream(std::function<void(CsvRecord&&)> take) : state_(std::make_unique<State>(std::move(take)))
{
}

CsvStream::~CsvStream() = default;

void CsvStream::feed(QByteArrayView bytes)
{
    State& s = *state_;
    if (s.c.badTextRow != 0)
        return;
    if (!s.started) {
        s.head.append(bytes);
        if (s.head.size() < kByteOrderMark.size() && kByteOrderMark.startsWith(s.head))
            return; // too short to tell yet
        start();
        return;
    }
    if (bytes.contains('\0'))
        throw Error(QStringLiteral("the file holds binary data, not text."));
    // In pieces, so that a file that is no text stops early.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qsizetype chunk = std::min<qsizetype>(bytes.size() - done, 64 * 1024);
        const size_t used = csv_parse(s.parser.get(), bytes.data() + done, size_t(chunk), addField, endRecord, &s.c);
        if (s.c.badTextRow != 0)
            return;
        if (used != size_t(chunk))
            refuseParse(csv_error(s.parser.get()), s.c.nextRow(), Where::Inside);
        done += chunk;
    }
}

// Reads the first bytes, held back until they tell whether they begin with
// a byte-order mark, without it.
void CsvStream::start()
{
    State& s = *state_;
    s.started = true;
    const QByteArray head = std::exchange(s.head, QByteArray());
    feed(head.startsWith(kByteOrderMark) ? QByteArrayView(head).sliced(kByteOrderMark.size()) : QByteArrayView(head));
}

void CsvStream::finish()
{
    State& s = *state_;
    if (!s.started)
        start();
    if (s.c.badTextRow == 0 && csv_fini(s.parser.get(), addField, endRecord, &s.c) != 0)
        refuseParse(csv_error(s.parser.get()), s.c.nextRow(), Where::AtEnd);
    if (s.c.badTextRow != 0)
        throw Error(QStringLiteral("the file is not UTF-8 text (row %1 holds bytes that are no UTF-8 characters).")
                        .arg(s.c.badTextRow));
}

} // namespace lw
