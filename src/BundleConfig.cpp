/*
 * Configures the program as a bundle of many apps, each a list of practice topics in three
 * languages. The topic table is built once on first use and kept for the whole run. Constructing
 * app 1 writes the shared AppSettings and creates a further BundleConfig for each app that has at
 * least one playable topic; those others only carry their number. When a selection screen is
 * filled, addBundleButtons works out which lines can run and remembers them in mShown.
 * offersPlayMode and activateLine then use positions in that list, so they depend on
 * addBundleButtons having run first, and activateLine hands the chosen topic on with notation
 * flags derived from its mode.
 */
#include "BundleConfig.h"

#include <algorithm>
#include <cmath>

#include "AppConfig.h"
#include "AppSettings.h"
#include "Main.h"
#include "platform/System.h"
#include "utils/GameEngine.h"
#include "utils/GameManagerLoader.h"
#include "views/GameView.h"
#include "views/SelectionView.h"

namespace {

using Line = BundleConfig::Line;
using App = BundleConfig::App;

// The three titles must come in the order English, German, Russian, because languageIndex returns
// 0, 1 or 2 for exactly that order. All three are strings, so a swapped pair would compile and
// only show up as the wrong language on screen.
Line L(int type, int mode, const char* en, const char* de, const char* ru) { return {type, mode, {en, de, ru}}; }

// Gives plain decimal digits without padding, so 9 becomes "9" and 10 becomes "10", and the titles
// made by series simply grow by one character.
std::string num(int n) { return std::to_string(n); }

// A run of lines that differ only by a number: "%" in each title becomes it.
void series(std::vector<Line>& lines, int type, int firstMode, int firstNumber, int count, const char* en,
            const char* de, const char* ru) {
    // Works on its own copy of the title, so the literal with its placeholder can be filled again
    // for the next number.
    auto fill = [](const char* t, int n) {
        std::string s = t;
        // Only the first "%" is replaced, and a title without one is kept unchanged, thanks to the
        // npos test. "Times table: % × n" with 3 becomes "Times table: 3 × n".
        if (auto p = s.find('%'); p != std::string::npos) s.replace(p, 1, num(n));
        return s;
    };
    // Mode and number climb together, each from its own start. With firstMode 74, firstNumber 2
    // and count 9, the run goes from mode 74 "Divide by 2" to mode 82 "Divide by 10". This works
    // only for modes without a gap; a stray mode has to be listed by hand.
    for (int i = 0; i < count; ++i)
        lines.push_back({type, firstMode + i, {fill(en, firstNumber + i), fill(de, firstNumber + i), fill(ru, firstNumber + i)}});
}

// The fraction app: the lines and titles of the single-topic build.
App fractionApp() {
    App app{{"Fractions", "Brüche", "Дроби"}, {}};
    using TL = AppConfig::TitleLanguage;
    // This order has to match the title order used by the other apps, since titles[0], titles[1]
    // and titles[2] are copied straight into the three title places below.
    const TL languages[3] = {TL::English, TL::German, TL::Russian};
    std::vector<std::string> titles[3];
    // Collects, for each language, the titles of the steps that are lines and leaves out the other
    // kinds of step. The result is three parallel lists in which the same index means the same
    // topic.
    for (int l = 0; l < 3; ++l)
        for (const auto& step : AppConfig::bundleSteps(languages[l]))
            if (step.kind == AppConfig::BundleStep::Kind::Line) titles[l].push_back(step.title);
    // Pairs topic k with the k-th collected title, so the first title belongs to topicLine(1). The
    // access is not checked: each of the three languages must supply at least six line steps, in
    // the same order as the topics.
    for (int k = 1; k <= 6; ++k) {
        auto t = AppConfig::topicLine(k);
        app.lines.push_back({t.gameType, t.gameMode, {titles[0][size_t(k - 1)], titles[1][size_t(k - 1)], titles[2][size_t(k - 1)]}});
    }
    return app;
}

// Builds the apps in the order of their numbers, app n at index n - 1. Both orders are part of the
// behaviour: moving an app changes its number, and inserting a line in the middle changes the
// place, and so the view numbers, of the lines after it. Add new entries at the end where those
// numbers must stay the same.
std::vector<App> buildApps() {
    std::vector<App> apps;
    // Returns a reference into the last element of apps. The next call may make the vector
    // reallocate and leave that reference dangling, so fill one app completely before starting the
    // next; the separate blocks below keep each reference short-lived.
    auto app = [&](const char* en, const char* de, const char* ru) -> std::vector<Line>& {
        apps.push_back({{en, de, ru}, {}});
        return apps.back().lines;
    };

    // 1: kindergarten, with the drag-and-drop topics
    {
        // The line break inside a title splits it for the side-bar button. Each language breaks
        // where its own words need it, so one title may have two lines while its translation has
        // one.
        auto& l = app("Kinder-\ngarten", "Vorschule", "Детский\nсад");
        // Modes 215 to 220, these six lines, are the only ones playModeRuns accepts for the
        // drag-and-drop slot. They may run in the other play modes as well, if GameManagerLoader
        // can load them.
        l.push_back(L(43, 215, "Add within 10: 3 + 4 = ?", "Addieren bis 10: 3 + 4 = ?", "Сложение до 10: 3 + 4 = ?"));
        l.push_back(L(43, 216, "Add within 10: 3 + ? = 7", "Addieren bis 10: 3 + ? = 7", "Сложение до 10: 3 + ? = 7"));
        l.push_back(L(43, 217, "Add within 10: ? + 4 = 7", "Addieren bis 10: ? + 4 = 7", "Сложение до 10: ? + 4 = 7"));
        l.push_back(L(43, 218, "Subtract within 10: 7 − 3 = ?", "Subtrahieren bis 10: 7 − 3 = ?", "Вычитание до 10: 7 − 3 = ?"));
        l.push_back(L(43, 219, "Subtract within 10: 7 − ? = 4", "Subtrahieren bis 10: 7 − ? = 4", "Вычитание до 10: 7 − ? = 4"));
        l.push_back(L(43, 220, "Subtract within 10: ? − 3 = 4", "Subtrahieren bis 10: ? − 3 = 4", "Вычитание до 10: ? − 3 = 4"));
        l.push_back(L(17, 7, "Addition up to 5", "Addieren bis 5", "Сложение в пределах 5"));
        l.push_back(L(17, 8, "Addition up to 10", "Addieren bis 10", "Сложение в пределах 10"));
        l.push_back(L(17, 9, "Subtraction up to 5", "Subtrahieren bis 5", "Вычитание в пределах 5"));
        l.push_back(L(17, 10, "Subtraction up to 10", "Subtrahieren bis 10", "Вычитание в пределах 10"));
    }
    // 2: first grade
    {
        auto& l = app("Grade 1", "1. Klasse", "1 класс");
        l.push_back(L(18, 11, "Addition up to 10", "Addieren bis 10", "Сложение в пределах 10"));
        l.push_back(L(18, 12, "Addition up to 18", "Addieren bis 18", "Сложение в пределах 18"));
        l.push_back(L(18, 13, "Addition up to 20", "Addieren bis 20", "Сложение в пределах 20"));
        l.push_back(L(18, 14, "Add a multiple of 10", "Eine Zehnerzahl addieren", "Прибавление круглого десятка"));
        l.push_back(L(18, 15, "Add two multiples of 10", "Zwei Zehnerzahlen addieren", "Сложение двух круглых десятков"));
        l.push_back(L(18, 16, "Add doubles", "Verdoppeln", "Сложение одинаковых чисел"));
        l.push_back(L(18, 17, "Add three numbers", "Drei Zahlen addieren", "Сложение трёх чисел"));
        // Mode 118 lies outside the 11 to 17 of its neighbours. Modes need not follow the order of
        // the lines; what counts for the screen is the position in this list.
        l.push_back(L(18, 118, "Related facts: addition", "Verwandte Aufgaben: Addition", "Связанные примеры: сложение"));
        l.push_back(L(19, 18, "Subtraction up to 10", "Subtrahieren bis 10", "Вычитание в пределах 10"));
        l.push_back(L(19, 19, "Subtraction up to 18", "Subtrahieren bis 18", "Вычитание в пределах 18"));
        l.push_back(L(19, 20, "Subtraction up to 20", "Subtrahieren bis 20", "Вычитание в пределах 20"));
        l.push_back(L(19, 21, "Subtract multiples of 10", "Zehnerzahlen subtrahieren", "Вычитание круглых десятков"));
        l.push_back(L(19, 22, "Subtract a multiple of 10", "Eine Zehnerzahl subtrahieren", "Вычитание круглого десятка"));
        l.push_back(L(19, 23, "Related facts: subtraction", "Verwandte Aufgaben: Subtraktion", "Связанные примеры: вычитание"));
        l.push_back(L(19, 24, "Subtract a 1-digit from a 2-digit number", "Einstellige von zweistelliger Zahl subtrahieren",
                      "Вычитание однозначного числа из двузначного"));
        l.push_back(L(19, 25, "Subtract two 2-digit numbers", "Zwei zweistellige Zahlen subtrahieren",
                      "Вычитание двузначных чисел"));
    }
    // 3: skill builders, adding and subtracting one number
    {
        auto& l = app("Plus and\nminus 1 … 10", "Plus und\nminus 1 … 10", "Плюс и\nминус 1 … 10");
        // Gives modes 108 to 117 for "Add 1" to "Add 10". The subtraction run below uses modes 98
        // to 107, so the two touch without overlapping.
        series(l, 30, 108, 1, 10, "Add %", "Plus %", "Прибавляем %");
        series(l, 29, 98, 1, 10, "Subtract %", "Minus %", "Вычитаем %");
    }
    // 4: second grade, addition and subtraction
    {
        auto& l = app("Grade 2\n+  −", "2. Klasse\n+  −", "2 класс\n+  −");
        l.push_back(L(20, 26, "Addition up to 20", "Addieren bis 20", "Сложение в пределах 20"));
        l.push_back(L(20, 27, "Addition up to 100", "Addieren bis 100", "Сложение в пределах 100"));
        l.push_back(L(20, 28, "Add three 1-digit numbers", "Drei einstellige Zahlen addieren", "Сложение трёх однозначных чисел"));
        l.push_back(L(20, 29, "Add a 2-digit and a 1-digit number", "Zweistellige und einstellige Zahl addieren",
                      "Сложение двузначного и однозначного числа"));
        l.push_back(L(20, 30, "Add two multiples of 10", "Zwei Zehnerzahlen addieren", "Сложение двух круглых десятков"));
        l.push_back(L(20, 31, "Add multiples of 10 or 100", "Zehner- oder Hunderterzahlen addieren",
                      "Сложение круглых десятков и сотен"));
        l.push_back(L(20, 32, "Add two 2-digit numbers", "Zwei zweistellige Zahlen addieren", "Сложение двузначных чисел"));
        l.push_back(L(20, 33, "Add three numbers of up to 2 digits", "Drei höchstens zweistellige Zahlen addieren",
                      "Сложение трёх чисел до двух знаков"));
        l.push_back(L(20, 34, "Addition with 3-digit numbers", "Addieren mit dreistelligen Zahlen", "Сложение трёхзначных чисел"));
        l.push_back(L(21, 35, "Subtraction up to 20", "Subtrahieren bis 20", "Вычитание в пределах 20"));
        l.push_back(L(21, 36, "Subtract a 1-digit from a 2-digit number", "Einstellige von zweistelliger Zahl subtrahieren",
                      "Вычитание однозначного числа из двузначного"));
        l.push_back(L(21, 37, "Subtract two 2-digit numbers", "Zwei zweistellige Zahlen subtrahieren", "Вычитание двузначных чисел"));
        l.push_back(L(21, 38, "Subtract multiples of 10", "Zehnerzahlen subtrahieren", "Вычитание круглых десятков"));
        l.push_back(L(21, 39, "Subtract multiples of 100", "Hunderterzahlen subtrahieren", "Вычитание круглых сотен"));
        l.push_back(L(21, 40, "Subtract multiples of 10 or 100", "Zehner- oder Hunderterzahlen subtrahieren",
                      "Вычитание круглых десятков и сотен"));
        l.push_back(L(21, 41, "Subtract 3-digit numbers", "Dreistellige Zahlen subtrahieren", "Вычитание трёхзначных чисел"));
        // Mode 120 is far from the others of this type and falls in none of the ranges in
        // notationOf, which is right for a topic with only plus and minus signs.
        l.push_back(L(21, 120, "Balance equations up to 2 digits", "Gleichungen ausgleichen, zweistellig",
                      "Равенства с двузначными числами"));
    }
    // 5: second grade, multiplication and division
    {
        // English titles use × and ÷, while the German and Russian ones use · and a colon. Keep
        // this difference when adding lines, because a title is shown as written here.
        auto& l = app("Grade 2\n×  ÷", "2. Klasse\n·  :", "2 класс\n·  :");
        // Modes 42 to 48 all count as multiplication or division in notationOf, but only 47 and
        // 48, the two about divisors and quotients, get division samples.
        l.push_back(L(22, 42, "Multiply by 2, 3 and 4", "Mal 2, 3 und 4", "Умножение на 2, 3 и 4"));
        l.push_back(L(22, 43, "Multiplication up to 5", "Einmaleins bis 5", "Умножение до 5"));
        l.push_back(L(22, 44, "Multiply by 2, 3, 4, 5 and 10", "Mal 2, 3, 4, 5 und 10", "Умножение на 2, 3, 4, 5 и 10"));
        l.push_back(L(22, 45, "Multiply by 6, 7, 8 and 9", "Mal 6, 7, 8 und 9", "Умножение на 6, 7, 8 и 9"));
        l.push_back(L(22, 46, "Multiplication up to 10", "Einmaleins bis 10", "Умножение до 10"));
        l.push_back(L(22, 47, "Divisors and quotients up to 5", "Teiler und Quotienten bis 5", "Делители и частные до 5"));
        l.push_back(L(22, 48, "Divisors and quotients up to 10", "Teiler und Quotienten bis 10", "Делители и частные до 10"));
    }
    // 6: third grade, addition and subtraction
    {
        auto& l = app("Grade 3\n+  −", "3. Klasse\n+  −", "3 класс\n+  −");
        l.push_back(L(23, 49, "Addition up to 100", "Addieren bis 100", "Сложение в пределах 100"));
        l.push_back(L(23, 50, "Add two numbers of up to 3 digits", "Zwei höchstens dreistellige Zahlen addieren",
                      "Сложение двух чисел до трёх знаков"));
        l.push_back(L(23, 51, "Add three numbers of up to 2 digits", "Drei höchstens zweistellige Zahlen addieren",
                      "Сложение трёх чисел до двух знаков"));
        l.push_back(L(23, 52, "Add three numbers of up to 3 digits", "Drei höchstens dreistellige Zahlen addieren",
                      "Сложение трёх чисел до трёх знаков"));
        l.push_back(L(23, 53, "Add two 4-digit numbers", "Zwei vierstellige Zahlen addieren", "Сложение четырёхзначных чисел"));
        l.push_back(L(23, 54, "Complete the sum, up to 3 digits", "Summen ergänzen, bis dreistellig",
                      "Дополни сумму, до трёх знаков"));
        // The two-digit version has mode 121 and the three-digit version 119, so the list is
        // sorted by difficulty and not by mode.
        l.push_back(L(23, 121, "Balance sums, up to 2 digits", "Summen ausgleichen, zweistellig",
                      "Равенства сумм, двузначные числа"));
        l.push_back(L(23, 119, "Balance sums, up to 3 digits", "Summen ausgleichen, bis dreistellig",
                      "Равенства сумм, до трёх знаков"));
        l.push_back(L(24, 55, "Subtraction up to 100", "Subtrahieren bis 100", "Вычитание в пределах 100"));
        l.push_back(L(24, 56, "Subtract two 2-digit numbers", "Zwei zweistellige Zahlen subtrahieren", "Вычитание двузначных чисел"));
        l.push_back(L(24, 57, "Subtract two 3-digit numbers", "Zwei dreistellige Zahlen subtrahieren", "Вычитание трёхзначных чисел"));
        l.push_back(L(24, 58, "Subtract 4- and 5-digit numbers", "Vier- und fünfstellige Zahlen subtrahieren",
                      "Вычитание четырёх- и пятизначных чисел"));
        l.push_back(L(24, 122, "Complete the difference, up to 3 digits", "Differenzen ergänzen, bis dreistellig",
                      "Дополни разность, до трёх знаков"));
        l.push_back(L(24, 123, "Balance differences, up to 2 digits", "Differenzen ausgleichen, zweistellig",
                      "Равенства разностей, двузначные числа"));
        l.push_back(L(24, 59, "Balance differences, up to 3 digits", "Differenzen ausgleichen, bis dreistellig",
                      "Равенства разностей, до трёх знаков"));
    }
    // 7: third grade, multiplication
    {
        auto& l = app("Grade 3\n×", "3. Klasse\n·", "3 класс\n·");
        l.push_back(L(25, 60, "Multiply by 2, 3, 4, 5 and 10", "Mal 2, 3, 4, 5 und 10", "Умножение на 2, 3, 4, 5 и 10"));
        l.push_back(L(25, 61, "Multiply by 6, 7, 8 and 9", "Mal 6, 7, 8 und 9", "Умножение на 6, 7, 8 и 9"));
        l.push_back(L(25, 62, "Times tables to 10", "Einmaleins bis 10", "Таблица умножения до 10"));
        l.push_back(L(25, 63, "Times tables to 12", "Einmaleins bis 12", "Таблица умножения до 12"));
        l.push_back(L(25, 64, "Multiply numbers ending in 0", "Zahlen mit Endnull multiplizieren",
                      "Умножение чисел, оканчивающихся нулём"));
        l.push_back(L(25, 65, "Multiply a 1-digit by a 2-digit number", "Einstellige mal zweistellige Zahl",
                      "Умножение однозначного числа на двузначное"));
        l.push_back(L(25, 66, "Multiply a 1-digit by a 3-digit number", "Einstellige mal dreistellige Zahl",
                      "Умножение однозначного числа на трёхзначное"));
        l.push_back(L(25, 67, "Multiply three 1-digit numbers", "Drei einstellige Zahlen multiplizieren",
                      "Умножение трёх однозначных чисел"));
        l.push_back(L(25, 68, "Multiply by a multiple of 10", "Mit einer Zehnerzahl multiplizieren", "Умножение на круглые десятки"));
        // These multiplication lines have game type 26, unlike the type 25 lines above them. Modes
        // 213 and 214 for the factors 1 and 10 stand apart from the run, which covers only 2 to 9.
        l.push_back(L(26, 213, "Multiply by 1", "Mal 1", "Умножение на 1"));
        // Count 8 starting from 2 gives modes 204 to 211 for the factors 2 to 9. It must not be
        // extended to ten numbers: the next mode, 212, is "Divide by 1" in the following app.
        series(l, 26, 204, 2, 8, "Multiply by %", "Mal %", "Умножение на %");
        l.push_back(L(26, 214, "Multiply by 10", "Mal 10", "Умножение на 10"));
    }
    // 8: third grade, division
    {
        auto& l = app("Grade 3\n÷", "3. Klasse\n:", "3 класс\n:");
        l.push_back(L(26, 69, "Divide by 2, 3, 4, 5 and 10", "Geteilt durch 2, 3, 4, 5 und 10", "Деление на 2, 3, 4, 5 и 10"));
        l.push_back(L(26, 70, "Divide by 6, 7, 8 and 9", "Geteilt durch 6, 7, 8 und 9", "Деление на 6, 7, 8 и 9"));
        l.push_back(L(26, 71, "Division up to 10", "Teilen bis 10", "Деление в пределах 10"));
        l.push_back(L(26, 72, "Division up to 12", "Teilen bis 12", "Деление в пределах 12"));
        l.push_back(L(26, 73, "Divide numbers ending in 0", "Zahlen mit Endnull teilen", "Деление чисел, оканчивающихся нулём"));
        // Mode 212 sits between multiplication modes, so notationOf lists it as a division range
        // of its own. Widening that range would give its neighbours 211 and 213 division samples.
        l.push_back(L(26, 212, "Divide by 1", "Geteilt durch 1", "Деление на 1"));
        // Here one run reaches 10: modes 74 to 82 cover the divisors 2 to 10. Only the divisor 1
        // needed a separate line.
        series(l, 26, 74, 2, 9, "Divide by %", "Geteilt durch %", "Деление на %");
    }
    // 9: fourth grade
    {
        // Joins two game types in one list: type 28 with modes 90 to 97 multiplies, and type 34
        // with modes 125 to 131 divides. In notationOf both ranges have a multiplication or
        // division sign, but only the second counts as division.
        auto& l = app("Grade 4\n×  ÷", "4. Klasse\n·  :", "4 класс\n·  :");
        l.push_back(L(28, 90, "Multiplication facts to 10", "Einmaleins bis 10", "Таблица умножения до 10"));
        l.push_back(L(28, 91, "Multiplication facts to 12", "Einmaleins bis 12", "Таблица умножения до 12"));
        l.push_back(L(28, 92, "Multiply a 1-digit by a 2-digit number", "Einstellige mal zweistellige Zahl",
                      "Умножение однозначного числа на двузначное"));
        l.push_back(L(28, 93, "Multiply a 1-digit by a 3-digit number", "Einstellige mal dreistellige Zahl",
                      "Умножение однозначного числа на трёхзначное"));
        l.push_back(L(28, 94, "Multiply a 1-digit by a 4-digit number", "Einstellige mal vierstellige Zahl",
                      "Умножение однозначного числа на четырёхзначное"));
        l.push_back(L(28, 95, "Multiply two 2-digit numbers", "Zwei zweistellige Zahlen multiplizieren",
                      "Умножение двузначных чисел"));
        l.push_back(L(28, 96, "Multiply numbers ending in zeros", "Zahlen mit Endnullen multiplizieren",
                      "Умножение чисел с нулями на конце"));
        l.push_back(L(28, 97, "Multiply three numbers up to 10", "Drei Zahlen bis 10 multiplizieren", "Умножение трёх чисел до 10"));
        l.push_back(L(34, 125, "Division facts to 12", "Teilen bis 12", "Таблица деления до 12"));
        l.push_back(L(34, 126, "Divide a 2-digit by a 1-digit number", "Zweistellige durch einstellige Zahl",
                      "Деление двузначного числа на однозначное"));
        l.push_back(L(34, 127, "Divide a 3-digit by a 1-digit number", "Dreistellige durch einstellige Zahl",
                      "Деление трёхзначного числа на однозначное"));
        l.push_back(L(34, 128, "Divide a 3-digit by a 2-digit number", "Dreistellige durch zweistellige Zahl",
                      "Деление трёхзначного числа на двузначное"));
        l.push_back(L(34, 129, "Divide a 4-digit by a 1-digit number", "Vierstellige durch einstellige Zahl",
                      "Деление четырёхзначного числа на однозначное"));
        l.push_back(L(34, 130, "Divide a 4-digit by a 2-digit number", "Vierstellige durch zweistellige Zahl",
                      "Деление четырёхзначного числа на двузначное"));
        l.push_back(L(34, 131, "Divide numbers ending in 0", "Zahlen mit Endnull teilen", "Деление чисел, оканчивающихся нулём"));
    }
    // 10: the trainer of the four operations, and signed numbers
    {
        auto& l = app("Trainer", "Trainer", "Тренажёр");
        l.push_back(L(1, 0, "Addition", "Addition", "Сложение"));
        l.push_back(L(1, 1, "Subtraction", "Subtraktion", "Вычитание"));
        l.push_back(L(1, 2, "Multiplication", "Multiplikation", "Умножение"));
        // Mode 3 is the only trainer mode treated as pure division. Modes 5 and 6 mix division
        // with multiplication, so they get the general notation flag without the division one.
        l.push_back(L(1, 3, "Division", "Division", "Деление"));
        l.push_back(L(1, 4, "Addition and subtraction mixed", "Addition und Subtraktion gemischt",
                      "Сложение и вычитание вперемешку"));
        l.push_back(L(1, 5, "All four operations mixed", "Alle vier Rechenarten gemischt", "Все четыре действия вперемешку"));
        l.push_back(L(1, 6, "Multiplication and division mixed", "Multiplikation und Division gemischt",
                      "Умножение и деление вперемешку"));
        l.push_back(L(42, 196, "Add integers", "Ganze Zahlen addieren", "Сложение целых чисел"));
        l.push_back(L(42, 197, "Subtract integers", "Ganze Zahlen subtrahieren", "Вычитание целых чисел"));
        // Of the lines for signed numbers, modes 198, 199 and 202 are the ones with a
        // multiplication or division sign; 199 alone also counts as division.
        l.push_back(L(42, 198, "Multiply integers", "Ganze Zahlen multiplizieren", "Умножение целых чисел"));
        l.push_back(L(42, 199, "Divide integers", "Ganze Zahlen teilen", "Деление целых чисел"));
        l.push_back(L(42, 200, "Add three integers", "Drei ganze Zahlen addieren", "Сложение трёх целых чисел"));
        l.push_back(L(42, 201, "Subtract three integers", "Drei ganze Zahlen subtrahieren", "Вычитание трёх целых чисел"));
        l.push_back(L(42, 202, "Multiply three integers", "Drei ganze Zahlen multiplizieren", "Умножение трёх целых чисел"));
    }
    // 11: addition and subtraction up to 20 and 100, products and quotients up to 100
    {
        auto& l = app("Up to\n20 and 100", "Bis\n20 und 100", "До 20\nи до 100");
        // The twelve lines from mode 221 to 232 use only plus and minus and so set no notation
        // flag. Each group of three asks for the result, the second number and the first number in
        // turn.
        l.push_back(L(43, 221, "Add within 20: 8 + 5 = ?", "Addieren bis 20: 8 + 5 = ?", "Сложение до 20: 8 + 5 = ?"));
        l.push_back(L(43, 222, "Add within 20: 8 + ? = 13", "Addieren bis 20: 8 + ? = 13", "Сложение до 20: 8 + ? = 13"));
        l.push_back(L(43, 223, "Add within 20: ? + 5 = 13", "Addieren bis 20: ? + 5 = 13", "Сложение до 20: ? + 5 = 13"));
        l.push_back(L(43, 224, "Subtract within 20: 13 − 5 = ?", "Subtrahieren bis 20: 13 − 5 = ?", "Вычитание до 20: 13 − 5 = ?"));
        l.push_back(L(43, 225, "Subtract within 20: 13 − ? = 8", "Subtrahieren bis 20: 13 − ? = 8", "Вычитание до 20: 13 − ? = 8"));
        l.push_back(L(43, 226, "Subtract within 20: ? − 5 = 8", "Subtrahieren bis 20: ? − 5 = 8", "Вычитание до 20: ? − 5 = 8"));
        l.push_back(L(43, 227, "Add within 100: 40 + 25 = ?", "Addieren bis 100: 40 + 25 = ?", "Сложение до 100: 40 + 25 = ?"));
        l.push_back(L(43, 228, "Add within 100: 40 + ? = 65", "Addieren bis 100: 40 + ? = 65", "Сложение до 100: 40 + ? = 65"));
        l.push_back(L(43, 229, "Add within 100: ? + 25 = 65", "Addieren bis 100: ? + 25 = 65", "Сложение до 100: ? + 25 = 65"));
        l.push_back(L(43, 230, "Subtract within 100: 65 − 25 = ?", "Subtrahieren bis 100: 65 − 25 = ?",
                      "Вычитание до 100: 65 − 25 = ?"));
        l.push_back(L(43, 231, "Subtract within 100: 65 − ? = 40", "Subtrahieren bis 100: 65 − ? = 40",
                      "Вычитание до 100: 65 − ? = 40"));
        l.push_back(L(43, 232, "Subtract within 100: ? − 25 = 40", "Subtrahieren bis 100: ? − 25 = 40",
                      "Вычитание до 100: ? − 25 = 40"));
        // Modes 257 to 262 follow the times-table runs in number although they are listed before
        // them. The last three, 260 to 262, are the division ones.
        l.push_back(L(43, 257, "Multiply within 100: 6 × 7 = ?", "Malnehmen bis 100: 6 · 7 = ?", "Умножение до 100: 6 · 7 = ?"));
        l.push_back(L(43, 258, "Multiply within 100: 6 × ? = 42", "Malnehmen bis 100: 6 · ? = 42", "Умножение до 100: 6 · ? = 42"));
        l.push_back(L(43, 259, "Multiply within 100: ? × 7 = 42", "Malnehmen bis 100: ? · 7 = 42", "Умножение до 100: ? · 7 = 42"));
        l.push_back(L(43, 260, "Divide within 100: 42 ÷ 7 = ?", "Teilen bis 100: 42 : 7 = ?", "Деление до 100: 42 : 7 = ?"));
        l.push_back(L(43, 261, "Divide within 100: 42 ÷ ? = 6", "Teilen bis 100: 42 : ? = 6", "Деление до 100: 42 : ? = 6"));
        l.push_back(L(43, 262, "Divide within 100: ? ÷ 7 = 6", "Teilen bis 100: ? : 7 = 6", "Деление до 100: ? : 7 = 6"));
    }
    // 12-14: the times tables
    series(app("Tables\n3 × n", "Einmaleins\n3 · n", "Таблица\n3 · n"), 43, 233, 1, 12, "Times table: % × n",
           "Einmaleins: % · n", "Таблица умножения: % · n");
    // Modes 245 to 256, right after the 233 to 244 of the app before. The fixed number is now the
    // second factor: for i = 2 the title reads "Times table: n × 3".
    series(app("Tables\nn × 3", "Einmaleins\nn · 3", "Таблица\nn · 3"), 43, 245, 1, 12, "Times table: n × %",
           "Einmaleins: n · %", "Таблица умножения: n · %");
    {
        auto& l = app("Tables\nto 10 × 10", "Einmaleins\nbis 10 · 10", "Таблица\nдо 10 · 10");
        // These runs stop at 10 where the tables of the two apps before go up to 12. Together they
        // take modes 263 to 282, and 282 is also the end of the last range in notationOf, so more
        // modes here would need that range extended.
        series(l, 43, 263, 1, 10, "Up to 10 × 10: % × n", "Bis 10 · 10: % · n", "До 10 · 10: % · n");
        series(l, 43, 273, 1, 10, "Up to 10 × 10: n × %", "Bis 10 · 10: n · %", "До 10 · 10: n · %");
    }
    // 15: third-grade fractions and decimals
    {
        auto& l = app("Grade 3\nfractions", "3. Klasse\nBrüche", "3 класс\nдроби");
        // Modes 83 to 85 are plain fraction topics and set neither the decimal nor the
        // multiplication flag. The decimal flag starts with mode 86 below.
        l.push_back(L(27, 83, "Add fractions with like denominators", "Gleichnamige Brüche addieren",
                      "Сложение дробей с одинаковыми знаменателями"));
        l.push_back(L(27, 84, "Subtract fractions with like denominators", "Gleichnamige Brüche subtrahieren",
                      "Вычитание дробей с одинаковыми знаменателями"));
        l.push_back(L(27, 85, "Write fractions in lowest terms", "Brüche vollständig kürzen", "Сокращение дробей"));
        l.push_back(L(27, 86, "Add decimals", "Dezimalzahlen addieren", "Сложение десятичных дробей"));
        l.push_back(L(27, 87, "Subtract decimals", "Dezimalzahlen subtrahieren", "Вычитание десятичных дробей"));
        l.push_back(L(27, 88, "Add three decimals", "Drei Dezimalzahlen addieren", "Сложение трёх десятичных дробей"));
        l.push_back(L(27, 89, "Write decimals as fractions", "Dezimalzahlen als Brüche schreiben",
                      "Запись десятичной дроби обыкновенной"));
        // Mode 124 lies apart from 86 to 89 and has its own entry among the decimal ranges.
        // Without it the choice between point and comma would not be offered for this topic.
        l.push_back(L(27, 124, "Write fractions as decimals", "Brüche als Dezimalzahlen schreiben",
                      "Запись обыкновенной дроби десятичной"));
    }
    // 16: fourth-grade fractions and decimals
    {
        auto& l = app("Grade 4\nfractions", "4. Klasse\nBrüche", "4 класс\nдроби");
        l.push_back(L(35, 132, "Add fractions with like denominators", "Gleichnamige Brüche addieren",
                      "Сложение дробей с одинаковыми знаменателями"));
        l.push_back(L(35, 133, "Subtract fractions with like denominators", "Gleichnamige Brüche subtrahieren",
                      "Вычитание дробей с одинаковыми знаменателями"));
        l.push_back(L(35, 134, "Add mixed numbers with like denominators", "Gleichnamige gemischte Zahlen addieren",
                      "Сложение смешанных чисел с одинаковыми знаменателями"));
        l.push_back(L(35, 135, "Subtract mixed numbers with like denominators", "Gleichnamige gemischte Zahlen subtrahieren",
                      "Вычитание смешанных чисел с одинаковыми знаменателями"));
        l.push_back(L(35, 136, "Add fractions with unlike denominators", "Brüche mit ungleichen Nennern addieren",
                      "Сложение дробей с разными знаменателями"));
        l.push_back(L(35, 137, "Subtract fractions with unlike denominators", "Brüche mit ungleichen Nennern subtrahieren",
                      "Вычитание дробей с разными знаменателями"));
        l.push_back(L(35, 139, "Add mixed numbers with unlike denominators", "Gemischte Zahlen mit ungleichen Nennern addieren",
                      "Сложение смешанных чисел с разными знаменателями"));
        l.push_back(L(35, 140, "Subtract mixed numbers with unlike denominators",
                      "Gemischte Zahlen mit ungleichen Nennern subtrahieren",
                      "Вычитание смешанных чисел с разными знаменателями"));
        // The only fourth-grade fraction topic with a multiplication sign, so notationOf names
        // mode 141 alone as a range of one.
        l.push_back(L(35, 141, "Multiply fractions by a 1-digit whole number", "Brüche mit einstelliger Zahl multiplizieren",
                      "Умножение дроби на однозначное число"));
        l.push_back(L(36, 142, "Add decimals", "Dezimalzahlen addieren", "Сложение десятичных дробей"));
        l.push_back(L(36, 143, "Subtract decimals", "Dezimalzahlen subtrahieren", "Вычитание десятичных дробей"));
        l.push_back(L(36, 144, "Add three decimals", "Drei Dezimalzahlen addieren", "Сложение трёх десятичных дробей"));
        l.push_back(L(36, 145, "Write decimals as fractions", "Dezimalzahlen als Brüche schreiben",
                      "Запись десятичной дроби обыкновенной"));
        l.push_back(L(36, 146, "Write tenths and hundredths as decimals", "Zehntel und Hundertstel als Dezimalzahlen",
                      "Запись десятых и сотых десятичной дробью"));
        l.push_back(L(36, 147, "Write fractions as decimals", "Brüche als Dezimalzahlen schreiben",
                      "Запись обыкновенной дроби десятичной"));
        l.push_back(L(36, 148, "Round decimals to whole numbers", "Dezimalzahlen auf Ganze runden",
                      "Округление десятичных дробей до целых"));
        l.push_back(L(36, 149, "Round decimals to tenths", "Dezimalzahlen auf Zehntel runden",
                      "Округление десятичных дробей до десятых"));
        // Mode 203 continues the rounding topics 148 and 149 but is not next to them in number;
        // the decimal ranges therefore list it separately.
        l.push_back(L(36, 203, "Round decimals to hundredths", "Dezimalzahlen auf Hundertstel runden",
                      "Округление десятичных дробей до сотых"));
    }
    // 17: fifth-grade decimals
    {
        auto& l = app("Grade 5\ndecimals", "5. Klasse\nDezimal", "5 класс\nдесятичные");
        // All modes from 150 to 159 show decimals. Those from 152 to 157 also have a
        // multiplication or division sign, and 155 to 157 count as division, so one topic can set
        // three flags at once.
        l.push_back(L(37, 150, "Add decimals", "Dezimalzahlen addieren", "Сложение десятичных дробей"));
        l.push_back(L(37, 151, "Subtract decimals", "Dezimalzahlen subtrahieren", "Вычитание десятичных дробей"));
        l.push_back(L(37, 152, "Multiply decimals by powers of 10", "Dezimalzahlen mal 10, 100, 1000",
                      "Умножение десятичных дробей на 10, 100, 1000"));
        l.push_back(L(37, 153, "Multiply decimals by a 1-digit number", "Dezimalzahlen mal einstellige Zahl",
                      "Умножение десятичной дроби на однозначное число"));
        l.push_back(L(37, 154, "Multiply decimals", "Dezimalzahlen multiplizieren", "Умножение десятичных дробей"));
        l.push_back(L(37, 155, "Divide decimals by powers of 10", "Dezimalzahlen durch 10, 100, 1000",
                      "Деление десятичных дробей на 10, 100, 1000"));
        l.push_back(L(37, 156, "Divide with decimal quotients", "Teilen mit Dezimalzahl als Ergebnis",
                      "Деление с десятичным частным"));
        l.push_back(L(37, 157, "Divide decimals", "Dezimalzahlen teilen", "Деление десятичных дробей"));
        l.push_back(L(37, 158, "Write decimals as fractions", "Dezimalzahlen als Brüche schreiben",
                      "Запись десятичной дроби обыкновенной"));
        l.push_back(L(37, 159, "Write fractions as decimals", "Brüche als Dezimalzahlen schreiben",
                      "Запись обыкновенной дроби десятичной"));
    }
    // 18: fifth-grade fractions
    {
        auto& l = app("Grade 5\nfractions", "5. Klasse\nBrüche", "5 класс\nдроби");
        l.push_back(L(38, 161, "Subtract fractions with like denominators", "Gleichnamige Brüche subtrahieren",
                      "Вычитание дробей с одинаковыми знаменателями"));
        l.push_back(L(38, 162, "Add mixed numbers with like denominators", "Gleichnamige gemischte Zahlen addieren",
                      "Сложение смешанных чисел с одинаковыми знаменателями"));
        l.push_back(L(38, 163, "Subtract mixed numbers with like denominators", "Gleichnamige gemischte Zahlen subtrahieren",
                      "Вычитание смешанных чисел с одинаковыми знаменателями"));
        l.push_back(L(38, 165, "Subtract fractions with unlike denominators", "Brüche mit ungleichen Nennern subtrahieren",
                      "Вычитание дробей с разными знаменателями"));
        l.push_back(L(38, 167, "Add mixed numbers with unlike denominators", "Gemischte Zahlen mit ungleichen Nennern addieren",
                      "Сложение смешанных чисел с разными знаменателями"));
        l.push_back(L(38, 168, "Subtract mixed numbers with unlike denominators",
                      "Gemischte Zahlen mit ungleichen Nennern subtrahieren",
                      "Вычитание смешанных чисел с разными знаменателями"));
        // The boundary between the two game types matters for notation: the sums and differences
        // of type 38 above set no sign flag, while modes 169 to 177 here do, and from 174 on they
        // count as division.
        l.push_back(L(39, 169, "Multiply fractions by whole numbers", "Brüche mit ganzen Zahlen multiplizieren",
                      "Умножение дроби на целое число"));
        l.push_back(L(39, 170, "Multiply fractions", "Brüche multiplizieren", "Умножение дробей"));
        l.push_back(L(39, 171, "Multiply mixed numbers by whole numbers", "Gemischte Zahlen mit ganzen Zahlen multiplizieren",
                      "Умножение смешанного числа на целое"));
        l.push_back(L(39, 172, "Multiply mixed numbers by fractions", "Gemischte Zahlen mit Brüchen multiplizieren",
                      "Умножение смешанного числа на дробь"));
        l.push_back(L(39, 173, "Multiply mixed numbers", "Gemischte Zahlen multiplizieren", "Умножение смешанных чисел"));
        l.push_back(L(39, 174, "Divide fractions by whole numbers", "Brüche durch ganze Zahlen teilen",
                      "Деление дроби на целое число"));
        l.push_back(L(39, 175, "Divide whole numbers by fractions", "Ganze Zahlen durch Brüche teilen",
                      "Деление целого числа на дробь"));
        l.push_back(L(39, 176, "Divide fractions", "Brüche teilen", "Деление дробей"));
        l.push_back(L(39, 177, "Divide fractions and mixed numbers", "Brüche und gemischte Zahlen teilen",
                      "Деление дробей и смешанных чисел"));
    }
    // 19: sixth grade
    {
        auto& l = app("Grade 6", "6. Klasse", "6 класс");
        // Modes 178 to 185 show decimals. Of these, 182 and 183 multiply and 184 and 185 divide,
        // so they set the sign flag too.
        l.push_back(L(40, 178, "Write decimals as mixed numbers", "Dezimalzahlen als gemischte Zahlen schreiben",
                      "Запись десятичной дроби смешанным числом"));
        l.push_back(L(40, 179, "Write mixed numbers as decimals", "Gemischte Zahlen als Dezimalzahlen schreiben",
                      "Запись смешанного числа десятичной дробью"));
        l.push_back(L(40, 180, "Add decimals", "Dezimalzahlen addieren", "Сложение десятичных дробей"));
        l.push_back(L(40, 181, "Subtract decimals", "Dezimalzahlen subtrahieren", "Вычитание десятичных дробей"));
        l.push_back(L(40, 182, "Multiply decimals", "Dezimalzahlen multiplizieren", "Умножение десятичных дробей"));
        l.push_back(L(40, 183, "Multiply decimals by powers of 10", "Dezimalzahlen mal 10, 100, 1000",
                      "Умножение десятичных дробей на 10, 100, 1000"));
        l.push_back(L(40, 184, "Divide decimals by powers of 10", "Dezimalzahlen durch 10, 100, 1000",
                      "Деление десятичных дробей на 10, 100, 1000"));
        l.push_back(L(40, 185, "Divide decimals", "Dezimalzahlen teilen", "Деление десятичных дробей"));
        // Type 41 starts with two subtractions that set no flag. Modes 191 and 192 multiply, 193
        // and 194 divide, and 195 at the end sets only the decimal flag.
        l.push_back(L(41, 189, "Subtract fractions with like denominators", "Gleichnamige Brüche subtrahieren",
                      "Вычитание дробей с одинаковыми знаменателями"));
        l.push_back(L(41, 190, "Subtract fractions with unlike denominators", "Brüche mit ungleichen Nennern subtrahieren",
                      "Вычитание дробей с разными знаменателями"));
        l.push_back(L(41, 191, "Multiply fractions and mixed numbers", "Brüche und gemischte Zahlen multiplizieren",
                      "Умножение дробей и смешанных чисел"));
        l.push_back(L(41, 192, "Multiply mixed numbers by whole numbers", "Gemischte Zahlen mit ganzen Zahlen multiplizieren",
                      "Умножение смешанного числа на целое"));
        l.push_back(L(41, 193, "Divide fractions and mixed numbers", "Brüche und gemischte Zahlen teilen",
                      "Деление дробей и смешанных чисел"));
        l.push_back(L(41, 194, "Divide mixed numbers by whole numbers", "Gemischte Zahlen durch ganze Zahlen teilen",
                      "Деление смешанного числа на целое"));
        l.push_back(L(41, 195, "Write fractions as decimals", "Brüche als Dezimalzahlen schreiben",
                      "Запись обыкновенной дроби десятичной"));
    }
    // 20: the fraction topics of the single-topic build
    apps.push_back(fractionApp());
    // The table ends with 20 apps, within the 21 slots AppSettings provides. Adding more than one
    // would need new numbers in its macros as well.
    return apps;
}

// Both ends belong to the range, so a pair such as {141, 141} matches exactly one mode.
bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Index into the title arrays for the device's language; anything that is neither German nor
// Russian falls back to English. The language is asked for on each call, since the table holds all
// three versions and does not depend on it.
int languageIndex() {
    switch (AppConfig::titleLanguage(pf::sys::languageCode())) {
        case AppConfig::TitleLanguage::German: return 1;
        case AppConfig::TitleLanguage::Russian: return 2;
        default: return 0;
    }
}

}  // namespace

