#pragma once
// Reading a whole sign area list as one number: detached parts join the sign
// they lie over, each sign's role (digit, minus, comma) follows from its size
// and position relative to the others, and the roles make the answer array
// (nine integers: 0 recognised or 10, the sign codes left-aligned with -1 for
// empty places and 10 for an unreadable sign, 1 for a leading minus, the
// number of digits before the comma or -1).
// tools/recogniser/layout.py applies the same rules when measuring.
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "recogniser/RecogniserModel.h"
#include "recogniser/SignImage.h"

using RecogniserReply = std::array<int, 9>;

class SignLayout {
public:
    static constexpr int UNREADABLE = 10;
    static constexpr RecogniserReply NOT_RECOGNISED = {10, 10, -1, -1, -1, -1, -1, -1, -1};

    // Shares of the reference digit height (see assignRoles).
    static constexpr double MERGE_OVERLAP = 0.6;  // share of the narrower one's width lying over the other
    static constexpr double SMALL = 0.45;         // largest side of a comma or point
    static constexpr double LOW = 0.55;           // centre below this share of the digits' height
    static constexpr double TUCKED = 0.8;         // a comma under a digit reaches below this share of it
    static constexpr double SMALL_DIGIT = 0.25;   // a small sign last reads as a digit from this largest side
    static constexpr double WHOLE_HEIGHT = 0.55;  // a digit is at least this share of the tallest sign's height
    static constexpr double FLAT = 1.8;           // width over height of a minus
    static constexpr double MINUS_HEIGHT = 0.4;   // height of a minus
    static constexpr double MINUS_WIDTH = 0.3;    // width of a minus
    static constexpr double MINUS_SHORT = 0.12;   // width of a minus that is the first sign
    static constexpr double MINUS_LOWEST = 0.8;   // a minus's centre lies above this share of the digits' height
    static constexpr double MINUS_HIGHEST = 0.3;  // and, split off an area, below this share of its height
    static constexpr double BAR_TOP = 0.15;       // a bar's centre above this share of the sign below it
    static constexpr double BAR_GAP = 0.25;       // a bar may end this far short of the sign below it
    static constexpr double LONE_FLAT = 2.5;      // a lone sign this flat is a minus
    static constexpr double STACKED_OVERLAP = 0.3;  // share of the narrower one's width over a part above or below
    // A comma written as large as a digit (at most SEPARATOR_LARGE) is one
    // when its centre lies below SEPARATOR_LOW and it reads more as a
    // separator than as any digit, or when it hangs below HANGING.
    static constexpr double SEPARATOR_LARGE = 1.3;
    static constexpr double SEPARATOR_LOW = 0.75;
    static constexpr double HANGING = 0.95;
    static constexpr double SPECK = 0.1;          // largest side of a stray tap, ignored
    static constexpr double SPECK_HIGH = 0.4;     // when its centre lies above this share of the digits' height
    // "Not a sign" wins at this probability for a lone sign, and at this one
    // among others (where the answer around it argues for a digit).
    static constexpr double REJECT_LONE = 0.75;
    static constexpr double REJECT_AMONG = 0.995;
    // Shares of the height of the sign to the right.
    static constexpr double UPPER_PART_HEIGHT = 0.75;  // a detached upper-left part is at most this tall,
    static constexpr double UPPER_PART_RISE = 0.25;    // ends at least this far above the sign's bottom
    static constexpr double UPPER_PART_GAP = 0.25;     // and at most this far left of it
    static constexpr double SURE_MERGE = 0.8;          // the two must read together this surely as one digit
    // An area is cut in two when both halves read this surely as digits.
    static constexpr double SURE_CUT = 0.8;
    // A part read above all as a 1 is sure with less: a 1's lead-in makes it
    // partly a 7 or a 2 (not in a whole read as no sign, a letter's stem).
    static constexpr double SURE_CUT_ONE = 0.6;
    static constexpr double NO_SIGN_UNCUT = 0.95;
    static constexpr double SURE_CUT_NO_SIGN = 0.9;
    // The middle of the narrower of two signs side by side may lie this far
    // (in the area's height) within the other's edge: a 1 leaning on its neighbour.
    static constexpr double EDGE_SLACK = 0.05;
    // A sign as narrow as a 1 (NARROW of the height) may lie further within: the next sign leaning over it.
    static constexpr double NARROW = 0.25, NARROW_SLACK = 0.15;
    // A cut into more signs is taken when its least share is within this of the surest cut's:
    // a 1 touching a 0 reads surely as a 0, and two 0s leaning into each other as one 0.
    static constexpr double CUT_MORE_SIGNS = 0.12;

