#include "KeePassXml.h"

#include "CsvLayout.h"
#include "base/Error.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QtEndian>
#include <functional>

namespace lw {
namespace {

// A time of a KeePass file: ISO 8601 text (KeePass 2, older KeePassXC) or, in
// KDBX 4 files, eight bytes in Base64, the seconds since 0001-01-01 UTC. The
// result is the local date as an ISO 8601 date, empty when there is none.
QString localDate(const QString& text, qint64 line)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    QDateTime when;
    const auto decoded = QByteArray::fromBase64Encoding(t.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && decoded.decoded.size() == 8) {
        const qint64 seconds = qFromLittleEndian<qint64>(decoded.decoded.constData());
        when = QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC).addSecs(seconds);
    } else {
        when = QDateTime::fromString(t, Qt::ISODate);
    }
    if (!when.isValid())
        throw Error(QStringLiteral("the time \"%1\" in line %2 is no time.").arg(t).arg(line));
    // The zone's own rules, held in memory, are much quicker than the C library's local time.
    static const QTimeZone local = QTimeZone::systemTimeZone();
    return when.toTimeZone(local).date().toString(Qt::ISODate);
}

// What is read of one entry.
struct Entry {
    qint64 line = 0;
    CsvAccount account;
    QStringList extras; // "name: value" lines for the notes
    QString created;
    QString expiryTime;
    bool expires = false;
};

void setField(Entry& e, const QString& key, const QString& value)
{
    if (key == u"Title")
        e.account.title = value;
    else if (key == u"UserName")
        e.account.id = value;
    else if (key == u"Password")
        e.account.password = value;
    else if (key == u"URL")
        e.account.url = value;
    else if (key == u"Notes")
        e.account.notes = value;
    else if (value.isEmpty())
        return;
    else if (key == u"otp") // KeePassXC's one-time-password settings
        e.extras << QStringLiteral("TOTP: ") + value;
    else
        e.extras << key + QStringLiteral(": ") + value;
}

[[noreturn]] void refuseXml(const QXmlStreamReader& xml)
{
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        throw Error(QStringLiteral("the file breaks off in line %1 before the end of the XML.").arg(xml.lineNumber()));
    throw Error(QStringLiteral("it is not readable XML (line %1: %2).").arg(xml.lineNumber()).arg(xml.errorString()));
}

// Reads the text of the current element; a value still protected refuses the file.
QString textOf(QXmlStreamReader& xml)
{
    if (xml.attributes().value(QLatin1String("Protected")).compare(u"True", Qt::CaseInsensitive) == 0)
        throw Error(QStringLiteral("line %1 holds a protected value: this is the content of an encrypted database, "
                                   "not an unencrypted XML export. Export the database as XML from KeePassXC or "
                                   "KeePass and import that file.")
                        .arg(xml.lineNumber()));
    const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    if (xml.hasError())
        refuseXml(xml);
    return text;
}

void readString(QXmlStreamReader& xml, Entry& e)
{
    QString key, value;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Key")
            key = textOf(xml);
        else if (xml.name() == u"Value")
            value = textOf(xml);
        else
            xml.skipCurrentElement();
    }
    setField(e, key, value);
}

void readTimes(QXmlStreamReader& xml, Entry& e)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == u"CreationTime")
            e.created = textOf(xml);
        else if (xml.name() == u"ExpiryTime")
            e.expiryTime = textOf(xml);
        else if (xml.name() == u"Expires")
            e.expires = textOf(xml).trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
        else
            xml.skipCurrentElement();
    }
}

// Counts the entries below the current element and passes over them.
int skipEntries(QXmlStreamReader& xml, bool countNested)
{
    int count = 0;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == u"Entry") {
                ++count;
                if (!countNested) { // its history is part of it
                    xml.skipCurrentElement();
                    --depth;
                }
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        refuseXml(xml);
    return count;
}

} // namespace

