/*
 * Streams a KeePass XML export through expat and hands each entry to CsvImport::add as a
 * CsvAccount. EntryParser keeps a stack of the element kinds it recognises; other elements are
 * skipped by counting depth, and text elements gather their bytes until their own end. History and
 * the recycle-bin group are skipped while the entries they hold are counted into the import's
 * counters. Group names below the root build the entry's exact group path, and creation and expiry
 * times become local dates through KeePassTimes. Errors raised inside callbacks are stored and the
 * parser is stopped; feed() or finish() throws them once expat returns.
 */
#include "KeePassXml.h"

#include "CsvLayout.h"
#include "ImportFile.h"
#include "KeePassTime.h"
#include "base/Error.h"

#include <cstring>
#include <expat.h>
#include <utility>
#include <vector>

namespace lw {
namespace {

// What is read of one entry.
struct Entry {
    qint64 line = 0;
    CsvAccount account;
    // Appended to the notes in endEntry(), one line each.
    QStringList extras; // "name: value" lines for the notes
    QString created;
    QString expiryTime;
    bool expires = false;
};

// The strings of an entry that have a field of their own.
enum class Key { Title, UserName, Password, Url, Notes, Otp, Other };

// Compares the raw UTF-8 bytes with case respected: a key in any other case becomes Other and ends
// up in the notes.
Key keyOf(QByteArrayView name)
{
    if (name == "Title")
        return Key::Title;
    if (name == "UserName")
        return Key::UserName;
    if (name == "Password")
        return Key::Password;
    if (name == "URL")
        return Key::Url;
    if (name == "Notes")
        return Key::Notes;
    if (name == "otp") // KeePassXC's one-time-password settings
        return Key::Otp;
    return Key::Other;
}

// `name` is needed only for a string without a field of its own.
void setField(Entry& e, Key key, const QString& name, const QString& value)
{
    // A repeated known key overwrites the value before it, while Otp and Other add a notes line
    // for each non-empty value.
    switch (key) {
    case Key::Title:
        e.account.title = value;
        return;
    case Key::UserName:
        e.account.id = value;
        return;
    case Key::Password:
        e.account.password = value;
        return;
    case Key::Url:
        e.account.url = value;
        return;
    case Key::Notes:
        e.account.notes = value;
        return;
    case Key::Otp:
        if (!value.isEmpty())
            e.extras << QStringLiteral("TOTP: ") + value;
        return;
    case Key::Other:
        if (!value.isEmpty())
            e.extras << name + QStringLiteral(": ") + value;
        return;
    }
}

} // namespace

// Reads the document as expat hands its parts over. Each element is handled
// by what encloses it: the elements that are not read are passed over whole
// (counting the entries in them where those are left out), and the text of
// the elements that are read is gathered, with that of any elements in them.
class KeePassXmlReader::EntryParser {
public:
    EntryParser(CsvImport& import, const ImportColumns& columns)
        : import_(import), columns_(columns), parser_(XML_ParserCreate("UTF-8"))
    {
        import_.place_ = "Line";
        import_.groupNameLimit_ = columns.groupName;
        if (!parser_)
            throw Error(QStringLiteral("there is not enough memory to read it."));
        // The static callbacks get this object back through the user data.
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &EntryParser::onStart, &EntryParser::onEnd);
        XML_SetCharacterDataHandler(parser_, &EntryParser::onText);
        XML_SetStartDoctypeDeclHandler(parser_, &EntryParser::onDoctype);
    }
    ~EntryParser() { XML_ParserFree(parser_); }
    EntryParser(const EntryParser&) = delete;
    EntryParser& operator=(const EntryParser&) = delete;

    void feed(QByteArrayView piece)
    {
        // Not final: a piece may end anywhere, and expat holds on to a partial token. A stop
        // requested by fail() makes this return an error, which refuse() turns into the stored
        // message.
        if (XML_Parse(parser_, piece.data(), int(piece.size()), XML_FALSE) != XML_STATUS_OK)
            refuse();
    }

    void finish()
    {
        // The final call with no data makes expat report a document that is cut off.
        if (XML_Parse(parser_, nullptr, 0, XML_TRUE) != XML_STATUS_OK)
            refuse();
        // A well-formed document whose KeePassFile has no Root element is refused here.
        if (!sawRoot_)
            throw Error(QStringLiteral("it is not a KeePass XML export: it has no <Root> element."));
    }

private:
    // What an element that is read stands for.
    enum class Kind { File, Meta, Root, Group, Entry, String, Times };
    // The elements whose text is read.
    enum class Text { None, RecycleBin, GroupUuid, GroupName, Key, Value, Created, ExpiryTime, Expires };