// Built on the first call and never changed afterwards. The line addresses therefore stay valid
// for the whole run, which shownLines relies on when it keeps pointers to them. Initialising a
// local static is also thread-safe in C++.
const std::vector<BundleConfig::App>& BundleConfig::apps() {
    static const std::vector<App> table = buildApps();
    return table;
}

// Always makes app 1, whose constructor writes the shared settings and creates the other apps.
// Creating a configuration is therefore more than an allocation and should not be repeated just to
// read something from it.
std::unique_ptr<IAppConfig> BundleConfig::create() { return std::make_unique<BundleConfig>(1); }

BundleConfig::BundleConfig(int appNumber) : mAppNumber(appNumber) {
    // The other apps are made by this same constructor further down. Returning here keeps them to
    // their number alone; without it each would set up the build again and create side apps of its
    // own without end.
    if (appNumber != 1) return;
    // The game's look, with every play mode this program holds.
    AppConfig::applyBuildValues();
    // These assignments come after applyBuildValues so that they have the last word. What the
    // program really contains decides whether a button is offered, whatever the build values say.
    AppSettings::WITH_SELECTION_BUTTON_FOR_DRAG_N_DROP = Main::dragAndDropScreenBuilt();
    AppSettings::ENABLE_DRAG_N_DROP_MODE = Main::dragAndDropScreenBuilt();
    // The numbers 0 to 5 are the same play-mode slots that playModeRuns and offersPlayMode use.
    // Slot 6, drag and drop, is answered by Main instead, so the order of these lines and the slot
    // numbers have to stay in step.
    AppSettings::WITH_SELECTION_BUTTON_FOR_TRAINER = GameView::playModeHosted(0);
    AppSettings::WITH_SELECTION_BUTTON_FOR_ZELKOR = GameView::playModeHosted(1);
    AppSettings::WITH_SELECTION_BUTTON_FOR_GRAVITY = GameView::playModeHosted(2);
    AppSettings::WITH_SELECTION_BUTTON_FOR_TRICK_SHOT = GameView::playModeHosted(3);
    AppSettings::WITH_SELECTION_BUTTON_FOR_AIR_SHOT = GameView::playModeHosted(4);
    AppSettings::WITH_SELECTION_BUTTON_FOR_BRIVANE = GameView::playModeHosted(5);
    // Gives the bundle a suffix of its own. It has to stay the same between releases if anything
    // saved under a name built from it is to be found again.
    AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX = "_bundle";
    // Spoken numbers and praise in German and English; the jingle in other languages.
    {
        const std::string code = pf::sys::languageCode();
        // The comparison is exact, so a code with a region such as "de-AT" would count as neither
        // German nor English. Titles go through AppConfig::titleLanguage instead, so spoken and
        // written language can differ: Russian titles come with NO_LANGUAGE here.
        AppSettings::DRAG_N_DROP_LANGUAGE = code == "de"   ? AppSettings::GERMAN_LANGUAGE
                                            : code == "en" ? AppSettings::ENGLISH_LANGUAGE
                                                           : AppSettings::NO_LANGUAGE;
    }

    // The side bar: a scrolling column on the right.
    int lang = languageIndex();
    AppSettings::MULTI_APP_BUTTON_POSITION = AppSettings::MULTI_APP_BUTTON_POSITION_RIGHT;
    AppSettings::MULTI_APP_BUTTON_WIDTH = 200;
    AppSettings::MULTI_APP_BUTTON_HEIGHT = 100;
    const double fontSize = 28, leading = -8;
    // App 1 is enabled unconditionally, under its own title and with scrolling on. The position
    // and button size are already set at this point, and the same font size and leading are reused
    // for the other apps so that the column looks even.
    AppSettings::enableMultiAppBundle(apps()[0].title[lang], fontSize, leading, 0, true);
    // n is an app number, so the table index is n - 1. The table holds 20 apps, which keeps n
    // within the slots appConfig knows; the result is dereferenced below without a null test.
    for (int n = 2; n <= int(apps().size()) && n <= MAX_APPS; ++n) {
        // An app with no topic this program can play is not offered.
        const App& a = apps()[size_t(n - 1)];
        // A skipped app leaves its slot and ENABLED flag untouched, and the apps after it keep
        // their numbers. If app 5 had nothing to play, app 6 would still be number 6.
        if (std::none_of(a.lines.begin(), a.lines.end(), [](const Line& l) { return lineRuns(l); })) continue;
        auto app = std::make_unique<BundleConfig>(n);
        *AppSettings::appConfig(n) = app.get();
        // The slot above received the raw address before ownership moves here. Moving a unique
        // pointer does not move the object, so the stored address stays valid until mOtherApps is
        // destroyed.
        mOtherApps.push_back(std::move(app));
        AppSettings::enableAdditionalApp(n, a.title[lang], fontSize, leading, 0);
    }
}

