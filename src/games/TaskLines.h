#pragma once
// Generated tasks as JSON lines, one task a line, for the task-listing tool and
// the checks that recompute tasks as a reader would. Every line holds left, right
// and result as the task shows them (a fraction as {"whole", "numerator",
// "denominator"}, the whole part only when it is not 0; a decimal or whole number
// as {"value"}, with "brackets": true where a negative operand is shown in
// brackets; right is null for a conversion or a rounding), the operator as shown
// (+ - * /, or = for a conversion or a rounding), the hidden slot (left, right or
// result), the answer in the same form, for the tasks answered on the fraction
// boards whether the whole-part board is offered (wholePartBoard), and for a
// rounding the decimal places of the answer (places). Three operands add the
// middle one (middle); related facts print their second equation and the complete
// first one under first ({left, right, result, operator}); a balance prints L1 and
// L2 as left and right, R1 and R2 as left2 and right2, result null, and hides one
// of left, right, left2, right2.
#include <functional>
#include <string_view>

namespace TaskLines {
// Whether a mode id has a generator that writes task lines.
bool hasGenerator(int mode);
// Runs the mode's generator headless for count tasks at the task type and range
// index given and hands the lines to sink, many complete lines at a time. False
// (and nothing written) when the mode has no generator.
bool generate(int mode, int type, int range, long long count, const std::function<void(std::string_view)>& sink);
}  // namespace TaskLines