    struct Group {
        bool named = false;
    };

    static bool is(const XML_Char* name, const char* what) { return std::strcmp(name, what) == 0; }

    qint64 line() const { return qint64(XML_GetCurrentLineNumber(parser_)); }

    // Only the first message is kept. Stopping without resume makes the running XML_Parse call
    // return an error.
    void fail(const QString& message)
    {
        if (failure_.isEmpty())
            failure_ = message;
        XML_StopParser(parser_, XML_FALSE);
    }

    [[noreturn]] void refuse() const
    {
        if (!failure_.isEmpty())
            throw Error(failure_);
        const XML_Error code = XML_GetErrorCode(parser_);
        // This error with no element seen means the input had no element at all, so it is reported
        // as an empty file.
        if (code == XML_ERROR_NO_ELEMENTS && !sawElement_)
            throw Error(QStringLiteral("the file is empty."));
        // These codes mean the input ended in the middle of a construct, so they are reported as a
        // file that breaks off.
        if (code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN || code == XML_ERROR_PARTIAL_CHAR ||
            code == XML_ERROR_UNCLOSED_CDATA_SECTION)
            throw Error(QStringLiteral("the file breaks off in line %1 before the end of the XML.").arg(line()));
        throw Error(QStringLiteral("it is not readable XML (line %1: %2).")
                        .arg(line())
                        .arg(QString::fromUtf8(XML_ErrorString(code))));
    }

    // Passes over the element just started, counting the entries in it (but
    // not the earlier versions inside them) into `counter` when one is given.
    void skip(int* counter)
    {
        // skipDepth_ counts the open elements from the skipped one down; skipEntryDepth_ tracks
        // nested Entry elements so that only the outermost ones are counted.
        skipDepth_ = 1;
        skipEntryDepth_ = 0;
        skipCounter_ = counter;
    }

    void startText(Text what, const XML_Char** attributes)
    {
        // Expat gives the attributes as name and value pairs, ending in a null pointer.
        for (int i = 0; attributes[i]; i += 2) {
            if (is(attributes[i], "Protected") &&
                QByteArray(attributes[i + 1]).compare("true", Qt::CaseInsensitive) == 0) {
                fail(QStringLiteral("line %1 holds a protected value: this is the content of an encrypted database, "
                                    "not an unencrypted XML export. Export the database as XML from KeePassXC or "
                                    "KeePass and import that file.")
                         .arg(line()));
                return;
            }
        }
        text_ = what;
        // Elements nested in a text element raise textDepth_, and onText gathers their text as
        // well.
        textDepth_ = 1;
        textBytes_.resize(0);
    }

