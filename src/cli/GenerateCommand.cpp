// generate: the generator's easy and hard passwords, without a database.
#include "CliCommand.h"
#include "CliExit.h"
#include "generator/PasswordGenerator.h"

namespace lw::cli {
namespace {

// --easy takes precedence: with it, every hard-password option is ignored, and without it --type
// is ignored.
void generate(CommandCall& call)
{
    const QCommandLineParser& o = call.options;
    if (o.isSet(QStringLiteral("easy"))) {
        // The index is cast to EasyType, so a name's position in this list is its enumerator
        // value: word-digit 0, word-digit-word 1, word 2.
        static const QStringList types = {"word-digit", "word-digit-word", "word"};
        // An empty or missing --type falls back to word-digit.
        const QString type =
            o.value(QStringLiteral("type")).isEmpty() ? types.first() : o.value(QStringLiteral("type"));
        const int index = int(types.indexOf(type));
        if (index < 0)
            throw CliError(kUsage, QStringLiteral("--type takes one of: %1.").arg(types.join(", ")));
        call.out << PasswordGenerator().easy(PasswordGenerator::builtInWords(), EasyType(index)).text << '\n';
        return;
    }
    bool ok = true;
    // The default is 10; a non-number such as "x" fails toInt and is refused with the range
    // message.
    const int length = o.isSet(QStringLiteral("length")) ? o.value(QStringLiteral("length")).toInt(&ok) : 10;
    if (!ok || length < 1 || length > 100)
        throw CliError(kUsage, QStringLiteral("--length takes a number from 1 to 100."));
    CharacterClasses classes;
    classes.letters = !o.isSet(QStringLiteral("no-letters"));
    classes.numbers = !o.isSet(QStringLiteral("no-numbers"));
    // Letters and numbers are on unless turned off; special characters are used only when asked
    // for.
    classes.special = o.isSet(QStringLiteral("special"));
    // E.g. --no-letters --no-numbers without --special leaves no class and is refused.
    if (!classes.any())
        throw CliError(kUsage, QStringLiteral("A password needs letters, numbers or special characters."));
    // --lower wins when both --lower and --upper are given.
    const LetterCase letterCase = o.isSet(QStringLiteral("lower"))   ? LetterCase::Lower
                                  : o.isSet(QStringLiteral("upper")) ? LetterCase::Upper
                                                                     : LetterCase::Mixed;
    call.out << PasswordGenerator().hard(classes, letterCase, length).text << '\n';
}

} // namespace

QList<Command> generateCommands()
{
    // Shorthand for an option without a value.
    auto flag = [](const char* name, const char* text) {
        return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(text));
    };
    // needsDatabase is false, so runCommand runs it without opening a database or asking for a
    // password.
    return {{"generate",
             "Makes a password: hard (random characters, the default) or easy (words and a digit).",
             "",
             0,
             0,
             false,
             false,
             {flag("easy", "An easy password of words and a digit."),
              QCommandLineOption(QStringLiteral("type"),
                                 QStringLiteral("The easy kind: word-digit (the default), word-digit-word or word."),
                                 QStringLiteral("kind")),
              QCommandLineOption(QStringLiteral("length"), QStringLiteral("The hard password's length (10)."),
                                 QStringLiteral("n")),
              flag("lower", "Lower-case letters only."), flag("upper", "Upper-case letters only."),
              flag("no-letters", "No letters."), flag("no-numbers", "No numbers."),
              flag("special", "Special characters too.")},
             generate}};
}

} // namespace lw::cli
