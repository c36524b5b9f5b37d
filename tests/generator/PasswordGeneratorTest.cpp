/*
 * Tests PasswordGenerator through injected draw functions. ScriptedDraws replays fixed values and
 * logs the range of each request, while cycling() hands out every value in turn, so a hard
 * password shows which codes are kept and how letters are cased. Easy passwords are built from a
 * word drawn below the list size, a digit drawn below 9 and, for one type, a second word. Hard
 * passwords are built from codes drawn below 94 from '!' on, and a refused code is drawn again.
 * Other tests use the default secure source, check that it leaves RandomSeed unchanged, and
 * compare the reported bits with entropy counted from real output.
 */
#include "generator/PasswordGenerator.h"

#include "base/Error.h"
#include "store/RandomGenerator.h"

#include <QMap>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <vector>

using namespace lw;

namespace {

// Draws given in advance; records every request. A value out of range or a
// request after the script ran out fails the test.
class ScriptedDraws {
public:
    // Copied into a deque so that each draw can pop the next value from the front, in the given
    // order.
    explicit ScriptedDraws(std::vector<quint32> values) : values_(values.begin(), values.end()) { }

    // The returned function captures this, so it must not be called after the ScriptedDraws is
    // gone. Each request is logged in asked before its value is checked, so requested ranges can
    // be compared even when the script runs short; an exhausted script adds a non-fatal failure
    // and answers 0.
    DrawBelow source()
    {
        return [this](quint32 n) {
            asked.push_back(n);
            if (values_.empty()) {
                ADD_FAILURE() << "no draw left for n = " << n;
                return quint32(0);
            }
            const quint32 v = values_.front();
            values_.pop_front();
            EXPECT_LT(v, n);
            return v;
        };
    }
    std::vector<quint32> asked;
    bool allUsed() const { return values_.empty(); }

private:
    std::deque<quint32> values_;
};

// Draws 0, 1, 2, ... n-1, 0, 1, ...: every value in turn.
DrawBelow cycling()
{
    // Kept in a shared_ptr so that every copy of the returned function advances one counter
    // instead of restarting at 0. The counter is never reset when n changes, so the sequence
    // carries on across ranges.
    auto next = std::make_shared<quint32>(0);
    return [next](quint32 n) { return (*next)++ % n; };
}

// Both ends are included: range('0', '9') gives all ten digits.
QString range(char from, char to)
{
    QString s;
    for (char c = from; c <= to; ++c)
        s += QLatin1Char(c);
    return s;
}

// The 32 printable ASCII codes that are neither letters nor digits: 15 from '!' to '/', 7 from ':'
// to '@', 6 from '[' to '`' and 4 from '{' to '~'.
const QString kSpecials = range('!', '/') + range(':', '@') + range('[', '`') + range('{', '~');
const QStringList kWords{"alpha", "bravo", "cedar"};

struct EasyCase {
    const char* name;
    EasyType type;
    std::vector<quint32> draws;
    std::vector<quint32> asked; // the range of each draw, in order
    QString text;
};

// Each draw must be below its logged range. In WordDigit, 2 below 3 picks kWords[2], "cedar", and
// 8 below 9 gives the digit, so the result is "cedar8". The second word is drawn on its own, so
// the same word can appear twice.
const EasyCase kEasyCases[] = {
    {"WordDigit", EasyType::WordDigit, {2, 8}, {3, 9}, "cedar8"},
    {"WordDigitWord", EasyType::WordDigitWord, {1, 0, 1}, {3, 9, 3}, "bravo0bravo"},
    {"WordDigitWordOtherWords", EasyType::WordDigitWord, {0, 4, 2}, {3, 9, 3}, "alpha4cedar"},
    {"WordOnly", EasyType::WordOnly, {1}, {3}, "bravo"},
};

class EasyCases : public ::testing::TestWithParam<EasyCase> { };

TEST_P(EasyCases, DrawsWordsAndADigitBelowNineInOrder)
{
    const EasyCase& c = GetParam();
    ScriptedDraws draws(c.draws);
    const GeneratedPassword p = PasswordGenerator(draws.source()).easy(kWords, c.type);
    EXPECT_EQ(p.text, c.text);
    EXPECT_EQ(draws.asked, c.asked);
    // Fails if the generator made fewer draws than the script holds.
    EXPECT_TRUE(draws.allUsed());
}

INSTANTIATE_TEST_SUITE_P(Types, EasyCases, ::testing::ValuesIn(kEasyCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PasswordGenerator, AWordAndDigitFromTheSecureSourceEndsInZeroToEightAndUsesAllNine)
{
    PasswordGenerator generator;
    QString lastDigits;
    // With nine equally likely digits, the chance that one never shows up in 2000 draws is about
    // 9·(8/9)^2000, which is negligible. '9' must never appear because digits are drawn below 9.
    for (int i = 0; i < 2000; ++i) {
        const QString text = generator.easy(kWords, EasyType::WordDigit).text;
        // Every word in kWords has five letters, so the digit is the sixth and last character.
        ASSERT_EQ(text.size(), 6) << text.toStdString();
        ASSERT_TRUE(kWords.contains(text.left(5))) << text.toStdString();
        if (!lastDigits.contains(text.back()))
            lastDigits += text.back();
    }
    std::sort(lastDigits.begin(), lastDigits.end());
    EXPECT_EQ(lastDigits, "012345678");
}

TEST(PasswordGenerator, AnEmptyWordListIsAnErrorWithoutADraw)
{
    ScriptedDraws draws({});
    EXPECT_THROW(PasswordGenerator(draws.source()).easy({}, EasyType::WordOnly), Error);
    // An empty log shows that the word list is checked before any draw is made.
    EXPECT_TRUE(draws.asked.empty());
}

struct HardCase {
    const char* name;
    CharacterClasses classes;
    LetterCase letterCase;
    int length;
    QString text; // with every code drawn in turn from "!" on
};

// cycling() answers 0, 1, 2, ... below 94, which means '!' onward, and wraps after '~'. With
// letters only and Upper case, the 26 upper and 26 lower letters met in one pass are all kept but
// printed upper, so length 52 gives A–Z twice. Digits needs 12 characters, so after '0'–'9' the
// draws wrap and go on to '0' and '1'.
const HardCase kHardCases[] = {
    {"UpperLetters", {true, false, false}, LetterCase::Upper, 52, range('A', 'Z') + range('A', 'Z')},
    {"LowerLetters", {true, false, false}, LetterCase::Lower, 52, range('a', 'z') + range('a', 'z')},
    {"MixedLetters", {true, false, false}, LetterCase::Mixed, 52, range('A', 'Z') + range('a', 'z')},
    {"Digits", {false, true, false}, LetterCase::Upper, 12, range('0', '9') + "01"},
    {"Specials", {false, false, true}, LetterCase::Lower, 32, kSpecials},
    {"DigitsAndUpper", {true, true, false}, LetterCase::Upper, 62, range('0', '9') + range('A', 'Z') + range('A', 'Z')},
    {"Everything", {true, true, true}, LetterCase::Mixed, 94, range('!', '~')},
    {"EverythingLower",
     {true, true, true},
     LetterCase::Lower,
     94,
     range('!', '@') + range('a', 'z') + range('[', '`') + range('a', 'z') + range('{', '~')},
};

class HardCases : public ::testing::TestWithParam<HardCase> { };

TEST_P(HardCases, KeepsOnlyAllowedCodesInTheChosenCase)
{
    const HardCase& c = GetParam();
    const GeneratedPassword p = PasswordGenerator(cycling()).hard(c.classes, c.letterCase, c.length);
    EXPECT_EQ(p.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Classes, HardCases, ::testing::ValuesIn(kHardCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PasswordGenerator, ARefusedCodeIsDrawnAgainForTheSameCharacter)
{
    // "!", "A" and "~" are refused with digits only; "0" and "9" are kept.
    ScriptedDraws draws({0, 32, 15, 93, 24});
    const GeneratedPassword p = PasswordGenerator(draws.source()).hard({false, true, false}, LetterCase::Lower, 2);
    EXPECT_EQ(p.text, "09");
    // Each retry is drawn again from the full 94 codes, not from a range narrowed to the allowed
    // class.
    EXPECT_EQ(draws.asked, std::vector<quint32>(5, 94));
    EXPECT_TRUE(draws.allUsed());
}

TEST(PasswordGenerator, HardPasswordsFromTheSecureSourceHaveTheirLengthAndClass)
{
    PasswordGenerator generator;
    const QString digits = generator.hard({false, true, false}, LetterCase::Lower, 99).text;
    EXPECT_EQ(digits.size(), 99);
    EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= '0' && c <= '9'; }));
    EXPECT_EQ(generator.hard({true, true, true}, LetterCase::Mixed, 1).text.size(), 1);
    const QString upper = generator.hard({true, false, false}, LetterCase::Upper, 99).text;
    EXPECT_TRUE(std::all_of(upper.begin(), upper.end(), [](QChar c) { return c >= 'A' && c <= 'Z'; }));
    const QString mixed = generator.hard({true, false, false}, LetterCase::Mixed, 99).text;
    // Over 99 letters, mixed case only has to contain at least one upper and one lower letter.
    EXPECT_TRUE(std::any_of(mixed.begin(), mixed.end(), [](QChar c) { return c.isUpper(); }));
    EXPECT_TRUE(std::any_of(mixed.begin(), mixed.end(), [](QChar c) { return c.isLower(); }));
    const QString special = generator.hard({false, false, true}, LetterCase::Mixed, 99).text;
    EXPECT_TRUE(std::all_of(special.begin(), special.end(), [](QChar c) { return kSpecials.contains(c); }));
}

TEST(PasswordGenerator, ALengthBelowOneDrawsNothing)
{
    ScriptedDraws draws({});
    const PasswordGenerator generator(draws.source());
    EXPECT_EQ(generator.hard({true, true, true}, LetterCase::Mixed, 0).text, "");
    EXPECT_EQ(generator.hard({true, true, true}, LetterCase::Mixed, -3).text, "");
    // Zero and negative lengths give empty text, and the empty log shows the length is checked
    // before any draw.
    EXPECT_TRUE(draws.asked.empty());
}

TEST(PasswordGenerator, NoAllowedClassIsAnErrorWithoutADraw)
{
    ScriptedDraws draws({});
    EXPECT_THROW(PasswordGenerator(draws.source()).hard({false, false, false}, LetterCase::Mixed, 6), Error);
    // A request that allows no class is refused before any draw.
    EXPECT_TRUE(draws.asked.empty());
}

TEST(PasswordGenerator, LeavesTheFileCiphersGeneratorAlone)
{
    // The test expects drawing from that generator to change RandomSeed, so an unchanged value
    // shows that neither call used it.
    RandomSeed = 12345u;
    PasswordGenerator generator;
    generator.easy(kWords, EasyType::WordDigitWord);
    generator.hard({true, true, true}, LetterCase::Mixed, 99);
    EXPECT_EQ(RandomSeed, 12345u);
}

TEST(PasswordGenerator, SecureDrawsStayInRangeAndReachEveryValue)
{
    // A range of 1 has only one possible answer.
    EXPECT_EQ(SecureDrawBelow(1), 0u);
    QMap<quint32, int> seen;
    for (int i = 0; i < 2000; ++i) {
        const quint32 v = SecureDrawBelow(9);
        ASSERT_LT(v, 9u);
        ++seen[v];
    }
    // Seeing all nine values in 2000 draws shows the results are not stuck on a subset.
    EXPECT_EQ(seen.size(), 9);
    // A range just over half of 2^32 rejects nearly every other raw value.
    for (int i = 0; i < 200; ++i)
        ASSERT_LT(SecureDrawBelow(0x80000001u), 0x80000001u);
}

// The strength of a hard password, worked out from the characters the
// generator actually makes when every code is drawn once.
double countedBits(CharacterClasses classes, LetterCase letterCase)
{
    // One pass of cycling() over the 94 codes yields exactly this many kept characters, so each
    // output character stands for one equally likely draw. For example, letters only in Upper case
    // give each of A–Z twice in 52, so p = 1/26, or about 4.70 bits.
    const int allowed = (classes.letters ? 52 : 0) + (classes.numbers ? 10 : 0) + (classes.special ? 32 : 0);
    const QString all = PasswordGenerator(cycling()).hard(classes, letterCase, allowed).text;
    QMap<QChar, int> count;
    for (QChar c : all)
        ++count[c];
    double bits = 0;
    for (int n : count) {
        const double p = double(n) / allowed;
        // Shannon entropy: the sum of -p·log2(p) over the distinct characters.
        bits -= p * std::log2(p);
    }
    return bits;
}

TEST(PasswordGenerator, HardStrengthIsTheEntropyOfWhatTheGeneratorMakes)
{
    for (int mask = 1; mask < 8; ++mask) {
        // mask walks the seven non-empty class sets: bit 0 is letters, bit 1 numbers and bit 2
        // special.
        const CharacterClasses classes{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
        for (LetterCase letterCase : {LetterCase::Lower, LetterCase::Mixed, LetterCase::Upper}) {
            const double perCharacter = countedBits(classes, letterCase);
            // Strength grows linearly with length, so 12 characters give twelve times the
            // per-character entropy, and p.bits must equal hardBits for the same settings.
            EXPECT_NEAR(PasswordGenerator::hardBits(classes, letterCase, 12), 12 * perCharacter, 1e-9)
                << "classes " << mask << " case " << int(letterCase);
            const GeneratedPassword p = PasswordGenerator().hard(classes, letterCase, 12);
            EXPECT_DOUBLE_EQ(p.bits, PasswordGenerator::hardBits(classes, letterCase, 12));
        }
    }
    // All 94 codes in their own case: every one of them equally likely.
    EXPECT_NEAR(PasswordGenerator::hardBits({true, true, true}, LetterCase::Mixed, 10), 10 * std::log2(94.0), 1e-9);
    // Length 0 gives 0 bits.
    EXPECT_EQ(PasswordGenerator::hardBits({true, true, true}, LetterCase::Mixed, 0), 0);
}

TEST(PasswordGenerator, EasyStrengthCountsTheWordsAndTheNineDigits)
{
    // 14142 is used only as a list size: log2(14142) ≈ 13.79 bits per word, and the digit adds
    // log2(9) ≈ 3.17.
    const double word = std::log2(14142.0);
    EXPECT_NEAR(PasswordGenerator::easyBits(14142, EasyType::WordOnly), word, 1e-9);
    EXPECT_NEAR(PasswordGenerator::easyBits(14142, EasyType::WordDigit), word + std::log2(9.0), 1e-9);
    EXPECT_NEAR(PasswordGenerator::easyBits(14142, EasyType::WordDigitWord), 2 * word + std::log2(9.0), 1e-9);
    ScriptedDraws draws({0, 0, 0});
    // With three words in kWords, the reported bits are 2·log2(3) + log2(9) = 4·log2(3) ≈ 6.34,
    // whatever words were drawn.
    EXPECT_NEAR(PasswordGenerator(draws.source()).easy(kWords, EasyType::WordDigitWord).bits,
                2 * std::log2(3.0) + std::log2(9.0), 1e-9);
}

TEST(PasswordGenerator, SplitsAWordListIntoItsLines)
{
    // Both CR LF and LF line ends split the text, and empty lines are dropped, including those
    // between line ends.
    EXPECT_EQ(PasswordGenerator::splitWords("able\r\nbaker\r\n"), (QStringList{"able", "baker"}));
    EXPECT_EQ(PasswordGenerator::splitWords("able\n\r\n\nbaker"), (QStringList{"able", "baker"}));
    EXPECT_TRUE(PasswordGenerator::splitWords("\r\n").isEmpty());
}

} // namespace