    void start(const XML_Char* name, const XML_Char** attributes)
    {
        // While skipping, a start only deepens the count. An Entry inside a counted Entry, such as
        // a history version, is not counted again.
        if (skipDepth_ > 0) {
            ++skipDepth_;
            if (is(name, "Entry")) {
                if (skipEntryDepth_ == 0 && skipCounter_)
                    ++*skipCounter_;
                ++skipEntryDepth_;
            }
            return;
        }
        if (textDepth_ > 0) {
            ++textDepth_;
            return;
        }
        // An empty stack means this is the document element.
        if (kinds_.empty()) {
            sawElement_ = true;
            if (!is(name, "KeePassFile"))
                return fail(QStringLiteral("it is not a KeePass XML export (its first element is <%1>, not "
                                           "<KeePassFile>).")
                                .arg(QString::fromUtf8(name)));
            kinds_.push_back(Kind::File);
            return;
        }
        // Dispatches on the enclosing recognised element; any name not matched below falls through
        // to skip(nullptr).
        switch (kinds_.back()) {
        case Kind::File:
            if (is(name, "Meta"))
                return kinds_.push_back(Kind::Meta);
            if (is(name, "Root")) {
                sawRoot_ = true;
                return kinds_.push_back(Kind::Root);
            }
            break;
        case Kind::Meta:
            if (is(name, "RecycleBinUUID"))
                return startText(Text::RecycleBin, attributes);
            break;
        case Kind::Root:
        case Kind::Group:
            if (is(name, "Group")) {
                // groups_ gets one slot per Group, the root group included, so groups_.size() > 1
                // in endText() means a group below the root.
                groups_.push_back(Group{});
                return kinds_.push_back(Kind::Group);
            }
            // Root reads only Group children; UUID, Name and Entry are read only inside a Group.
            if (kinds_.back() == Kind::Root)
                break;
            if (is(name, "UUID"))
                return startText(Text::GroupUuid, attributes);
            if (is(name, "Name"))
                return startText(Text::GroupName, attributes);
            if (is(name, "Entry")) {
                // A fresh Entry, so that nothing of the previous entry carries over.
                entry_ = Entry{};
                entry_.line = line();
                return kinds_.push_back(Kind::Entry);
            }
            break;
        case Kind::Entry:
            if (is(name, "String")) {
                // A String without a Key is stored as Other with an empty name.
                key_ = Key::Other;
                keyName_.clear();
                value_.clear();
                return kinds_.push_back(Kind::String);
            }
            if (is(name, "Times"))
                return kinds_.push_back(Kind::Times);
            // History versions are passed over, and the entries in them are counted into
            // historyLeftOut_.
            if (is(name, "History"))
                return skip(&import_.historyLeftOut_);
            break;
        case Kind::String:
            if (is(name, "Key"))
                return startText(Text::Key, attributes);
            if (is(name, "Value"))
                return startText(Text::Value, attributes);
            break;
        case Kind::Times:
            if (is(name, "CreationTime"))
                return startText(Text::Created, attributes);
            if (is(name, "ExpiryTime"))
                return startText(Text::ExpiryTime, attributes);
            if (is(name, "Expires"))
                return startText(Text::Expires, attributes);
            break;
        }
        skip(nullptr);
    }

    void end(const XML_Char* name)
    {
        if (skipDepth_ > 0) {
            if (is(name, "Entry"))
                --skipEntryDepth_;
            // For the recycle bin, endText() already popped the Group kind, so endGroup() is
            // called here to drop its slot in groups_ and its name in the path.
            if (--skipDepth_ == 0 && skippingGroup_) { // the recycle bin ends
                skippingGroup_ = false;
                endGroup();
            }
            return;
        }
        if (textDepth_ > 0) {
            if (--textDepth_ == 0)
                endText();
            return;
        }
        // Every element that is neither skipped nor text pushed a kind, so the stack has one to
        // pop here.
        const Kind kind = kinds_.back();
        kinds_.pop_back();
        if (kind == Kind::Group)
            endGroup();
        else if (kind == Kind::String)
            setField(entry_, key_, keyName_, value_);
        else if (kind == Kind::Entry)
            endEntry();
    }

    void endText()
    {
        const Text what = std::exchange(text_, Text::None);
        // Key text is compared as bytes; only unknown keys are turned into a QString.
        if (what == Text::Key) { // most keys need no text of their own
            key_ = keyOf(textBytes_);
            if (key_ == Key::Other)
                keyName_ = QString::fromUtf8(textBytes_);
            textBytes_.resize(0);
            return;
        }
        QString value = QString::fromUtf8(textBytes_);
        textBytes_.resize(0); // keeps its room for the next text
        switch (what) {
        case Text::RecycleBin:
            recycleBin_ = value.trimmed();
            if (recycleBin_ == u"AAAAAAAAAAAAAAAAAAAAAA==") // none
                recycleBin_.clear();
            break;
        case Text::GroupUuid:
            // Matching needs RecycleBinUUID to have been read earlier in the document; until then
            // recycleBin_ is empty and no group matches.
            if (!recycleBin_.isEmpty() && value.trimmed() == recycleBin_) {
                // The rest of the recycle bin, up to its end, is left out.
                kinds_.pop_back();
                skip(&import_.recycledLeftOut_);
                skippingGroup_ = true;
            }
            break;
        case Text::GroupName:
            // Only named groups add a path part, and endGroup() removes one only for those. For
            // example, Root > Internet > Mail gives "Internet/Mail".
            if (groups_.size() > 1) { // the root group is the database itself
                path_ << value;
                groups_.back().named = true;
            }
            break;
        case Text::Value:
            value_ = std::move(value);
            break;
        case Text::Created:
            entry_.created = std::move(value);
            break;
        case Text::ExpiryTime:
            entry_.expiryTime = std::move(value);
            break;
        case Text::Expires:
            // Any text other than "True" (trimmed, case ignored) means the entry does not expire.
            entry_.expires = value.trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
            break;
        case Text::Key: // read above
        case Text::None:
            break;
        }
    }

