/*
 * Gives every kind of exercise one fixed integer that stays unique across game types, so a bare
 * mode id is enough to tell which game type it belongs to. The values run from 0 to 282 with 166
 * left out, and the lines follow the values, not the game types: a type can own a main block and a
 * few single ids much further down. The record type and the three lookup functions at the end
 * expose the same ids at run time, going from an id to its game type or constant name, for code
 * that holds only a number.
 */
#pragma once
// Mode ids: the exact kind of task of a topic line. They are public constants of
// GameEngine (which derives from GameEngineModes); GAME_MODE and the mode a task
// manager receives are compared with them. 166 is not used.
#include <span>

// Holds only static constants, so deriving from it adds no per-object data, and struct inheritance
// rules leave the names public here. Being constexpr, the values can serve as case labels; two
// equal values in one switch would not compile, so a new id must be a number no other line uses.
// Other code compares ids by value, so renumbering a line changes which task a bare number
// selects.
struct GameEngineModes {
    // game type 1
    static constexpr int PLUS_MODE = 0;
    // Game type 1 takes 0 to 6, and its names carry no type number. Zero is a real mode,
    // PLUS_MODE, so it cannot double as a marker for no mode.
    static constexpr int MINUS_MODE = 1;
    static constexpr int MULTIPLY_MODE = 2;
    static constexpr int DIVIDE_MODE = 3;
    static constexpr int SPECIAL_MODE_PLUS_MINUS = 4;
    static constexpr int SPECIAL_MODE_ALL = 5;
    static constexpr int SPECIAL_MODE_MULTIPLY_DIVIDE = 6;
    // game type 17
    static constexpr int MODE_017_ADDITION_UP_TO_5 = 7;
    // The three digits after MODE_ are the game type with leading zeros, so 017 is type 17. This
    // holds for ids 7 to 214; from 215 on, the number in the name is the mode id itself.
    static constexpr int MODE_017_ADDITION_UP_TO_10 = 8;
    static constexpr int MODE_017_SUBTRACTION_UP_TO_5 = 9;
    static constexpr int MODE_017_SUBTRACTION_UP_TO_10 = 10;
    // game type 18
    static constexpr int MODE_018_ADDITION_UP_TO_10 = 11;
    // Type 18 owns 11 to 17 here and also 118 further down, so a range test on this block alone
    // misses one of its modes.
    static constexpr int MODE_018_ADDITION_UP_TO_18 = 12;
    static constexpr int MODE_018_ADDITION_UP_TO_20 = 13;
    static constexpr int MODE_018_ADD_MULTIPLE_OF_10 = 14;
    static constexpr int MODE_018_ADD_2_MULTIPLES_OF_10 = 15;
    static constexpr int MODE_018_ADD_DOUBLES = 16;
    static constexpr int MODE_018_ADD_3_NUMBERS = 17;
    // game type 19
    static constexpr int MODE_019_SUBTRACT_UP_TO_10 = 18;
    static constexpr int MODE_019_SUBTRACT_UP_TO_18 = 19;
    static constexpr int MODE_019_SUBTRACT_UP_TO_20 = 20;
    static constexpr int MODE_019_SUBTRACT_MULTIPLES_OF_10 = 21;
    static constexpr int MODE_019_SUBTRACT_A_MULTIPLE_OF_10 = 22;
    // Type 18 has a constant with the same ending, but its id is 118, not 23. The type prefix
    // decides which one is meant.
    static constexpr int MODE_019_RELATE_ADDITION_AND_SUBTRACTION = 23;
    static constexpr int MODE_019_SUBTRACT_1DIGIT_FROM_2DIGIT = 24;
    static constexpr int MODE_019_SUBTRACT_2_2DIGIT_NUMBERS = 25;
    // game type 20
    static constexpr int MODE_020_ADDITION_UP_TO_20 = 26;
    // Equal endings do not mean equal ids: ADDITION_UP_TO_100 is 27 for type 20 and 49 for type
    // 23. Picking the constant of the wrong type compiles without complaint and gives an id that
    // belongs to another game type.
    static constexpr int MODE_020_ADDITION_UP_TO_100 = 27;
    static constexpr int MODE_020_ADD_3_1DIGIT_NUMBERS = 28;
    static constexpr int MODE_020_ADD_2DIGIT_AND_1DIGIT_NUMBER = 29;
    static constexpr int MODE_020_ADD_2_MULTIPLES_OF_10 = 30;
    static constexpr int MODE_020_ADD_MULTIPLES_OF_10_OR_100 = 31;
    static constexpr int MODE_020_ADD_2_2DIGIT_NUMBERS = 32;
    static constexpr int MODE_020_ADD_3_NUMBERS_UP_TO_2DIGITS_EACH = 33;
    static constexpr int MODE_020_ADDITION_WITH_3DIGIT_NUMBERS = 34;
    // game type 21
    static constexpr int MODE_021_SUBTRACTION_UP_TO_20 = 35;
    // Type 21 owns 35 to 41 and, outside this block, 120.
    static constexpr int MODE_021_SUBTRACT_1DIGIT_FROM_2DIGIT = 36;
    static constexpr int MODE_021_SUBTRACT_2_2DIGITS_NUMBERS = 37;
    static constexpr int MODE_021_SUBTRACT_MULTIPLES_OF_10 = 38;
    static constexpr int MODE_021_SUBTRACT_MULTIPLES_OF_100 = 39;
    static constexpr int MODE_021_SUBTRACT_MULTIPLES_OF_10_OR_100 = 40;
    static constexpr int MODE_021_SUBTRACT_3DIGIT_NUMBERS = 41;
    // game type 22
    static constexpr int MODE_022_MULTIPLICATION_2_3_4 = 42;
    static constexpr int MODE_022_MULTIPLICATION_UP_TO_5 = 43;
    static constexpr int MODE_022_MULTIPLICATION_2_3_4_5_10 = 44;
    static constexpr int MODE_022_MULTIPLICATION_6_7_8_9 = 45;
    static constexpr int MODE_022_MULTIPLICATION_UP_TO_10 = 46;
    static constexpr int MODE_022_DIVISORS_QUOTIENTS_UP_TO_5 = 47;
    static constexpr int MODE_022_DIVISORS_QUOTIENTS_UP_TO_10 = 48;
    // game type 23
    static constexpr int MODE_023_ADDITION_UP_TO_100 = 49;
    // Type 23 owns 49 to 54 plus 119 and 121. The id between those two, 120, belongs to type 21,
    // so even the late ids of this type form no range.
    static constexpr int MODE_023_ADD_2_NUMBERS_UP_TO_3DIGITS = 50;
    static constexpr int MODE_023_ADD_3_NUMBERS_UP_TO_2DIGITS = 51;
    static constexpr int MODE_023_ADD_3_NUMBERS_UP_TO_3DIGITS = 52;
    static constexpr int MODE_023_ADD_2_NUMBERS_WITH_4DIGITS = 53;
    static constexpr int MODE_023_COMPLETE_SENTENCE_UP_TO_3DIGITS = 54;
    // game type 24
    static constexpr int MODE_024_SUBTRACTION_UP_TO_100 = 55;
    static constexpr int MODE_024_SUBTRACT_2_2DIGITS_NUMBERS = 56;
    static constexpr int MODE_024_SUBTRACT_2_3DIGITS_NUMBERS = 57;
    static constexpr int MODE_024_SUBTRACT_NUMBERS_WITH_4OR5DIGITS = 58;
    // The matching mode for 2DIGITS is 123, which is 64 higher. For type 23 the same pair is 119
    // and 121, so neither distance can be reused to get from one variant to the other.
    static constexpr int MODE_024_BALANCE_EQUATIONS_UP_TO_3DIGITS = 59;
    // game type 25
    static constexpr int MODE_025_MULTIPLY_2_3_4_5_10 = 60;
    static constexpr int MODE_025_MULTIPLY_6_7_8_9 = 61;
    static constexpr int MODE_025_TABLES_TO_10 = 62;
    static constexpr int MODE_025_TABLES_TO_12 = 63;
    static constexpr int MODE_025_MULTIPLY_NUMBERS_ENDING_IN_0 = 64;
    static constexpr int MODE_025_MULTIPLY_1DIGIT_BY_2DIGIT = 65;
    static constexpr int MODE_025_MULTIPLY_1DIGIT_BY_3DIGIT = 66;
    static constexpr int MODE_025_MULTIPLY_3_1DIGIT_NUMBERS = 67;
    static constexpr int MODE_025_MULTIPLY_BY_A_MULTIPLE_OF_10 = 68;
    // game type 26
    static constexpr int MODE_026_DIVISION_2_3_4_5_10 = 69;
    // Type 26 is split into two long blocks, 69 to 82 here and 204 to 214 near the end; a check
    // for this type has to accept both.
    static constexpr int MODE_026_DVISION_6_7_8_9 = 70;
    static constexpr int MODE_026_DIVISION_UP_TO_10 = 71;
    static constexpr int MODE_026_DIVISION_UP_TO_12 = 72;
    static constexpr int MODE_026_DIVIDE_NUMBERS_ENDING_IN_0 = 73;
    // For divisors 2 to 10 the id is 72 plus the divisor: dividing by 7 gives 79. The rule stops
    // at 2, because 72 + 1 = 73 is already MODE_026_DIVIDE_NUMBERS_ENDING_IN_0; dividing by 1 has
    // id 212.
    static constexpr int MODE_026_DIVIDE_BY_2 = 74;
    static constexpr int MODE_026_DIVIDE_BY_3 = 75;
    static constexpr int MODE_026_DIVIDE_BY_4 = 76;
    static constexpr int MODE_026_DIVIDE_BY_5 = 77;
    static constexpr int MODE_026_DIVIDE_BY_6 = 78;
    static constexpr int MODE_026_DIVIDE_BY_7 = 79;
    static constexpr int MODE_026_DIVIDE_BY_8 = 80;
    static constexpr int MODE_026_DIVIDE_BY_9 = 81;
    static constexpr int MODE_026_DIVIDE_BY_10 = 82;
    // game type 27
    static constexpr int MODE_027_ADD_FRAC_WITH_LIKE_DENOMINATOR = 83;
    // Type 27 owns 83 to 89 and, outside this block, 124.
    static constexpr int MODE_027_SUBTRACT_FRAC_WITH_LIKE_DENOMINATOR = 84;
    static constexpr int MODE_027_WRITE_FRAC_IN_LOWEST_TERMS = 85;
    static constexpr int MODE_027_ADD_DECIMALS = 86;
    static constexpr int MODE_027_SUBRACT_DECIMALS = 87;
    static constexpr int MODE_027_ADD_3_DECIMAL_NUMBERS = 88;
    static constexpr int MODE_027_CONVERT_DECIMALS_TO_FRACTIONS = 89;
    // game type 28
    static constexpr int MODE_028_MUL_FACTS_TO_10 = 90;
    static constexpr int MODE_028_MUL_FACTS_TO_12 = 91;
    static constexpr int MODE_028_MUL_1DIGIT_BY_2DIGIT = 92;
    static constexpr int MODE_028_MUL_1DIGIT_BY_3DIGIT = 93;
    static constexpr int MODE_028_MUL_1DIGIT_BY_4DIGIT = 94;
    static constexpr int MODE_028_MUL_2DIGIT_BY_2DIGIT = 95;
    static constexpr int MODE_028_MUL_ENDING_ZEROES = 96;
    static constexpr int MODE_028_MUL_3_NUMBERS_UP_TO_10 = 97;
    // game type 29
    static constexpr int MODE_029_SUBTRACTING_1 = 98;
    // The id is 97 plus the number subtracted, for 1 to 10: subtracting 6 gives 103. A value of 11
    // would land on 108, which is MODE_030_ADDING_1, so arithmetic on these ids needs a bounds
    // check.
    static constexpr int MODE_029_SUBTRACTING_2 = 99;
    static constexpr int MODE_029_SUBTRACTING_3 = 100;
    static constexpr int MODE_029_SUBTRACTING_4 = 101;
    static constexpr int MODE_029_SUBTRACTING_5 = 102;
    static constexpr int MODE_029_SUBTRACTING_6 = 103;
    static constexpr int MODE_029_SUBTRACTING_7 = 104;
    static constexpr int MODE_029_SUBTRACTING_8 = 105;
    static constexpr int MODE_029_SUBTRACTING_9 = 106;
    static constexpr int MODE_029_SUBTRACTING_10 = 107;
    // game type 30
    static constexpr int MODE_030_ADDING_1 = 108;
    // The id is 107 plus the number added, for 1 to 10, which puts it exactly 10 above the type 29
    // mode with the same number: 103 subtracts 6 and 113 adds 6.
    static constexpr int MODE_030_ADDING_2 = 109;
    static constexpr int MODE_030_ADDING_3 = 110;
    static constexpr int MODE_030_ADDING_4 = 111;
    static constexpr int MODE_030_ADDING_5 = 112;
    static constexpr int MODE_030_ADDING_6 = 113;
    static constexpr int MODE_030_ADDING_7 = 114;
    static constexpr int MODE_030_ADDING_8 = 115;
    static constexpr int MODE_030_ADDING_9 = 116;
    static constexpr int MODE_030_ADDING_10 = 117;
    // game type 18
    static constexpr int MODE_018_RELATE_ADDITION_AND_SUBTRACTION = 118;
    // game type 23
    static constexpr int MODE_023_BALANCE_EQUATIONS_UP_TO_3DIGITS = 119;
    // game type 21
    static constexpr int MODE_021_BALANCE_EQUATIONS_UP_TO_2DIGITS = 120;
    // game type 23
    static constexpr int MODE_023_BALANCE_EQUATIONS_UP_TO_2DIGITS = 121;
    // game type 24
    static constexpr int MODE_024_COMPLETE_SENTENCE_UP_TO_3DIGITS = 122;
    // With 122 and 123, type 24 continues its earlier block of 55 to 59.
    static constexpr int MODE_024_BALANCE_EQUATIONS_UP_TO_2DIGITS = 123;
    // game type 27
    static constexpr int MODE_027_CONVERT_FRACTIONS_TO_DECIMALS = 124;
    // game type 34
    static constexpr int MODE_034_DIV_FACTS_TO_12 = 125;
    // Game types jump from 30 to 34 here; types 31 to 33 have no constants in this struct, and
    // neither do types 2 to 16.
    static constexpr int MODE_034_DIV_2DIGIT_BY_1DIGIT = 126;
    static constexpr int MODE_034_DIV_3DIGIT_BY_1DIGIT = 127;
    static constexpr int MODE_034_DIV_3DIGIT_BY_2DIGIT = 128;
    static constexpr int MODE_034_DIV_4DIGIT_BY_1DIGIT = 129;
    static constexpr int MODE_034_DIV_4DIGIT_BY_2DIGIT = 130;
    static constexpr int MODE_034_DIV_NUM_ENDING_IN_0 = 131;
    // game type 35
    static constexpr int MODE_035_ADD_FRAC_WITH_LIKE_DENOM = 132;
    static constexpr int MODE_035_SUBTACT_FRAC_WITH_LIKE_DENOM = 133;
    static constexpr int MODE_035_ADD_MIXED_NUM_WITH_LIKE_DENOM = 134;
    static constexpr int MODE_035_SUBTRACT_MIXED_NUM_WITH_LIKE_DENOM = 135;
    static constexpr int MODE_035_ADD_FRAC_WITH_UNLIKE_DENOM = 136;
    static constexpr int MODE_035_SUBTRAC_FRAC_WITH_UNLIKE_DENOM = 137;
    static constexpr int MODE_035_ADD_FRAC_WITH_DENOM_10_100 = 138;
    static constexpr int MODE_035_ADD_MIXED_NUM_WITH_UNLIKE_DENOM = 139;
    static constexpr int MODE_035_SUBTRACT_MIXED_NUM_WITH_UNLIKE_DENOM = 140;
    static constexpr int MODE_035_MULTIPLY_FRAC_BY_1DIGIT_WHOLE_NUM = 141;
    // game type 36
    static constexpr int MODE_036_ADD_DECIMALS = 142;
    // Type 36 owns 142 to 149 and also 203, the hundredths variant of the two rounding modes that
    // end this block.
    static constexpr int MODE_036_SUBTRACT_DECIMALS = 143;
    static constexpr int MODE_036_ADD_3_DECIMALS = 144;
    static constexpr int MODE_036_CONVERT_DECIMALS_TO_FRAC = 145;
    static constexpr int MODE_036_CONVERT_FRAC_TO_DECIMALS_DENOM_10_100 = 146;
    static constexpr int MODE_036_CONVERT_FRAC_TO_DECIMALS = 147;
    static constexpr int MODE_036_ROUND_DECIMALS_TO_WHOLE_NUMBERS = 148;
    static constexpr int MODE_036_ROUND_DECIMALS_TO_TENTH = 149;
    // game type 37
    static constexpr int MODE_037_ADD_DECIMALS = 150;
    static constexpr int MODE_037_SUBTRACT_DECIMALS = 151;
    static constexpr int MODE_037_MULT_DECIMAL_BY_POWER_OF_10 = 152;
    static constexpr int MODE_037_MULT_DECIMAL_BY_1DIGIT = 153;
    static constexpr int MODE_037_MULT_DECIMALS = 154;
    static constexpr int MODE_037_DIVIDE_DECIMAL_BY_POWER_OF_10 = 155;
    static constexpr int MODE_037_DIVIDE_NUM_WITH_DECIMAL_QUOTIENTS = 156;
    static constexpr int MODE_037_DIVIDE_DECIMALS = 157;
    static constexpr int MODE_037_CONVERT_DECIMALS_TO_FRAC = 158;
    static constexpr int MODE_037_CONVERT_FRAC_TO_DECIMALS = 159;
    // game type 38
    static constexpr int MODE_038_ADD_FRAC_WITH_LIKE_DENOM = 160;
    // The type 38 modes sit 28 above their type 35 counterparts, for example 133 and 161 for
    // subtracting with like denominators. The unused 166 falls where 138, the mode for
    // denominators 10 and 100, would map, since 138 + 28 = 166.
    static constexpr int MODE_038_SUBTRAC_FRAC_WITH_LIKE_DENOM = 161;
    static constexpr int MODE_038_ADD_MIXED_NUM_WITH_LIKE_DENOM = 162;
    static constexpr int MODE_038_SUBTRACT_MIXED_NUM_WITH_LIKE_DENOM = 163;
    static constexpr int MODE_038_ADD_FRAC_WITH_UNLIKE_DENOM = 164;
    static constexpr int MODE_038_SUBTRAC_FRAC_WITH_UNLIKE_DENOM = 165;
    // Numbering skips from 165 to 167 here, so a loop over consecutive integers meets one value in
    // the middle that is no mode.
    static constexpr int MODE_038_ADD_MIXED_NUM_WITH_UNLIKE_DENOM = 167;
    static constexpr int MODE_038_SUBTRACT_MIXED_NUM_WITH_UNLIKE_DENOM = 168;
    // game type 39
    static constexpr int MODE_039_MULT_FRAC_BY_WHOLE_NUM = 169;
    static constexpr int MODE_039_MULT_FRACTIONS = 170;
    static constexpr int MODE_039_MULT_MIXED_NUM_BY_WHOLE_NUM = 171;
    static constexpr int MODE_039_MULT_MIXED_NUM_BY_FRAC = 172;
    static constexpr int MODE_039_MULT_MIXED_NUMBERS = 173;
    static constexpr int MODE_039_DIVIDE_FRAC_BY_WHOLE_NUM = 174;
    static constexpr int MODE_039_DIVIDE_WHOLE_NUM_BY_FRAC = 175;
    static constexpr int MODE_039_DIVIDE_FRACTIONS = 176;
    static constexpr int MODE_039_DIVIDE_FRAC_AND_MIXED_NUMBERS = 177;
    // game type 40
    static constexpr int MODE_040_CONVERT_DECIMALS_TO_MIXED_NUM = 178;
    static constexpr int MODE_040_CONVERT_MIXED_NUM_TO_DECIMALS = 179;
    static constexpr int MODE_040_ADD_DECIMALS = 180;
    static constexpr int MODE_040_SUBTRACT_DECIMALS = 181;
    static constexpr int MODE_040_MULT_DECIMALS = 182;
    static constexpr int MODE_040_MULT_DECIMALS_BY_POWER_OF_10 = 183;
    static constexpr int MODE_040_DIVIDE_DECIMALS_BY_POWER_OF_10 = 184;
    static constexpr int MODE_040_DIVIDE_DECIMALS = 185;
    // game type 41
    static constexpr int MODE_041_WRITE_FRAC_LOWEST_TERMS = 186;
    // Type 41 is one unbroken block, 186 to 195.
    static constexpr int MODE_041_ADD_FRAC_WITH_LIKE_DENOM = 187;
    static constexpr int MODE_041_ADD_FRAC_WITH_UNLIKE_DENOM = 188;
    static constexpr int MODE_041_SUBTRAC_FRAC_WITH_LIKE_DENOM = 189;
    static constexpr int MODE_041_SUBTRAC_FRAC_WITH_UNLIKE_DENOM = 190;
    static constexpr int MODE_041_MULT_FRAC_AND_MIXED_NUM = 191;
    static constexpr int MODE_041_MULT_MIXED_NUM_BY_WHOLE_NUM = 192;
    static constexpr int MODE_041_DIVIDE_FRAC_AND_MIXED_NUM = 193;
    static constexpr int MODE_041_DIVIDE_MIXED_NUM_BY_WHOLE_NUM = 194;
    static constexpr int MODE_041_CONVERT_FRAC_TO_DECINALS = 195;
    // game type 42
    static constexpr int MODE_042_ADD_INTEGERS = 196;
    static constexpr int MODE_042_SUBTRACT_INTEGERS = 197;
    static constexpr int MODE_042_MULTIPLY_INTEGERS = 198;
    static constexpr int MODE_042_DIVIDE_INTEGERS = 199;
    static constexpr int MODE_042_ADD_3_INTEGERS = 200;
    static constexpr int MODE_042_SUBTRACT_3_INTEGERS = 201;
    static constexpr int MODE_042_MULTIPLY_3_INTEGERS = 202;
    // game type 36
    static constexpr int MODE_036_ROUND_DECIMALS_TO_HUNDREDTH = 203;
    // game type 26
    static constexpr int MODE_026_MULTIPLY_BY_2 = 204;
    // For factors 2 to 9 the id is 202 plus the factor: multiplying by 5 gives 207. Factors 1 and
    // 10 break the rule and have ids 213 and 214.
    static constexpr int MODE_026_MULTIPLY_BY_3 = 205;
    static constexpr int MODE_026_MULTIPLY_BY_4 = 206;
    static constexpr int MODE_026_MULTIPLY_BY_5 = 207;
    static constexpr int MODE_026_MULTIPLY_BY_6 = 208;
    static constexpr int MODE_026_MULTIPLY_BY_7 = 209;
    static constexpr int MODE_026_MULTIPLY_BY_8 = 210;
    static constexpr int MODE_026_MULTIPLY_BY_9 = 211;
    // The factor rule above would give 212 for multiplying by 10, but 212 is division by 1. Code
    // that computes an id from a factor has to treat 1 and 10 separately.
    static constexpr int MODE_026_DIVIDE_BY_1 = 212;
    static constexpr int MODE_026_MULTIPLY_BY_1 = 213;
    static constexpr int MODE_026_MULTIPLY_BY_10 = 214;
    // game type 43
    static constexpr int MODE_REMAKE_215_ADDIEREN_10 = 215;
    // All ids from 215 to 282 belong to game type 43. The number inside the name repeats the
    // value, so the two must be changed together.
    static constexpr int MODE_REMAKE_216_ADDIEREN_10 = 216;
    static constexpr int MODE_REMAKE_217_ADDIEREN_10 = 217;
    static constexpr int MODE_REMAKE_218_SUBTRACT_10 = 218;
    // Ids 215 to 232 come in groups of three with the same ending, such as ADDIEREN_20 for 221 to
    // 223. Only the embedded id keeps those identifiers distinct.
    static constexpr int MODE_REMAKE_219_SUBTRACT_10 = 219;
    static constexpr int MODE_REMAKE_220_SUBTRACT_10 = 220;
    static constexpr int MODE_REMAKE_221_ADDIEREN_20 = 221;
    static constexpr int MODE_REMAKE_222_ADDIEREN_20 = 222;
    static constexpr int MODE_REMAKE_223_ADDIEREN_20 = 223;
    static constexpr int MODE_REMAKE_224_SUBTRACT_20 = 224;
    static constexpr int MODE_REMAKE_225_SUBTRACT_20 = 225;
    static constexpr int MODE_REMAKE_226_SUBTRACT_20 = 226;
    static constexpr int MODE_REMAKE_227_ADDIEREN_100 = 227;
    static constexpr int MODE_REMAKE_228_ADDIEREN_100 = 228;
    static constexpr int MODE_REMAKE_229_ADDIEREN_100 = 229;
    static constexpr int MODE_REMAKE_230_SUBTRACT_100 = 230;
    static constexpr int MODE_REMAKE_231_SUBTRACT_100 = 231;
    static constexpr int MODE_REMAKE_232_SUBTRACT_100 = 232;
    // For 1x to 12x the id is 232 plus the number, so 7x is 239.
    static constexpr int MODE_REMAKE_233_MULTIPLICATION_1x = 233;
    static constexpr int MODE_REMAKE_234_MULTIPLICATION_2x = 234;
    static constexpr int MODE_REMAKE_235_MULTIPLICATION_3x = 235;
    static constexpr int MODE_REMAKE_236_MULTIPLICATION_4x = 236;
    static constexpr int MODE_REMAKE_237_MULTIPLICATION_5x = 237;
    static constexpr int MODE_REMAKE_238_MULTIPLICATION_6x = 238;
    static constexpr int MODE_REMAKE_239_MULTIPLICATION_7x = 239;
    static constexpr int MODE_REMAKE_240_MULTIPLICATION_8x = 240;
    static constexpr int MODE_REMAKE_241_MULTIPLICATION_9x = 241;
    static constexpr int MODE_REMAKE_242_MULTIPLICATION_10x = 242;
    static constexpr int MODE_REMAKE_243_MULTIPLICATION_11x = 243;
    static constexpr int MODE_REMAKE_244_MULTIPLICATION_12x = 244;
    // The x1 to x12 forms are 244 plus the number, exactly 12 above the form with the number in
    // front: 7x is 239 and x7 is 251.
    static constexpr int MODE_REMAKE_245_MULTIPLICATION_x1 = 245;
    static constexpr int MODE_REMAKE_246_MULTIPLICATION_x2 = 246;
    static constexpr int MODE_REMAKE_247_MULTIPLICATION_x3 = 247;
    static constexpr int MODE_REMAKE_248_MULTIPLICATION_x4 = 248;
    static constexpr int MODE_REMAKE_249_MULTIPLICATION_x5 = 249;
    static constexpr int MODE_REMAKE_250_MULTIPLICATION_x6 = 250;
    static constexpr int MODE_REMAKE_251_MULTIPLICATION_x7 = 251;
    static constexpr int MODE_REMAKE_252_MULTIPLICATION_x8 = 252;
    static constexpr int MODE_REMAKE_253_MULTIPLICATION_x9 = 253;
    static constexpr int MODE_REMAKE_254_MULTIPLICATION_x10 = 254;
    static constexpr int MODE_REMAKE_255_MULTIPLICATION_x11 = 255;
    static constexpr int MODE_REMAKE_256_MULTIPLICATION_x12 = 256;
    static constexpr int MODE_REMAKE_257_MULTIPLICATION_100 = 257;
    static constexpr int MODE_REMAKE_258_MULTIPLICATION_100 = 258;
    static constexpr int MODE_REMAKE_259_MULTIPLICATION_100 = 259;
    static constexpr int MODE_REMAKE_260_DIVISION_100 = 260;
    static constexpr int MODE_REMAKE_261_DIVISION_100 = 261;
    static constexpr int MODE_REMAKE_262_DIVISION_100 = 262;
    // The 10x10 block stops at 10, not 12, so its id is 262 plus the number: 7x is 269. Adding 30
    // to the matching MULTIPLICATION id works up to 10x; for 11x it gives 273, which is already
    // 10x10_x1.
    static constexpr int MODE_REMAKE_263_10x10_1x = 263;
    static constexpr int MODE_REMAKE_264_10x10_2x = 264;
    static constexpr int MODE_REMAKE_265_10x10_3x = 265;
    static constexpr int MODE_REMAKE_266_10x10_4x = 266;
    static constexpr int MODE_REMAKE_267_10x10_5x = 267;
    static constexpr int MODE_REMAKE_268_10x10_6x = 268;
    static constexpr int MODE_REMAKE_269_10x10_7x = 269;
    static constexpr int MODE_REMAKE_270_10x10_8x = 270;
    static constexpr int MODE_REMAKE_271_10x10_9x = 271;
    static constexpr int MODE_REMAKE_272_10x10_10x = 272;
    // Here the id is 272 plus the number, 10 above the 1x to 10x forms rather than 12: 10x10_7x is
    // 269 and 10x10_x7 is 279.
    static constexpr int MODE_REMAKE_273_10x10_x1 = 273;
    static constexpr int MODE_REMAKE_274_10x10_x2 = 274;
    static constexpr int MODE_REMAKE_275_10x10_x3 = 275;
    static constexpr int MODE_REMAKE_276_10x10_x4 = 276;
    static constexpr int MODE_REMAKE_277_10x10_x5 = 277;
    static constexpr int MODE_REMAKE_278_10x10_x6 = 278;
    static constexpr int MODE_REMAKE_279_10x10_x7 = 279;
    static constexpr int MODE_REMAKE_280_10x10_x8 = 280;
    static constexpr int MODE_REMAKE_281_10x10_x9 = 281;
    // The highest id. An array indexed directly by mode id needs 283 entries, with the one at 166
    // left unused.
    static constexpr int MODE_REMAKE_282_10x10_x10 = 282;
};

// One row of the run-time list of modes. In a complete list sorted by id, position and id agree
// only up to 165; because 166 is unused, id 167 stands at position 166. Rows should therefore be
// found by their id, not by using the id as an index.
struct GameModeInfo {
    // A zero-initialised row has id 0, which is the valid PLUS_MODE, so zero does not show that a
    // row is empty.
    int id;
    // A plain pointer that the struct does not own or free: the text must outlive the row, and
    // copying a row copies only the pointer.
    const char* name;
    // Kept beside the id because block limits do not give the type: 117 is type 30, 118 is type 18
    // and 119 is type 23.
    int gameType;  // the GAME_TYPE_ value the mode belongs to
};

// Every mode id, sorted by value.
std::span<const GameModeInfo> allGameModes();
// Game type of a mode id, or -1 for a value that is no mode id.
int gameTypeOfMode(int modeId);
// Constant name of a mode id, or nullptr.
const char* gameModeName(int modeId);
