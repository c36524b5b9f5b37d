/*
 * Tests the CSV reader and writer. Each quoting case is read twice, once whole and once fed byte
 * by byte into the streaming reader, and both reads must give the same rows. Broken input must
 * raise an Error whose message names the fault and, where given, the row. A line built by the
 * writer must read back to the fields it was built from.
 */
#include "exchange/CsvReader.h"
#include "base/Error.h"
#include "exchange/CsvWriter.h"

#include <gtest/gtest.h>

using namespace lw;

namespace {

using Rows = std::vector<QStringList>;

// Keeps only each record's fields, so comparisons ignore the row numbers the reader attaches; no
// records give empty Rows.
Rows fieldsOf(const std::vector<CsvRecord>& records)
{
    Rows rows;
    for (const CsvRecord& r : records)
        rows.push_back(r.fields);
    return rows;
}

// One reading case: a name printed on failure, the raw bytes, and the rows they must give.
struct Quoting {
    const char* name;
    QByteArray bytes;
    Rows expected;
};

class CsvQuoting : public ::testing::TestWithParam<Quoting> { };

TEST_P(CsvQuoting, ReadsEveryField)
{
    EXPECT_EQ(fieldsOf(ReadCsv(GetParam().bytes)), GetParam().expected) << GetParam().name;
    // A file read in pieces may split anything: the mark, a character, a field.
    std::vector<CsvRecord> records;
    // The stream hands each finished record to this callback, which moves it into the vector.
    CsvStream stream([&](CsvRecord&& r) { records.push_back(std::move(r)); });
    // One byte per feed tests every split point, for example inside the three bytes of the
    // byte-order mark or the four bytes of the emoji.
    for (const char& byte : GetParam().bytes)
        stream.feed(QByteArrayView(&byte, 1));
    // Without finish the "no line break at the end" case would give no rows, because its last
    // record is never closed by a line break.
    stream.finish();
    EXPECT_EQ(fieldsOf(records), GetParam().expected) << GetParam().name << ", read byte by byte";
}

// The lambda names each instance by its index, since gtest parameter names may hold only letters,
// digits and underscores, and the case names hold blanks.
INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvQuoting,
    ::testing::Values(Quoting{"plain", "a,b,c\nd,e,f\n", {{"a", "b", "c"}, {"d", "e", "f"}}},
                      Quoting{"no line break at the end", "a,b", {{"a", "b"}}},
                      Quoting{"CRLF line ends", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
                      Quoting{"comma in quotes", "\"a,b\",c\n", {{"a,b", "c"}}},
                      Quoting{"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}},
                      Quoting{"line breaks in quotes",
                              "\"one\ntwo\",\"three\r\nfour\"\r\nx,y\n",
                              {{"one\ntwo", "three\r\nfour"}, {"x", "y"}}},
                      Quoting{"empty fields", ",,\n\"\",x,\"\"\n", {{"", "", ""}, {"", "x", ""}}},
                      Quoting{"blanks are part of the value", " a , b \n\" c \",d\n", {{" a ", " b "}, {" c ", "d"}}},
                      Quoting{"blank lines are passed over", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
                      Quoting{"byte-order mark", "\xEF\xBB\xBF\"Group\",x\n", {{"Group", "x"}}},
                      Quoting{"UTF-8 characters", "Müller,€,\xF0\x9F\x98\x80\n", {{"Müller", "€", "😀"}}}),
    [](const auto& c) { return std::to_string(c.index); });

// Row numbers count records, not physical lines: the quoted "a\nb" spans two lines yet is record
// 2, and the blank line takes no number, so "d,e" is row 3.
TEST(CsvReader, NumbersRecordsAsTheyComeAndARecordOverSeveralLinesIsOneRow)
{
    const auto records = ReadCsv("h1,h2\n\"a\nb\",c\n\nd,e\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].row, 1);
    EXPECT_EQ(records[1].row, 2);
    EXPECT_EQ(records[2].row, 3);
}

struct Refusal {
    const char* name;
    QByteArray bytes;
    QStringList said; // each part is in the message
};

class CsvRefusal : public ::testing::TestWithParam<Refusal> { };

TEST_P(CsvRefusal, SaysWhatIsWrongAndWhere)
{
    // If ReadCsv returns, the case fails; an exception of another type escapes and gtest reports
    // the test as failed.
    try {
        ReadCsv(GetParam().bytes);
        ADD_FAILURE() << GetParam().name << " was read";
    } catch (const Error& e) {
        // Every part must appear, so a message naming the fault but not the row still fails.
        for (const QString& part : GetParam().said)
            EXPECT_TRUE(e.message().contains(part)) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, CsvRefusal,
    ::testing::Values(Refusal{"quote never closed", "a,b\nc,\"open\nd,e\n", {"row 2", "never closed"}},
                      Refusal{"quote closed too early", "a,b\nc,\"d\"e\n", {"row 2", "out of place"}},
                      Refusal{"quote inside a bare field", "a,b\nc,d\"e\n", {"row 2", "out of place"}},
                      Refusal{"binary bytes", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), {"binary"}},
                      Refusal{"Latin-1 text", "name,note\nx,y\ncaf\xE9,z\n", {"not UTF-8", "row 3"}}),
    [](const auto& c) { return std::to_string(c.index); });

TEST(CsvWriter, QuotesEveryFieldAndReadsBackTheSame)
{
    const QStringList fields = {"plain", "", "a,b", "say \"hi\"", "one\ntwo\r\nthree", " blanks ", "Müller €"};
    // CsvLine quotes every field, plain and empty ones too, doubles inner quotes, keeps line
    // breaks raw inside the quotes and ends with a bare \n.
    const QByteArray line = CsvLine(fields);
    EXPECT_EQ(line, "\"plain\",\"\",\"a,b\",\"say \"\"hi\"\"\",\"one\ntwo\r\nthree\",\" blanks \",\"Müller €\"\n");
    // A second line is appended to check that the first ends at its \n and the two rows are not
    // run together.
    EXPECT_EQ(fieldsOf(ReadCsv(line + CsvLine({"x"}))), (Rows{fields, {"x"}}));
}

} // namespace