// Does its work only for app 1, as the others own no further apps. It runs before the member
// mOtherApps is destroyed, so the addresses compared here still belong to living objects.
BundleConfig::~BundleConfig() {
    // The settings must not keep pointers to the apps that go with this one.
    for (auto& app : mOtherApps) {
        IAppConfig** slot = AppSettings::appConfig(app->mAppNumber);
        // Cleared only if the slot still holds this app. If another configuration has registered
        // itself there in the meantime, its pointer must survive.
        if (slot && *slot == app.get()) *slot = nullptr;
        // The current app may be one of the side apps, in which case this second pointer would
        // dangle just as the slot would.
        if (AppSettings::mCurrentAppConfig == app.get()) AppSettings::mCurrentAppConfig = nullptr;
    }
}

void BundleConfig::config() {
    // Debug builds get changing progress data and screenshots for testing. Bundle mode, below, is
    // switched on for every build.
    if (pf::sys::isDebugBuild()) {
        AppSettings::INCREMENT_PROGRESS_ON_RETURN_TO_MAIN = true;
        AppSettings::enableScreenShots();
        AppSettings::GENERATE_RANDOM_PROGRESS = true;
    }
    AppSettings::enableBundleMode();
}

// Answers whether one topic can be played in one slot, and is the single source for that:
// lineRuns, and through it the list of shown lines and the offered apps, as well as offersPlayMode
// all end up here.
bool BundleConfig::playModeRuns(const Line& line, int suffixSlot) {
    // Drag and drop has its own screen and does not ask GameManagerLoader, so only the mode range
    // and the presence of that screen decide. Mode 220 passes when the screen is built; mode 221
    // never does.
    if (suffixSlot == 6) return inRange(line.mode, 215, 220) && Main::dragAndDropScreenBuilt();
    // Two conditions for slots 0 to 5: the play mode must exist in this program, and there must be
    // a manager for the topic. Either one alone would offer a choice that could not start.
    return GameView::playModeHosted(suffixSlot) && GameManagerLoader::canLoad(line.gameType, line.mode);
}

