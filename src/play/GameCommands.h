#pragma once
// Scenario commands that play the game as a child would, on the root object:
//
//   reply-right       answers the task on the screen correctly from its expected
//                     answer, after the replies still outstanding have come and with
//                     the notepad put away: on the fraction boards it resets a part
//                     the answer does not use, taps the pencil button of each part in
//                     turn, replies its digits on that board and closes it with the
//                     check button where needed; on the single board it replies the number
//   wait-replies      runs frames until the recogniser has answered every request
//                     of the practice screen (it works on a thread of its own)
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "play/ScenarioRunner.h"

class Main;

namespace play {

// False when the command is not one of these; error set for a line that fails.
bool gameCommand(Main& root, const std::vector<std::string>& words, std::string& error);
// Right after start-up: names the practice screen's controls, which carry none of
// their own and `tap @NAME` needs; turns off the debugger build's random progress
// and star on return, so that progress is what the script played in every build;
// and forgets task families an earlier root of the same process built.
void prepareForScenario(Main& root);
// Adds `accepted`: the task on the practice screen is answered right.
void addGameState(Main& root, nlohmann::json& state);

// The answer array of a whole number written as digits (at most six).
std::vector<int> digitsReply(long long value);
// The answer array of a number as a child writes it: minus, digits, decimal comma.
std::vector<int> numberReply(double value);

struct PartToWrite {
    unsigned board;  // GameView::FRAC_BOARD_*
    long long value;
};
// The parts a child writes for a fraction answer, in the first form whose numbers fit
// on the boards (six signs): the improper numerator over the denominator; the whole
// part on its own board beside the proper fraction (or alone), when that board is
// offered; the improper fraction in lowest terms. Empty when no form fits.
std::vector<PartToWrite> fractionPlan(double whole, double top, double bottom, bool leftOffered);

}  // namespace play
