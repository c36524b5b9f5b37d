/*
 * Draws easy passwords (list words plus a digit) and hard ones (printable ASCII codes filtered by
 * class and case) through the injected DrawBelow. easyBits and hardBits compute the strength from
 * the same weights the drawing produces, so a strength can be shown without drawing.
 * SecureDrawBelow is the default source of draws.
 */
#include "PasswordGenerator.h"

#include "base/Error.h"

#include <QFile>
#include <QRandomGenerator>
#include <cmath>

namespace lw {
namespace {

constexpr quint32 kDigits = 9; // a digit 0 to 8
constexpr int kFirstCode = 33; // "!"
constexpr quint32 kCodes = 94; // "!" to "~"
constexpr int kLetters = 52;
constexpr int kNumbers = 10;
constexpr int kSpecials = 32;

bool isUpper(int c)
{
    return c >= 'A' && c <= 'Z';
}
bool isLower(int c)
{
    return c >= 'a' && c <= 'z';
}
bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

// Entropy, in bits, of a draw among `count` outcomes of `weight` each,
// out of a total weight `total`.
double share(int count, int weight, int total)
{
    if (count == 0)
        return 0;
    const double p = double(weight) / total;
    // Sums -p*log2(p) over count equal outcomes; e.g. 26 lower-case letters of weight 2 out of 62
    // give 26*(2/62)*log2(31) ≈ 4.15 bits.
    return -count * p * std::log2(p);
}

} // namespace

quint32 SecureDrawBelow(quint32 n)
{
    // Multiply-and-shift maps a 32-bit value onto 0..n-1; the products whose
    // low half falls below 2^32 mod n would make some results more likely
    // than others, so they are drawn again.
    QRandomGenerator* source = QRandomGenerator::system();
    quint64 m = quint64(source->generate()) * n;
    quint32 low = quint32(m);
    if (low < n) {
        // quint32(-n) is 2^32 - n, so this is 2^32 mod n, always below n; for n = 94 it is 42, and
        // only low halves 0 to 41 are drawn again. The outer test skips this division whenever low
        // >= n.
        const quint32 threshold = quint32(-n) % n;
        while (low < threshold) {
            m = quint64(source->generate()) * n;
            low = quint32(m);
        }
    }
    // The high half of the product is floor(value * n / 2^32), which lies in 0 to n-1.
    return quint32(m >> 32);
}

PasswordGenerator::PasswordGenerator(DrawBelow draw) : draw_(std::move(draw))
{
}

GeneratedPassword PasswordGenerator::easy(const QStringList& words, EasyType type) const
{
    if (words.isEmpty())
        throw Error("The word list of the password generator is empty.");
    // The switch calls these lambdas in a fixed order (word, digit, word), so a scripted DrawBelow
    // has its values consumed in that order.
    const auto word = [&] { return words.at(qsizetype(draw_(quint32(words.size())))); };
    const auto digit = [&] { return QString(QChar(char16_t('0' + draw_(kDigits)))); };
    QString text;
    switch (type) {
    case EasyType::WordDigit:
        text = word();
        text += digit();
        break;
    case EasyType::WordDigitWord:
        text = word();
        text += digit();
        text += word();
        break;
    case EasyType::WordOnly:
        text = word();
        break;
    }
    return {text, easyBits(words.size(), type)};
}

GeneratedPassword PasswordGenerator::hard(CharacterClasses classes, LetterCase letterCase, int length) const
{
    if (!classes.any())
        throw Error("Please specify any combination of letters, numbers or special characters");
    QString text;
    for (int i = 0; i < length; ++i) {
        for (;;) {
            // Each try takes one of 94 codes, and a disallowed class loops back, so every allowed
            // code is equally likely; a length below 1 leaves the text empty.
            int code = kFirstCode + int(draw_(kCodes));
            if (classes.letters && (isUpper(code) || isLower(code))) {
                // Folding the other case onto the chosen one gives each letter of that case two
                // codes, which hardBits weighs as 2.
                if (letterCase == LetterCase::Lower && isUpper(code))
                    code += 32;
                else if (letterCase == LetterCase::Upper && isLower(code))
                    code -= 32;
            } else if (!(classes.numbers && isDigit(code)) &&
                       !(classes.special && !isDigit(code) && !isUpper(code) && !isLower(code))) {
                continue; // not allowed: draw again for the same character
            }
            text += QChar(char16_t(code));
            break;
        }
    }
    return {text, hardBits(classes, letterCase, length)};
}

double PasswordGenerator::easyBits(qsizetype wordCount, EasyType type)
{
    if (wordCount < 1)
        return 0;
    const double word = std::log2(double(wordCount));
    const double digit = std::log2(double(kDigits));
    switch (type) {
    case EasyType::WordDigit:
        return word + digit;
    case EasyType::WordDigitWord:
        // With 10000 words: 2*log2(10000) + log2(9) ≈ 2*13.29 + 3.17 ≈ 29.7 bits.
        return 2 * word + digit;
    case EasyType::WordOnly:
        return word;
    }
    return 0;
}

double PasswordGenerator::hardBits(CharacterClasses classes, LetterCase letterCase, int length)
{
    if (!classes.any() || length < 1)
        return 0;
    // Every allowed code weighs one; with one case two codes fall on each letter.
    const int total =
        (classes.letters ? kLetters : 0) + (classes.numbers ? kNumbers : 0) + (classes.special ? kSpecials : 0);
    double perCharacter = 0;
    if (classes.letters) {
        // Letters and numbers in Mixed case give log2(62) ≈ 5.95 bits a character; in Lower case
        // they give 26*(2/62)*log2(31) + 10*(1/62)*log2(62) ≈ 4.15 + 0.96 ≈ 5.11.
        perCharacter += letterCase == LetterCase::Mixed ? share(kLetters, 1, total) : share(kLetters / 2, 2, total);
    }
    if (classes.numbers)
        perCharacter += share(kNumbers, 1, total);
    if (classes.special)
        perCharacter += share(kSpecials, 1, total);
    return perCharacter * length;
}

QStringList PasswordGenerator::splitWords(const QString& text)
{
    QStringList words;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // trimmed() also strips the CR of a CR LF line end, so both kinds of file give the same
        // words.
        const QString word = line.trimmed();
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

QStringList PasswordGenerator::builtInWords()
{
    QFile file(QStringLiteral(":/words/TXTWORDS.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The word list of the password generator could not be read."));
    return splitWords(QString::fromLatin1(file.readAll()));
}

} // namespace lw