bool BundleConfig::lineRuns(const Line& line) {
    // One slot that works is enough, and the search stops there. Slots 0 to 6 have to cover each
    // play mode; a new mode with a higher slot would otherwise leave its topics hidden.
    for (int slot = 0; slot <= 6; ++slot)
        if (playModeRuns(line, slot)) return true;
    return false;
}

// Works out which notation choices and input boards a topic needs. The three sign flags depend
// only on the mode number, so a mode must not be reused under another game type with different
// signs. A new topic with ×, ÷ or decimals must be added to the ranges below, or its flags stay
// off.
BundleConfig::Notation BundleConfig::notationOf(int gameType, int mode) {
    Notation n;
    // Checks the mode against a list of inclusive ranges. For mode 156 the sign range 152 to 157,
    // the division range 155 to 157 and the decimal range 142 to 159 all match, so the topic gets
    // all three flags.
    auto any = [mode](std::initializer_list<std::pair<int, int>> runs) {
        for (auto [lo, hi] : runs)
            if (inRange(mode, lo, hi)) return true;
        return false;
    };
    // Tasks shown with a multiplication or division sign.
    n.math = any({{2, 3}, {5, 6}, {42, 48}, {60, 82}, {90, 97}, {125, 131}, {141, 141}, {152, 157}, {169, 177},
                  {182, 185}, {191, 194}, {198, 199}, {202, 202}, {204, 214}, {233, 282}});
    // Of them, those that only divide show division samples.
    n.division = any({{3, 3}, {47, 48}, {69, 82}, {125, 131}, {155, 157}, {174, 177}, {184, 185}, {193, 194},
                      {199, 199}, {212, 212}, {260, 262}});
    // Tasks or answers with a decimal sign.
    n.decimal = any({{86, 89}, {124, 124}, {142, 159}, {178, 185}, {195, 195}, {203, 203}});
    // The game type matters only here, for finding the manager class. The result may be empty for
    // a topic without a manager, which is why c is tested before it is dereferenced below.
    auto c = GameManagerLoader::managerClassFor(gameType, mode);
    using ML = GameManagerLoader;
    // Several boards are needed when one of the five listed managers runs the topic. The first
    // mode is named directly and counts whatever its manager is. A new manager that takes more
    // than one input has to be added here.
    n.multiBoard = mode == GameEngine::MODE_040_CONVERT_DECIMALS_TO_MIXED_NUM ||
                   (c && (*c == ML::THREE_FRACTIONS_MANAGER || *c == ML::FRACTIONS_WHOLE_NUMBERS_MANAGER ||
                          *c == ML::NUMBERS_TO_FRACTIONS_MANAGER || *c == ML::THIRD_GRADE_FRACTIONS_MANAGER ||
                          *c == ML::THIRD_GRADE_SIMPLE_FRACTIONS_MANAGER));
    return n;
}