CsvImport KeePassXmlReader::parse(QIODevice& device, const ImportColumns& columns)
{
    QXmlStreamReader xml(&device);
    if (!xml.readNextStartElement()) {
        if (xml.hasError())
            refuseXml(xml);
        throw Error(QStringLiteral("the file is empty."));
    }
    if (xml.name() != u"KeePassFile")
        throw Error(QStringLiteral("it is not a KeePass XML export (its first element is <%1>, not <KeePassFile>).")
                        .arg(xml.name()));

    CsvImport import;
    import.place_ = "Line";
    import.groupNameLimit_ = columns.groupName;
    QString recycleBin;
    bool sawRoot = false;
    QStringList path; // the groups below the root group
    int groupDepth = 0;

    // One entry of a group, its history counted and left out.
    auto readEntry = [&] {
        Entry e;
        e.line = xml.lineNumber();
        while (xml.readNextStartElement()) {
            if (xml.name() == u"String")
                readString(xml, e);
            else if (xml.name() == u"Times")
                readTimes(xml, e);
            else if (xml.name() == u"History")
                import.historyLeftOut_ += skipEntries(xml, false);
            else
                xml.skipCurrentElement();
        }
        if (xml.hasError())
            refuseXml(xml);
        if (!e.extras.isEmpty()) {
            if (!e.account.notes.isEmpty())
                e.extras.prepend(e.account.notes);
            e.account.notes = e.extras.join(QLatin1Char('\n'));
        }
        e.account.exact = true;
        e.account.exactGroup = path.join(QLatin1Char('/'));
        e.account.assigned = localDate(e.created, e.line);
        e.account.expires = e.expires ? localDate(e.expiryTime, e.line) : QString();
        import.add(int(e.line), e.account, columns);
    };

    // A group: its name, then its entries and groups. The recycle bin is left
    // out with everything in it.
    std::function<void()> readGroup = [&] {
        ++groupDepth;
        bool named = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"UUID") {
                const QString uuid = textOf(xml).trimmed();
                if (!recycleBin.isEmpty() && uuid == recycleBin) {
                    import.recycledLeftOut_ += skipEntries(xml, false);
                    --groupDepth;
                    return;
                }
            } else if (xml.name() == u"Name") {
                const QString name = textOf(xml);
                if (groupDepth > 1) { // the root group is the database itself
                    path << name;
                    named = true;
                }
            } else if (xml.name() == u"Entry") {
                readEntry();
            } else if (xml.name() == u"Group") {
                readGroup();
            } else {
                xml.skipCurrentElement();
            }
        }
        if (named)
            path.removeLast();
        --groupDepth;
    };

    while (xml.readNextStartElement()) {
        if (xml.name() == u"Meta") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"RecycleBinUUID") {
                    recycleBin = textOf(xml).trimmed();
                    if (recycleBin == u"AAAAAAAAAAAAAAAAAAAAAA==") // none
                        recycleBin.clear();
                } else {
                    xml.skipCurrentElement();
                }
            }
        } else if (xml.name() == u"Root") {
            sawRoot = true;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"Group")
                    readGroup();
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        refuseXml(xml);
    while (!xml.atEnd()) // what follows the document: blanks, comments
        xml.readNext();
    if (xml.hasError())
        refuseXml(xml);
    if (!sawRoot)
        throw Error(QStringLiteral("it is not a KeePass XML export: it has no <Root> element."));
    return import;
}

CsvImport KeePassXmlReader::Read(const QString& path, const ImportColumns& columns)
{
    try {
        const QFileInfo info(path);
        if (!info.exists())
            throw Error(QStringLiteral("there is no such file."));
        if (!info.isFile())
            throw Error(QStringLiteral("it is not a file."));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("the file cannot be read."));
        CsvImport import = parse(file, columns);
        import.source_ = path;
        return import;
    } catch (const Error& e) {
        throw Error(QStringLiteral("Cannot import \"%1\": %2").arg(path, e.message()));
    }
}

CsvImport KeePassXmlReader::Parse(const QByteArray& bytes, const ImportColumns& columns)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return parse(buffer, columns);
}

} // namespace lw