    enum class Role { DIGIT, MINUS, COMMA, SPECK };  // a speck is left out of the number
    struct Sign {
        Role role = Role::DIGIT;
        int code = UNREADABLE;  // digit 0-9 or UNREADABLE, for digits
    };
    struct Box {
        double left = 0, top = 0, right = 0, bottom = 0;
        double width() const { return right - left; }
        double height() const { return bottom - top; }
        double middleY() const { return (top + bottom) / 2; }
        double middleX() const { return (left + right) / 2; }
        static Box of(const SignStrokes& strokes);  // extent of the points
    };

    // The board joins a stroke to every sign whose padded box it touches, so
    // signs written close together arrive as one area: an area whose strokes
    // fall into groups lying side by side, with clear space between them (or
    // tall ones barely overlapping), comes back as one area per group, left
    // to right (else as it came).
    // Strokes at least LEANING_TALL of the area's height, after a group as
    // tall, start a group of their own when they reach back over it by at
    // most LEANING_OVERLAP of that height.
    static constexpr double LEANING_TALL = 0.8, LEANING_OVERLAP = 0.15;
    static std::vector<SignStrokes> splitApart(SignStrokes area);
    // Whether an area split apart is read as those signs: no part of a
    // digit's height is taken for no sign at all (SPLIT_NO_SIGN: the parts of
    // a letter), and a whole read surely (SURE_WHOLE) as one digit is read so
    // by one of them.
    static constexpr double SPLIT_NO_SIGN = 0.7, SURE_WHOLE = 0.9;
    static bool partsAreSigns(const RecogniserModel::Probabilities& whole, const std::vector<SignStrokes>& parts,
                              const std::vector<RecogniserModel::Probabilities>& probs);
    // How surely the least sure of the parts reads as a digit, 0 when one
    // reads as no sign; 1 when one is lower than a digit (a comma or a minus
    // among them, which no cut into digits would keep).
    static double leastDigitShare(std::span<const SignStrokes> parts,
                                  std::span<const RecogniserModel::Probabilities> probs);
    // Whether two parts of an area may be signs side by side: each a whole
    // digit's height, at most about half of the narrower one lying over the
    // other (with narrowLeans, a sign as narrow as a 1 further within it when
    // both are LEANING_TALL of the area).
    static bool sideBySide(const Box& left, const Box& right, double tallest, bool narrowLeans);
    // An area of signs touching sideways, cut into signs (strokes taken in
    // order of their centres, at most CUT_STROKES to a sign) that each read
    // as a digit surely, the least sure of them more surely than `whole`
    // (the area read as one digit); the surest such cut (or one of the most
    // signs within CUT_MORE_SIGNS of it), or none. With `twice` (the digit the
    // whole reads as, or -1) a cut no surer is taken when two of its signs,
    // wider than a 1, read as that digit: two signs squeezed into one area
    // read as one of them as surely as apart (44 as 4).
    static constexpr size_t CUT_STROKES = 4;
    static constexpr size_t CUT_SIGNS = 24;  // signs of a cut at most (no answer has more)
    using Classify = std::function<RecogniserModel::Probabilities(const SignStrokes&)>;
    struct Cut {
        std::vector<SignStrokes> signs;
        std::vector<RecogniserModel::Probabilities> probs;
    };
    // With leanAnyway a narrow sign may lie within its neighbour as in a whole
    // read as a digit.
    static Cut cutApart(const SignStrokes& area, double whole, double sureAt, const Classify& classify,
                        int twice = -1, bool leanAnyway = false);
    // Signs of a cut of a whole read surely as no sign that may lean within
    // each other: a letter's stem cut off leaves two signs at most (an R).
    static constexpr size_t LEANING_SIGNS = 3;
    // An area of a digit's height (read as `whole`) cut into the signs side by
    // side it holds: by cutApart (a whole read surely as no sign, a letter or a
    // scrawl more often than digits, only into parts read the surer, and with a
    // narrow sign within its neighbour only into LEANING_SIGNS or more), else
    // by oneBefore; none when it is one sign.
    static Cut cutWhole(const SignStrokes& area, const RecogniserModel::Probabilities& whole, const Classify& classify);
    // A narrow 1 the next sign leans back over: the whole reads as that sign
    // alone (a 0 with a 1 at its edge), and cutApart keeps it whole. Cut off
    // when it is the first stroke (by its middle), as narrow as a 1 and
    // LEANING_TALL of the area, reads surely as a 1, the rest (as tall) surely
    // as the whole's digit, and the two lie side by side; else none.
    static Cut oneBefore(const SignStrokes& area, const RecogniserModel::Probabilities& whole,
                         const Classify& classify);
    // Areas in left-to-right order, each non-empty. A smaller area joins a
    // neighbour when it lies over it (most of the narrower one's width shared,
    // unless it is a comma under the sign before it) or is a flat bar above
    // its top; the strokes of the left one come first.
    static std::vector<SignStrokes> mergeParts(std::vector<SignStrokes> areas);
    static std::vector<Sign> assignRoles(const std::vector<Box>& boxes,
                                         const std::vector<RecogniserModel::Probabilities>& probs,
                                         double minConfidence);
    // Whether b, not small, is a comma all the same (see SEPARATOR_LARGE);
    // H, top and span are the digits' height, top and extent.
    static bool largeSeparator(const Box& b, const RecogniserModel::Probabilities& p, double H, double top, double span);
    // How much more the comma and point outputs together hold than the best digit.
    static double separatorOverDigit(const RecogniserModel::Probabilities& p);
    static int digitCode(const RecogniserModel::Probabilities& p, double minConfidence, double rejectAt = 2.0);
    // The best digit's share of the ten digit outputs.
    static double digitShare(const RecogniserModel::Probabilities& p);
    // Whether p may be the detached left part of the taller sign q (the two strokes of a 4).
    static bool isUpperLeftPart(const Box& p, const Box& q);
    // Whether the flat, thin bar may be the top bar of the sign q before it,
    // written apart to its right (a 5): starting beyond q's middle, at most
    // BAR_GAP of q's height after it, its centre within q's upper BAR_AFTER.
    // No minus comes after a sign.
    static constexpr double BAR_AFTER = 0.35;
    static bool isBarAfter(const Box& q, const Box& bar);
    // Whether a stroke of b begins close to where one of a ends and runs on
    // in its direction, and together they are taller than either: one stroke
    // broken in two (a finger that lost the glass for a frame or two).
    static constexpr double BROKEN_GAP = 0.3;   // the gap, in the two's height
    static constexpr double BROKEN_COS = 0.8;   // least cosine between the two ends' directions and the gap
    static constexpr double BROKEN_TALL = 0.85; // either part at most this share of the two's height
    static bool continuesStroke(const SignStrokes& a, const SignStrokes& b);
    // The area without the strokes that only go over another of its strokes
    // again (a child mending a line): at least OVER_SHARE of the stroke's
    // points within OVER_NEAR of the area's height of a stroke at least as
    // long. Read with them, a 1 gone over a little aside is two 1s, or no sign.
    static constexpr double OVER_NEAR = 0.03;
    static constexpr double OVER_SHARE = 0.9;
    static constexpr size_t OVER_MOST_STROKES = 16;
    static SignStrokes withoutGoneOver(SignStrokes area);
    // Not a number (no digit, more than six, two commas, a minus that is not
    // the very first sign): NOT_RECOGNISED. Any unreadable digit sets element 0 to 10.
    static RecogniserReply compose(const std::vector<Sign>& signs);
};