// Lists the playable lines of this app in table order. Each entry points into the static table and
// keeps the line's original 1-based place, which still identifies it when lines before it are
// hidden.
std::vector<BundleConfig::Shown> BundleConfig::shownLines() const {
    std::vector<Shown> shown;
    // An app number outside the table gives an empty list instead of reading past the end.
    if (mAppNumber < 1 || mAppNumber > int(apps().size())) return shown;
    const auto& lines = apps()[size_t(mAppNumber - 1)].lines;
    for (size_t i = 0; i < lines.size() && shown.size() < size_t(MAX_LINES); ++i)
        if (lineRuns(lines[i])) shown.push_back({&lines[i], int(i) + 1});
    return shown;
}

// Fits any number of lines into a height of 760 by shrinking them. With 20 lines the gap is 6:
// (760 - 114) / 20 is rounded down to 32, less the outline gives a height of 28, and the fonts
// become 16 and 14. In total 20 * 32 + 114 = 754, which fits.
BundleConfig::Geometry BundleConfig::geometryFor(int numberOfLines) {
    // An empty list counts as one line, which avoids a division by zero and still yields usable
    // sizes.
    int n = std::max(numberOfLines, 1);
    // From 13 lines on the gap is tighter, which leaves more height for the text.
    double gap = n > 12 ? 6 : 10;
    // Each line measures its height plus its outline (4).
    double height = std::min(70.0, std::floor((760 - (n - 1) * gap) / n) - 4);
    // Both font sizes follow the height, and their caps match the largest height of 70: 70 * 0.58
    // is rounded down to 40, and 70 * 0.5 is 35. Up to nine lines reach that full size.
    return {height, gap, std::min(40.0, std::floor(height * 0.58)), std::min(35.0, std::floor(height * 0.5))};
}