    void endGroup()
    {
        if (groups_.back().named)
            path_.removeLast();
        groups_.pop_back();
    }

    void endEntry()
    {
        Entry& e = entry_;
        // For example, notes "hello" and extras {"TOTP: x"} give "hello\nTOTP: x".
        if (!e.extras.isEmpty()) {
            if (!e.account.notes.isEmpty())
                e.extras.prepend(e.account.notes);
            e.account.notes = e.extras.join(QLatin1Char('\n'));
        }
        // Set for every entry; exactGroup is empty for an entry directly in the root group. A bad
        // time throws here, naming the entry's line.
        e.account.exact = true;
        e.account.exactGroup = path_.join(QLatin1Char('/'));
        e.account.assigned = times_.localDate(e.created, e.line);
        // An expiry date is read only when Expires was True; otherwise it is empty.
        e.account.expires = e.expires ? times_.localDate(e.expiryTime, e.line) : QString();
        import_.add(int(e.line), e.account, columns_);
    }

    // Expat is C: nothing may be thrown through it. A failure stops it and
    // is thrown once it returns.
    template <typename Handle> static void guarded(void* self, Handle handle)
    {
        auto* parser = static_cast<EntryParser*>(self);
        // Once a failure is stored, any callback expat still delivers does nothing.
        if (!parser->failure_.isEmpty())
            return;
        // Only Error and std::bad_alloc are caught and stored.
        try {
            handle(*parser);
        } catch (const Error& e) {
            parser->fail(e.message());
        } catch (const std::bad_alloc&) {
            parser->fail(QStringLiteral("there is not enough memory to read it."));
        }
    }

    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        guarded(self, [&](EntryParser& p) { p.start(name, attributes); });
    }

    static void XMLCALL onEnd(void* self, const XML_Char* name)
    {
        guarded(self, [&](EntryParser& p) { p.end(name); });
    }

    static void XMLCALL onText(void* self, const XML_Char* text, int length)
    {
        auto* p = static_cast<EntryParser*>(self);
        // Text outside text elements, such as the blanks between tags, is dropped. The bytes are
        // decoded only at the element's end, so a character split across callbacks stays whole.
        if (p->textDepth_ > 0 && p->failure_.isEmpty())
            p->textBytes_.append(text, length);
    }

    // An export declares no document type; one that does could make the
    // parser expand entities of its own.
    static void XMLCALL onDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        // The stored message is thrown once the current feed() call returns.
        static_cast<EntryParser*>(self)->fail(
            QStringLiteral("it is not a KeePass XML export (it declares a document type)."));
    }

    CsvImport& import_;
    const ImportColumns& columns_;
    XML_Parser parser_;
    QString failure_;
    bool sawElement_ = false;
    bool sawRoot_ = false;
    QString recycleBin_;
    KeePassTimes times_;
    std::vector<Kind> kinds_;
    std::vector<Group> groups_; // the root group first
    QStringList path_; // the names of the groups below the root group
    int skipDepth_ = 0;
    int skipEntryDepth_ = 0;
    int* skipCounter_ = nullptr;
    bool skippingGroup_ = false;
    Text text_ = Text::None;
    int textDepth_ = 0;
    QByteArray textBytes_;
    Entry entry_;
    Key key_ = Key::Other;
    QString keyName_;
    QString value_;
};

CsvImport KeePassXmlReader::Read(const QString& path, const ImportColumns& columns)
{
    try {
        CsvImport import;
        EntryParser parser(import, columns);
        // Each piece goes straight to expat, so the whole file is never held at once;
        // kAnyImportSize sets no size limit.
        ReadImportFile(path, kAnyImportSize, [&](QByteArrayView piece) { parser.feed(piece); });
        parser.finish();
        import.source_ = path;
        return import;
    } catch (const Error& e) {
        // Every Error, whether from reading the file, parsing it or adding an entry, gets the path
        // put in front of it.
        throw Error(QStringLiteral("Cannot import \"%1\": %2").arg(path, e.message()));
    }
}

CsvImport KeePassXmlReader::Parse(const QByteArray& bytes, const ImportColumns& columns)
{
    CsvImport import;
    // Unlike Read, Parse puts no file name in front of its Errors and leaves source_ unset.
    EntryParser parser(import, columns);
    parser.feed(bytes);
    parser.finish();
    return import;
}

} // namespace lw