// Has to run before offersPlayMode and activateLine, since it fills the list they index. The list
// is worked out anew on each call, and the sizes are taken from the lines really shown, not from
// the length of the table.
void BundleConfig::addBundleButtons(SelectionView& view) {
    mShown = shownLines();
    Geometry g = geometryFor(int(mShown.size()));
    view.setButtonVSpace(g.vSpace);
    view.setButtonHeight(g.height);
    view.setMainButtonWidth(1000);
    view.setSideButtonWidth(200);
    view.setTitleFontSize(g.titleFont);
    view.setStarCountFontSize(g.starFont);
    int lang = languageIndex();
    for (const Shown& s : mShown) {
        int k = s.place;
        // The four numbers come from the place in the table, not from the position on screen:
        // place 3 gets 9, 10, 11 and 12 even if it is the first line shown. Hiding a topic
        // therefore does not shift the numbers of the others.
        view.addDialogButtonNextLine(s.line->title[lang], 4 * k - 3, 4 * k - 2, 4 * k - 1, 4 * k);
    }
}

// Here line is the 1-based position among the shown lines, unlike the place used for the numbers
// above. A position outside the list, as when no lines have been shown yet, simply offers nothing.
bool BundleConfig::offersPlayMode(int line, int suffixSlot) {
    if (line < 1 || line > int(mShown.size())) return false;
    return playModeRuns(*mShown[size_t(line - 1)].line, suffixSlot);
}

void BundleConfig::activateLine(int buttonNumber) {
    if (buttonNumber < 1 || buttonNumber > int(mShown.size())) return;
    const Line& l = *mShown[size_t(buttonNumber - 1)].line;
    // The flags are worked out at the moment of the click, so the table needs to store only type
    // and mode for each topic.
    Notation n = notationOf(l.gameType, l.mode);
    // Passes the flags in the order multiplication sign, division samples, decimal sign, several
    // boards. All four are plain booleans, so a swapped pair would go unnoticed by the compiler.
    onButtonClick(l.gameType, l.mode, n.math, n.division, n.decimal, n.multiBoard);
}
